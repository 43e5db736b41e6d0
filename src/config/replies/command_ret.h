// The answer to a set or a command, of which only "Ret" counts. Any thread may call.
#pragma once

#include "config/command_row.h"
#include "exchange/envelope.h"
#include "session/request.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {

// Sends and waits. Unlike a control request's, an empty answer is unreadable.
inline Result<int32_t> CommandRet(const DevicePtr& device, const Request& request, Milliseconds wait) {
  const auto answer = RequestAnswer(device, request, wait);
  if (!answer) return Failure{answer.Error()};
  return ReplyEnvelope(*answer).Ret().value_or(CommandAnswer::kUnreadable);
}

}  // namespace TQ_QUARVEL
