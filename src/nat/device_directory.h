// What the NAT server knows about devices: where each is registered, whether it is online, and its public
// address. Any thread may call; the calls block while they ask, until `stop` is requested.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "nat/datagram.h"
#include "nat/nat_type.h"
#include "nat/nat_types.h"
#include "runtime/result.h"

namespace TQ_QUARVEL {

struct RegisterRecord {
  UdpAddress server;
  NatType natType = NatType::kUnknown;
};

class DeviceDirectory {
 public:
  DeviceDirectory(uint32_t natServerIp, std::stop_token stop);

  // From the cache, or else from the server. Nothing unless the device is online.
  std::optional<RegisterRecord> GetUUIDSvrAddr(const std::string& uuid, const std::stop_token& stop);
  void EraseRegisterRecord(const std::string& uuid);

  // Calls back once for each UUID, on this thread. False when there is no socket to ask from.
  bool CheckDeviceExist(std::chrono::seconds wait, const std::vector<std::string>& uuids,
                        const NatPresenceCallback& callback);

  // Fails with a NatOutNetError.
  Result<OutNetInfo> GetOutNetInfo(std::chrono::seconds wait, const std::string& uuid, size_t maxInformation);

 private:
  std::optional<RegisterRecord> GetSvrIPFromMap(const std::string& uuid);
  std::optional<RegisterRecord> QueryUUIDRegisterSvrAddr(const std::string& uuid,
                                                         const std::stop_token& stop);
  void StoreRegisterRecord(const std::string& uuid, const RegisterRecord& record);

  const UdpAddress checkServer_;
  const std::stop_token stop_;
  std::mutex mutex_;
  std::map<std::string, RegisterRecord> cache_;
};

}  // namespace TQ_QUARVEL
