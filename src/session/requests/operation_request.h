// The two shapes in which the request of an operation is written. Pure functions: any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "exchange/envelope.h"
#include "exchange/name_tables.h"
#include "session/request.h"

namespace TQ_QUARVEL {

// A record under the name of its operation.
template <typename Record>
Request OperationRequest(uint32_t sessionId, MessageId id, Operation operation, const Record& record) {
  return {.header = {.messageId = id},
          .body = TExchangeAL<Record>::Build(sessionId, record, GetOperationName(operation))};
}

// A name and nothing else.
inline Request NameOnlyRequest(uint32_t sessionId, MessageId id, std::string_view name) {
  return {.header = {.messageId = id}, .body = WriteRequestJson({sessionId, std::string(name)})};
}

inline Request Relayable(Request request) {
  request.relayable = true;
  return request;
}

}  // namespace TQ_QUARVEL
