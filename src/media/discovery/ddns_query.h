// Asks a DDNS server about its devices: one request and one answer, each four big-endian words and an XML
// text. It runs on its caller's thread and needs no session.
#pragma once

#include <vector>

#include "quarvel/ddns.h"
#include "runtime/result.h"

namespace TQ_QUARVEL {

using DDNSQueryInfo = VELTRA_DDNSQueryInfo;
using DDNSDeviceInfo = VELTRA_DDNSDeviceInfo;

class BlockingTcpSocket;

Result<std::vector<DDNSDeviceInfo>> QueryDDNSInfo(const DDNSQueryInfo& query);

// The second half of a query, on a socket that has sent the request.
Result<std::vector<DDNSDeviceInfo>> ReceiveDdnsDevices(BlockingTcpSocket& socket);

}  // namespace TQ_QUARVEL
