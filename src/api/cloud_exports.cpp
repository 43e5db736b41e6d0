#include "api/export_frame.h"
#include "quarvel/cloud.h"
#include "runtime/text.h"
#include "session/cloud.h"

using namespace TQ_QUARVEL;

VELTRA_BOOL VELTRA_UserData(uint32_t userDataType, const char* serverName) {
  return serverName && Guarded(false, [&] {
           Library().manager.SetUserData(userDataType, serverName);
           return true;
         });
}

VELTRA_BOOL VELTRA_Set_UUid(const char* uuid) { return uuid != nullptr; }

int32_t VELTRA_Login_Cloud(const char* uuid, uint16_t port, const char* userName, const char* password,
                           VELTRA_DeviceInfo* info, int32_t* error) {
  return VELTRA_Login(uuid, port, userName, password, info, error, VELTRA_SOCKET_CLOUD);
}

VELTRA_BOOL VELTRA_Get_OutNet_IP(const char* uuid, char* address) {
  if (!uuid || !address) return RefuseArgument();
  return Guarded(false, [&] {
    const auto found = QueryOutNetAddress(uuid);
    if (found) StrCopyN(address, found->c_str(), VELTRA_OUTNET_ADDRESS_SIZE);
    return found.has_value();
  });
}

int32_t VELTRA_Check_Device_Exist_V2(VELTRA_DeviceList* devices, uint32_t waitSeconds,
                                     VELTRA_PresenceCallback callback, VELTRA_USER user) {
  if (!devices || !callback) {
    StoreLastError(VELTRA_ERROR_BAD_ARGUMENT);
    return -1;
  }
  return Guarded(
      -1, [&] { return CheckDevicesExist(*devices, std::chrono::seconds(waitSeconds), callback, user); });
}
