// The P2P library as the rest of the system sees it: one process-wide instance that reaches devices by their
// UUID. Any thread may call; before the start every function reports that it is not started.
#pragma once

#include <chrono>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "nat/nat_types.h"
#include "runtime/result.h"

namespace TQ_QUARVEL {

// The library's status after a start or connect that worked. After a failed start it is the NatStartError,
// after a failed connect the NatConnectError less 100.
inline constexpr int32_t kNatOk = 1;
inline constexpr int32_t kNatNotStarted = -1;

// kNatOk or a NatStartError. Blocks for up to 7.5 s, or until `stop` is requested.
int32_t qz_nat_init(NatSettings settings, const std::stop_token& stop = {});
// Ends the calls that wait, closes what is still open and joins the library's thread, so not from one of its
// callbacks. 0, or kNatNotStarted.
int32_t qz_nat_cleanup();
// kNatOk while connects may be made, 0 for a device that is not registered, or kNatNotStarted.
int32_t qz_nat_get_status();

// The connection's id, above 0, or a NatConnectError. Blocks until it knows, or `stop` is requested.
int32_t qz_nat_connect(const std::string& uuid, const std::stop_token& stop = {});
// The number of bytes taken: 0 when there is no room now or the library is not started, -1 when the
// connection is gone or the message longer than kNatMaxMessage.
int32_t qz_nat_send(int32_t id, ByteView message, bool first = true, bool last = true);
// 0, or -1 for an unknown id.
int32_t qz_nat_close(int32_t id);
// `fields` becomes all zeros unless the connection is relayed.
NatRoute qz_nat_get_connect_type(int32_t id, NatConnectType& fields);

// Fails with a NatOutNetError.
Result<OutNetInfo> qz_nat_get_outnet_ip(std::chrono::seconds wait, const std::string& uuid,
                                        size_t maxInformation);
// Calls back once for each UUID, on this thread. 0 when the check ran, else -1.
int32_t qz_nat_check_device_exist(std::chrono::seconds wait, const std::vector<std::string>& uuids,
                                  const NatPresenceCallback& callback);

// Returns the status and writes its text in the local code page; a status or language without a text leaves
// the buffer alone. A buffer below 64 bytes gets a complaint, and the result is 0.
int32_t qz_nat_get_status_text(std::span<char> buffer, uint32_t language);

}  // namespace TQ_QUARVEL
