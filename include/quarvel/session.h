/* Starting and stopping the library, logging in and out.
 *
 * Every function may be called from any thread. A function that takes a login id fails with the last error
 * VELTRA_ERROR_INVALID_HANDLE when the id is unknown. Texts are in the local code page: the ANSI code page
 * on Windows, UTF-8 elsewhere.
 *
 * Each callback says which thread calls it. The *dispatcher thread* tells of losses and alarms, one at a
 * time, and may call any function. The *delivery thread* is whichever thread is handing out what the devices
 * send: while its callback runs, no session receives anything. Return soon. Stops and logouts work there, but
 * a function that needs a device's answer fails. */
#ifndef QUARVEL_SESSION_H
#define QUARVEL_SESSION_H

#include "quarvel/base.h"

/** How a login reaches the device. */
enum VELTRA_SocketType {
  VELTRA_SOCKET_TCP = 0,
  VELTRA_SOCKET_UDP = 1,
  VELTRA_SOCKET_CLOUD = 2, /**< the address is the device's cloud identifier; the port is not used */
  VELTRA_SOCKET_RELAY = 4  /**< TCP to a relay in front of the device */
};

/** What the client calls itself at login. Any value not listed acts as VELTRA_CLIENT_WEB. */
enum VELTRA_ClientType {
  VELTRA_CLIENT_WEB = 0,
  VELTRA_CLIENT_UPGRADE = 1,
  VELTRA_CLIENT_CLOUD = 2, /**< makes VELTRA_LoginEx take the address as a cloud identifier */
  VELTRA_CLIENT_OLVENHAUS = 5,
  VELTRA_CLIENT_TZ515 = 6,
  VELTRA_CLIENT_PMWX = 100,
  VELTRA_CLIENT_PMWX_ALTERNATE = 101,
  VELTRA_CLIENT_DIGEST_GIVEN = 102 /**< the password is sent as it is given: pass its digest */
};

/** Customer variants of the login request. */
enum VELTRA_Customer {
  VELTRA_CUSTOMER_FENRO = 1000,  /**< chosen with VELTRA_UserData */
  VELTRA_CUSTOMER_PENDRA = 1001, /**< chosen with VELTRA_UserData */
  VELTRA_CUSTOMER_OSTREL = 1003, /**< chosen with VELTRA_UserData */
  VELTRA_CUSTOMER_DRAVIK = 1004  /**< chosen with VELTRA_DeviceInfo.customer */
};

/** What one connection of a session carries. */
enum VELTRA_LinkKind {
  VELTRA_LINK_COMMAND = 0,
  VELTRA_LINK_LIVE = 1,
  VELTRA_LINK_TALK = 2,
  VELTRA_LINK_RECORDINGS = 3 /**< all playbacks and downloads of the session */
};

/** What a device says of itself. A login reads `statusLanguage` and `customer`, so zero the record first. */
typedef struct VELTRA_DeviceInfo {
  char softwareVersion[64];
  char hardwareVersion[64];
  char encryptVersion[64];
  VELTRA_SystemTime buildTime;
  char serialNumber[64];
  int32_t videoInChannels;
  int32_t videoOutChannels;
  int32_t alarmInChannels;
  int32_t alarmOutChannels;
  int32_t talkInChannels;
  int32_t talkOutChannels;
  int32_t extraChannels;
  int32_t audioInChannels;
  int32_t combineSwitch;
  int32_t digitalChannels;
  uint32_t runTime;
  int32_t deviceType;
  char hardware[64];
  char updateTime[20];
  uint32_t updateType;
  int32_t statusLanguage; /**< in: the language of `cloudStatus` */
  char cloudStatus[260];  /**< why a cloud login failed */
  int32_t cloudLink[7];   /**< the fields of a proxied cloud connection's link word; 0 when direct */
  uint8_t reserved[96];
  int32_t customer; /**< in: 0, or VELTRA_CUSTOMER_DRAVIK */
} VELTRA_DeviceInfo;
VELTRA_ASSERT_SIZE(VELTRA_DeviceInfo, 816);

/** A session's command connection was lost. The session never reconnects and keeps its login id until
 * VELTRA_Logout, which may be called here. Called once, on the dispatcher thread; `address` is lent. `port`
 * is 0 for a device that registered itself. */
typedef void (*VELTRA_DisconnectCallback)(int32_t loginId, const char* address, int32_t port,
                                          VELTRA_USER user);

/** A stream's connection was lost. `linkKind` is a VELTRA_LinkKind, `linkIndex` the channel that the
 * connection was made for. Called on the dispatcher thread. */
typedef void (*VELTRA_SubDisconnectCallback)(int32_t loginId, int32_t linkKind, int32_t linkIndex,
                                             VELTRA_USER user);

/** The only `kind` that a VELTRA_MessageCallback gets. */
enum { VELTRA_MESSAGE_KIND = 1 };

/** A message of a device or of a listening server, in `length` bytes that are lent for the call. The function
 * that takes the callback says which record it carries and which thread calls. */
