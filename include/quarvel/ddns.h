/* Asking a DDNS server where its registered devices can be reached. */
#ifndef QUARVEL_DDNS_H
#define QUARVEL_DDNS_H

#include "quarvel/base.h"

/** Whom to ask, and about what. */
typedef struct VELTRA_DDNSQueryInfo {
  int32_t byAccount; /**< 0: one device by its id; otherwise all devices of an account */
  char server[64];   /**< an IPv4 address or a host name */
  int32_t port;
  char name[16];     /**< the device's id, or the account's user name */
  char password[64]; /**< of the account; the protocol sends it in the clear */
} VELTRA_DDNSQueryInfo;
VELTRA_ASSERT_SIZE(VELTRA_DDNSQueryInfo, 152);

/** One device as the server knows it. What the server does not tell is empty or 0. */
typedef struct VELTRA_DDNSDeviceInfo {
  char deviceId[64];
  char alias[64];
  char deviceIp[64]; /**< its public address */
  char lanIp[64];
  int32_t webPort;
  int32_t mediaPort;
  int32_t mobilePort;
  int32_t upnpWebPort;
  int32_t upnpMediaPort;
  int32_t upnpMobilePort;
  int32_t channelNum;
  int32_t status;
  char userName[64];
  char password[32];
} VELTRA_DDNSDeviceInfo;
VELTRA_ASSERT_SIZE(VELTRA_DDNSDeviceInfo, 384);

/** Asks the server and appends its devices to an array of `capacity` records, of which `*count` are in use
 * before and after the call. Each step may take 15 s. Needs no VELTRA_Init.
 *
 * Returns 1, VELTRA_ERROR_BAD_ARGUMENT, VELTRA_ERROR_HOST_NAME or one of the VELTRA_ERROR_DDNS codes, and
 * leaves the last error as it is. */
VELTRA_API int32_t VELTRA_GetDDNSInfo(const VELTRA_DDNSQueryInfo* query, VELTRA_DDNSDeviceInfo* devices,
                                      int32_t capacity, int32_t* count);

#endif
