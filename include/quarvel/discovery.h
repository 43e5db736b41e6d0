/* Finding devices on the local network. */
#ifndef QUARVEL_DISCOVERY_H
#define QUARVEL_DISCOVERY_H

#include "quarvel/base.h"

/** The protocol by which a device searches for, or connects to, other devices. */
enum VELTRA_SearchProtocol {
  VELTRA_PROTOCOL_TCP = 0,
  VELTRA_PROTOCOL_ONVIF = 1,
  VELTRA_PROTOCOL_MAC = 2,
  VELTRA_PROTOCOL_NAT = 3,
  VELTRA_PROTOCOL_DAHUA = 4,
  VELTRA_PROTOCOL_RTSP = 5,
  VELTRA_PROTOCOL_TCP_IPV6 = 6,
  VELTRA_PROTOCOL_ALL = 7,
  VELTRA_PROTOCOL_ONVIF_DEFAULT = 128
};

/** How a device carries live streams. */
enum VELTRA_MonMode { VELTRA_MON_MODE_TCP = 0, VELTRA_MON_MODE_UDP = 1, VELTRA_MON_MODE_MCAST = 2 };

/** What a device favours when the network is slow. */
enum VELTRA_TransferPlan {
  VELTRA_TRANSFER_AUTO_ADAPT = 0,
  VELTRA_TRANSFER_QUALITY = 1,
  VELTRA_TRANSFER_FLUENCY = 2,
  VELTRA_TRANSFER_TRANSMISSION = 3
};

/** A device as it answers a search. IPv4 addresses are in network byte order. */
typedef struct VELTRA_NetCommonConfig_V2 {
  char hostName[64];
  uint32_t hostIp;
  uint32_t submask;
  uint32_t gateWay;
  char localLinkAddr[32]; /**< IPv6, as text, like the next two */
  char addr[64];
  char gatewayAddr[64];
  int32_t httpPort;
  int32_t tcpPort;
  int32_t sslPort;
  int32_t udpPort;
  int32_t tcpMaxConn;
  int32_t monMode; /**< enum VELTRA_MonMode */
  int32_t maxBps;
  int32_t transferPlan; /**< enum VELTRA_TransferPlan */
  uint8_t useHsDownLoad;
  char mac[32];
  char sn[35];
  int32_t channelNum; /**< 1 when the device does not say */
  int32_t deviceType;
  char otherFunction[49];
  int8_t manufacturer;
  uint8_t reserved[6];
} VELTRA_NetCommonConfig_V2;
VELTRA_ASSERT_SIZE(VELTRA_NetCommonConfig_V2, 400);

/** Searches the local network by broadcast for `waitMs`, or until the buffer of `size` bytes is full, and
 * stores one VELTRA_NetCommonConfig_V2 for each device. `*length`, unless null, receives the number of bytes
 * stored. Needs no VELTRA_Init. The search uses UDP port 34569, but 34575 when the wait is exactly 10001.
 *
 * False, with the last error as it is, when the port cannot be had, as during another search. A negative size
 * or a missing buffer sets VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API VELTRA_BOOL VELTRA_SearchDevice(void* buffer, int32_t size, int32_t* length, int32_t waitMs);

/** The same; `mode` 1 searches on port 34570, where devices tell their IPv6 addresses. */
VELTRA_API VELTRA_BOOL VELTRA_SearchDevice_IPV6(void* buffer, int32_t size, int32_t* length, int32_t waitMs,
                                                int32_t mode);

/** A device was found; the record is lent for the call. Called on the thread that searches. */
typedef void (*VELTRA_SearchCallback)(const VELTRA_NetCommonConfig_V2* device, VELTRA_USER user);

/** As VELTRA_SearchDevice, but hands each device to the callback as soon as it answers. */
VELTRA_API VELTRA_BOOL VELTRA_SearchDevice_V2(VELTRA_SearchCallback callback, VELTRA_USER user,
                                              int32_t waitMs);

/** Whether the last search found the device with this MAC text to be encrypted. An answer to a search has no
 * way to say so, and the result is always 0. A null text sets VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API uint8_t VELTRA_CheckEncrypt(const char* mac);

#endif
