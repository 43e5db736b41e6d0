// The requests that begin and end an alarm subscription. Nobody waits for their answers. Any thread may call.
#pragma once

#include <cstdint>

#include "session/requests/operation_request.h"

namespace TQ_QUARVEL {

inline Request AlarmSubscribeRequest(uint32_t sessionId, bool subscribe) {
  const MessageId id = subscribe ? MessageId::kAlarmSubscribe : MessageId::kAlarmUnsubscribe;
  return Relayable(NameOnlyRequest(sessionId, id, ""));
}

}  // namespace TQ_QUARVEL
