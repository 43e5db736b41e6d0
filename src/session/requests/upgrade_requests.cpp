#include "session/requests/upgrade_requests.h"

#include <utility>

#include "session/requests/operation_request.h"

namespace TQ_QUARVEL {

Request UpgradeStartRequest(uint32_t sessionId, int32_t type) {
  return OperationRequest(sessionId, MessageId::kUpgrade, Operation::kSystemUpgrade,
                          UpgradeControl{UpgradeAction::kStart, type});
}

Request CloudUpgradeRequest(uint32_t sessionId, const CloudUpgradeVersion& version) {
  return Relayable(
      OperationRequest(sessionId, MessageId::kCloudUpgradeVersion, Operation::kReqVersion, version));
}

Request CloudUpgradeRequest(uint32_t sessionId, const CloudUpgradeStartReq& start) {
  return Relayable(
      OperationRequest(sessionId, MessageId::kCloudUpgradeStart, Operation::kStartUpgradeReq, start));
}

Request UpgradeBlockRequest(uint32_t blockIndex, std::string block) {
  return {.header = {.sequence = blockIndex, .messageId = MessageId::kUpgradeData}, .body = std::move(block)};
}

Request UpgradeEndRequest(uint32_t blockIndex) {
  return {.header = {.sequence = blockIndex, .currentPacket = 1, .messageId = MessageId::kUpgradeData}};
}

}  // namespace TQ_QUARVEL