typedef void (*VELTRA_MessageCallback)(int32_t loginId, const void* data, uint32_t length, VELTRA_USER user,
                                       int32_t kind);

/** Starts the library. Calls are counted: only the first does any work and stores its callback, which may
 * be null, until the last VELTRA_Cleanup. Returns 1, or 0 when the library could not start; a failed call
 * is not counted. */
VELTRA_API int32_t VELTRA_Init(VELTRA_DisconnectCallback onDisconnect, VELTRA_USER user);

/** Undoes one VELTRA_Init. The last call logs every session out, ends the library's threads, forgets every
 * callback that the application gave and clears the calling thread's last error. Safe inside any callback,
 * but only from outside one has every thread ended when it returns. Returns true.
 *
 * A process may exit without it. Unloading does not replace it: once the library has started a thread it
 * stays in memory until the process ends, and what was left running goes on calling its callbacks. */
VELTRA_API VELTRA_BOOL VELTRA_Cleanup(void);

/** The code of the calling thread's last failure (enum VELTRA_Error), 0 when it has had none. */
VELTRA_API int32_t VELTRA_GetLastError(void);

/** Sets how long later logins wait for each connect and for the answer (5000 ms at first), and how often
 * they try to connect (3 at first). Returns true. */
VELTRA_API VELTRA_BOOL VELTRA_SetConnectTime(int32_t waitMs, int32_t tries);

/** Binds the connections of later logins to a local address of at most 63 characters; null means any.
 * VELTRA_Init clears the setting. Returns true. */
VELTRA_API VELTRA_BOOL VELTRA_SetLocalBindAddress(const char* address);

/** Sets the callback for lost stream connections, until the last VELTRA_Cleanup. Returns false for a null
 * callback. */
VELTRA_API VELTRA_BOOL VELTRA_SetSubDisconnectCallBack(VELTRA_SubDisconnectCallback callback,
                                                       VELTRA_USER user);

/** Sets the callback for the alarms of subscribed sessions, until the last VELTRA_Cleanup; the dispatcher
 * thread calls it. The data is a VELTRA_AlarmInfo, which a relayed session pads with zeros to 232 bytes. The
 * login id is 0 when the session has been logged out meanwhile. Returns false for a null callback. */
VELTRA_API VELTRA_BOOL VELTRA_SetDVRMessCallBack(VELTRA_MessageCallback callback, VELTRA_USER user);

/** Logs in to the device at `address` (IPv4, IPv6 or a host name) over a VELTRA_SocketType. `userName` has
 * at most 64 bytes; a null password is the empty one. `info`, unless null, is filled from the device; when
 * the device does not tell, the login stands and only `videoInChannels` and `alarmInChannels` are set, both
 * to the channel count.
 *
 * Returns the login id, which is positive and never reused, or 0. Two failures are told by the last error
 * alone: VELTRA_ERROR_NOT_INITIALIZED and VELTRA_ERROR_BAD_ARGUMENT. All others are stored in `*error`
 * unless it is null: VELTRA_ERROR_HOST_NAME, VELTRA_ERROR_CONNECT, VELTRA_ERROR_TIMEOUT,
 * VELTRA_ERROR_BAD_REPLY, VELTRA_ERROR_GENERAL for an unknown socket type, or the device's refusal, such as
 * VELTRA_ERROR_PASSWORD. */
VELTRA_API int32_t VELTRA_Login(const char* address, uint16_t port, const char* userName,
                                const char* password, VELTRA_DeviceInfo* info, int32_t* error,
                                int32_t socketType);

/** VELTRA_Login with a VELTRA_ClientType. An address that begins as a dotted IPv4 address is reached by TCP;
 * any other, a host name too, is taken as a cloud identifier. */
VELTRA_API int32_t VELTRA_LoginEx(const char* address, uint16_t port, const char* userName,
                                  const char* password, VELTRA_DeviceInfo* info, uint32_t clientType,
                                  int32_t* error);

/** VELTRA_Login with a VELTRA_ClientType. */
VELTRA_API int32_t VELTRA_LoginEx_V2(const char* address, uint16_t port, const char* userName,
                                     const char* password, VELTRA_DeviceInfo* info, uint32_t clientType,
                                     int32_t* error, uint32_t socketType);

/** Stops everything that runs on the session and ends it. Safe inside any callback. Of two calls for one
 * session, one returns true and the other false with VELTRA_ERROR_INVALID_HANDLE. */
VELTRA_API VELTRA_BOOL VELTRA_Logout(int32_t loginId);

/** Does nothing. Returns, and sets as the last error, VELTRA_ERROR_BAD_ARGUMENT for a null buffer and
 * VELTRA_ERROR_OPEN_CHANNEL otherwise. */
VELTRA_API int32_t VELTRA_SetConfigOverNet(uint32_t command, int32_t channel, const void* buffer,
                                           uint32_t size, int32_t waitMs);

#endif
