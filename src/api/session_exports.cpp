#include <algorithm>
#include <array>
#include <cstdio>

#include "api/export_frame.h"
#include "quarvel/session.h"
#include "runtime/text.h"

using namespace TQ_QUARVEL;

namespace {

// No socket has this type. It stands in for that of the connections which only a device can open.
constexpr ConnectType kNoConnectType{8};

bool BeginsAsIpv4(const char* address) {
  std::array<unsigned, 4> parts{};
  return address &&
         std::sscanf(address, "%9u.%9u.%9u.%9u", &parts[0], &parts[1], &parts[2], &parts[3]) == 4 &&
         std::ranges::all_of(parts, [](unsigned part) { return part <= UINT8_MAX; });
}

int32_t LogIn(const LoginArguments& arguments, int32_t* error, bool byCloud) {
  return Guarded(0, [&] {
    CDvrManager& manager = Library().manager;
    return byCloud ? manager.LoginCloud(arguments, error) : manager.Login(arguments, error);
  });
}

// A setting that cannot be refused.
template <typename Change>
VELTRA_BOOL Set(Change&& change) {
  return Guarded(false, [&] {
    change(Library().manager);
    return true;
  });
}

}  // namespace

int32_t VELTRA_Init(VELTRA_DisconnectCallback onDisconnect, VELTRA_USER user) {
  return Guarded(false, [&] { return Library().Init({onDisconnect, user}); });
}

VELTRA_BOOL VELTRA_Cleanup() {
  return Guarded(false, [] {
    Library().Cleanup();
    return true;
  });
}

int32_t VELTRA_GetLastError() { return LastError(); }

VELTRA_BOOL VELTRA_SetConnectTime(int32_t waitMs, int32_t tries) {
  return Set([&](CDvrManager& manager) { manager.SetConnectTime(Milliseconds(waitMs), tries); });
}

VELTRA_BOOL VELTRA_SetLocalBindAddress(const char* address) {
  return Set([&](CDvrManager& manager) { manager.SetLocalBindAddress(TextOrEmpty(address)); });
}

VELTRA_BOOL VELTRA_SetSubDisconnectCallBack(VELTRA_SubDisconnectCallback callback, VELTRA_USER user) {
  return callback && Set([&](CDvrManager& manager) {
           manager.GetDispatcher().SetSubDisconnectCallback({callback, user});
         });
}

VELTRA_BOOL VELTRA_SetDVRMessCallBack(VELTRA_MessageCallback callback, VELTRA_USER user) {
  return callback && Set([&](CDvrManager& manager) {
           manager.GetDispatcher().SetMessageCallback({callback, user});
         });
}

int32_t VELTRA_Login(const char* address, uint16_t port, const char* userName, const char* password,
                     VELTRA_DeviceInfo* info, int32_t* error, int32_t socketType) {
  auto type = static_cast<ConnectType>(socketType);
  if (type == ConnectType::kAccepted) type = kNoConnectType;
  return LogIn({address, port, userName, password, info, VELTRA_CLIENT_WEB, type}, error,
               type == ConnectType::kP2p);
}

int32_t VELTRA_LoginEx(const char* address, uint16_t port, const char* userName, const char* password,
                       VELTRA_DeviceInfo* info, uint32_t clientType, int32_t* error) {
  const ConnectType type = BeginsAsIpv4(address) ? ConnectType::kTcp : ConnectType::kP2p;
  return LogIn({address, port, userName, password, info, clientType, type}, error,
               clientType == VELTRA_CLIENT_CLOUD);
}

int32_t VELTRA_LoginEx_V2(const char* address, uint16_t port, const char* userName, const char* password,
                          VELTRA_DeviceInfo* info, uint32_t clientType, int32_t* error, uint32_t socketType) {
  const auto type = static_cast<ConnectType>(socketType);
  return LogIn({address, port, userName, password, info, clientType, type}, error, type == ConnectType::kP2p);
}

VELTRA_BOOL VELTRA_Logout(int32_t loginId) {
  return Succeeded(Serve([&] { return Library().manager.Logout(loginId); }));
}

int32_t VELTRA_SetConfigOverNet(uint32_t /*command*/, int32_t /*channel*/, const void* buffer,
                                uint32_t /*size*/, int32_t /*waitMs*/) {
  return Serve([&] { return buffer ? VELTRA_ERROR_OPEN_CHANNEL : VELTRA_ERROR_BAD_ARGUMENT; });
}
