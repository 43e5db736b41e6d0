#include "api/export_frame.h"
#include "quarvel/servers.h"

using namespace TQ_QUARVEL;

namespace {

VELTRA_BOOL Start(ServerKind kind, uint32_t port, VELTRA_MessageCallback callback, VELTRA_USER user) {
  return Guarded(false, [&] { return Library().servers.StartServer(kind, port, {callback, user}); });
}

VELTRA_BOOL Stop(ServerKind kind) {
  return Guarded(false, [&] { return Library().servers.StopServer(kind); });
}

}  // namespace

VELTRA_BOOL VELTRA_StartAlarmCenterListen(uint32_t port, VELTRA_MessageCallback callback, VELTRA_USER user) {
  return Start(ServerKind::kAlarmCenter, port, callback, user);
}

VELTRA_BOOL VELTRA_StopAlarmCenterListen() { return Stop(ServerKind::kAlarmCenter); }

VELTRA_BOOL VELTRA_StartActiveRigister(uint32_t port, VELTRA_MessageCallback callback, VELTRA_USER user) {
  return callback && Start(ServerKind::kActiveRegistration, port, callback, user);
}

VELTRA_BOOL VELTRA_StopActiveRigister() { return Stop(ServerKind::kActiveRegistration); }
