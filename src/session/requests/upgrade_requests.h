// The requests that start a firmware upgrade and carry its image. Pure functions: any thread.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/upgrade_records.h"
#include "session/request.h"

namespace TQ_QUARVEL {

Request UpgradeStartRequest(uint32_t sessionId, int32_t type);
Request CloudUpgradeRequest(uint32_t sessionId, const CloudUpgradeVersion& version);
Request CloudUpgradeRequest(uint32_t sessionId, const CloudUpgradeStartReq& start);

// Blocks are numbered from 0. The end mark tells the device that it has the whole image.
Request UpgradeBlockRequest(uint32_t blockIndex, std::string block);
Request UpgradeEndRequest(uint32_t blockIndex);

}  // namespace TQ_QUARVEL
