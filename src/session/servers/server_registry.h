// At most one running server of each kind. Any thread may call, also from a server's callback.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "session/manager.h"
#include "session/servers/net_server.h"

namespace TQ_QUARVEL {

class CActiveConnect;

enum class ServerKind { kAlarmCenter = 0, kActiveRegistration = 1 };

class CServerRegistry final : public IDeviceService {
 public:
  explicit CServerRegistry(CDvrManager& manager) : manager_(manager) {}

  // False when one of this kind runs already, or it cannot listen.
  bool StartServer(ServerKind kind, uint32_t port, UserCallback<VELTRA_MessageCallback> callback);
  // False when none runs.
  bool StopServer(ServerKind kind);

  void CloseByDevice(const DevicePtr& device) override { Unregister(*device); }
  void OnSessionLost(const CDvrDevice& device) override { Unregister(device); }
  void HeartbeatTick() override;
  void Cleanup() override;

 private:
  void Unregister(const CDvrDevice& device);
  std::shared_ptr<CActiveConnect> RegistrationServer();

  CDvrManager& manager_;
  std::mutex mutex_;
  std::map<ServerKind, std::shared_ptr<CNetServer>> servers_;
};

}  // namespace TQ_QUARVEL
