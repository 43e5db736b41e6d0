#include "session/servers/server_registry.h"

#include <vector>

#include "session/servers/active_connect.h"
#include "session/servers/alarm_center.h"
#include "transport/iocp.h"

namespace TQ_QUARVEL {

bool CServerRegistry::StartServer(ServerKind kind, uint32_t port,
                                  UserCallback<VELTRA_MessageCallback> callback) {
  if (port > UINT16_MAX || IocpStartup() != kSocketOk) return false;
  std::shared_ptr<CNetServer> server;
  if (kind == ServerKind::kAlarmCenter) {
    server = std::make_shared<CAlarmCenterSvr>(callback);
  } else {
    server = std::make_shared<CActiveConnect>(manager_, callback);
  }

  std::unique_lock lock(mutex_);
  if (servers_.contains(kind)) return false;
  if (server->Start(static_cast<uint16_t>(port))) {
    servers_.emplace(kind, server);
    return true;
  }
  lock.unlock();
  server->Stop();
  return false;
}

bool CServerRegistry::StopServer(ServerKind kind) {
  std::unique_lock lock(mutex_);
  const auto server = servers_.extract(kind);
  lock.unlock();
  if (server) server.mapped()->Stop();
  return !server.empty();
}

void CServerRegistry::HeartbeatTick() {
  std::unique_lock lock(mutex_);
  std::vector<std::shared_ptr<CNetServer>> servers;
  for (const auto& [kind, server] : servers_) servers.push_back(server);
  lock.unlock();
  for (const auto& server : servers) server->HeartbeatTick();
}

void CServerRegistry::Cleanup() {
  StopServer(ServerKind::kAlarmCenter);
  StopServer(ServerKind::kActiveRegistration);
}

void CServerRegistry::Unregister(const CDvrDevice& device) {
  if (const auto server = RegistrationServer()) server->RemoveDevice(device);
}

std::shared_ptr<CActiveConnect> CServerRegistry::RegistrationServer() {
  const std::lock_guard lock(mutex_);
  const auto found = servers_.find(ServerKind::kActiveRegistration);
  return found == servers_.end() ? nullptr : std::static_pointer_cast<CActiveConnect>(found->second);
}

}  // namespace TQ_QUARVEL
