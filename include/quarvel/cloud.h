/* Devices that are reached by their cloud identifier (UUID) instead of an address.
 *
 * VELTRA_Init starts the cloud service in the background when a server is named, by VELTRA_UserData or by
 * the build. Without one nothing is sent or looked up. A session runs straight to the device where a hole can
 * be punched, else through the cloud's proxy, and is then used like any other. Any thread may call. */
#ifndef QUARVEL_CLOUD_H
#define QUARVEL_CLOUD_H

#include "quarvel/base.h"
#include "quarvel/session.h"

/** Values of VELTRA_DeviceInfo.statusLanguage. One below 0 or above 255 is replaced by simplified Chinese;
 * 3 reads as English; any other gets no text. */
enum VELTRA_StatusLanguage {
  VELTRA_STATUS_ENGLISH = 0,
  VELTRA_STATUS_SIMPLIFIED_CHINESE = 1,
  VELTRA_STATUS_TRADITIONAL_CHINESE = 2,
  VELTRA_STATUS_GERMAN = 4,
  VELTRA_STATUS_PORTUGUESE = 5,
  VELTRA_STATUS_RUSSIAN = 6
};

/** What the cloud says of a device. */
enum VELTRA_Presence {
  VELTRA_PRESENCE_NO_ANSWER = -1,
  VELTRA_PRESENCE_OFFLINE = 0,
  VELTRA_PRESENCE_ONLINE = 1
};

/** The most devices that one check asks about. */
#define VELTRA_MAX_CHECKED_DEVICES 32
/** The room that VELTRA_Get_OutNet_IP needs. */
#define VELTRA_OUTNET_ADDRESS_SIZE 100

/** The devices whose presence is asked for. Zero it before filling it in. */
typedef struct VELTRA_DeviceList {
  int32_t count;
  char uuid[VELTRA_MAX_CHECKED_DEVICES][32];
  /** In: 0, or the device is skipped. Out: 1 online, -1 offline, 0 no answer. */
  int32_t state[VELTRA_MAX_CHECKED_DEVICES];
} VELTRA_DeviceList;
VELTRA_ASSERT_SIZE(VELTRA_DeviceList, 1156);

/** `presence` is a VELTRA_Presence; `uuid` is lent for the call. */
typedef void (*VELTRA_PresenceCallback)(const char* uuid, int32_t presence, VELTRA_USER user);

/** Names the cloud server (a host name or IPv4 address of at most 49 characters; empty for none), which the
 * next first VELTRA_Init uses, and sets the VELTRA_Customer of later logins, or 0. Returns false, and changes
 * nothing, for a null name. */
VELTRA_API VELTRA_BOOL VELTRA_UserData(uint32_t userDataType, const char* serverName);

/** Has no effect: the cloud knows a client by an identifier that the library makes up. Returns false for a
 * null text. */
VELTRA_API VELTRA_BOOL VELTRA_Set_UUid(const char* uuid);

/** VELTRA_Login by cloud identifier. `port` is not used, and the password must not be null. Each try waits
 * up to 5 s for a service that is still starting and up to 25 s for the device. Connections by cloud
 * identifier, those of streams too, are made one at a time, so a try may first wait for other threads' tries.
 *
 * Returns the login id, or 0 with the reason in `*error` unless that is null. VELTRA_ERROR_P2P_LOGIN, also
 * as the last error, says that the device was not reached, and `info->cloudStatus` says why. After a success
 * the last error tells the route: VELTRA_ERROR_P2P_DIRECT or VELTRA_ERROR_P2P_BY_PROXY. */
VELTRA_API int32_t VELTRA_Login_Cloud(const char* uuid, uint16_t port, const char* userName,
                                      const char* password, VELTRA_DeviceInfo* info, int32_t* error);

/** Writes the device's public IPv4 address into `address`, which holds VELTRA_OUTNET_ADDRESS_SIZE bytes.
 * Waits up to 10 s. Returns false when the service is not started, the cloud does not tell, or an argument
 * is null (VELTRA_ERROR_BAD_ARGUMENT). */
VELTRA_API VELTRA_BOOL VELTRA_Get_OutNet_IP(const char* uuid, char* address);

/** Asks which of the devices are online and calls back once for each, on the calling thread, at the latest
 * after `waitSeconds`. Returns 0 when the check ran; -1 when the service is not started, the count is out of
 * range, or an argument is null (VELTRA_ERROR_BAD_ARGUMENT). */
VELTRA_API int32_t VELTRA_Check_Device_Exist_V2(VELTRA_DeviceList* devices, uint32_t waitSeconds,
                                                VELTRA_PresenceCallback callback, VELTRA_USER user);

#endif
