/* A device's registrations with outside video platforms and with an alarm-receiving centre. IPv4 addresses
 * are held in network byte order. Only the texts of the centre's subscriber are converted. */
#ifndef QUARVEL_CONFIG_OUTSIDE_PLATFORMS_H
#define QUARVEL_CONFIG_OUTSIDE_PLATFORMS_H

#include "quarvel/base.h"
#include "quarvel/config/network.h"

/** VELTRA_CMD_PLATFORM_MEGA_NET */
typedef struct VELTRA_NetPlatMegaNetConfig {
  uint8_t enable;
  uint8_t linkEnable;
  uint32_t serverIp;
  int32_t serverPort;
  char deviceId[32];
  char userName[24];
  char password[32];
  int32_t maxConnections;
  int32_t videoPort;
  int32_t audioPort;
  int32_t messagePort;
  int32_t updatePort;
} VELTRA_NetPlatMegaNetConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPlatMegaNetConfig, 120);

/** VELTRA_CMD_PLATFORM_XIN_WANG */
typedef struct VELTRA_NetPlatXinWangConfig {
  uint8_t enable;
  uint8_t syncTime;
  uint8_t subStream;
  uint32_t serverIp;
  int32_t serverPort;
  int32_t downloadPort;
  char password[32];
  char stationId[32];
} VELTRA_NetPlatXinWangConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPlatXinWangConfig, 80);

/** VELTRA_CMD_PLATFORM_SHI_SOU */
typedef struct VELTRA_NetPlatShiSouConfig {
  uint8_t enable;
  VELTRA_RemoteServer server;
  char stationId[128];
} VELTRA_NetPlatShiSouConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPlatShiSouConfig, 336);

/** VELTRA_CMD_PLATFORM_LINTORA */
typedef struct VELTRA_NetPlatLintoraConfig {
  uint8_t enable;
  uint8_t corpEnable; /**< corporate mode */
  VELTRA_RemoteServer server;
  char deviceName[128];
} VELTRA_NetPlatLintoraConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPlatLintoraConfig, 336);

/** The subscriber of an alarm-receiving centre. All texts are delivered in the local code page; the telephone
 * numbers and the FTP and e-mail addresses are sent as they are. */
typedef struct VELTRA_KaiNengUserInfo {
  char userName[16];
  char userAddr[128];
  char userAttr[16];
  char belongUnit[64]; /**< the owning unit */
  char belongUnitPhone[16];
  char policeUnit[64];
  char policeUnitAddr[128];
  char policeUnitPhone[16];
  char policePhone[4][16];
  char policeOrCentrePhone[2][16];
  char ftp[64];
  char email[64];
  uint32_t policeIp;
  int32_t httpPort;
} VELTRA_KaiNengUserInfo;
VELTRA_ASSERT_SIZE(VELTRA_KaiNengUserInfo, 680);

/** The subscriber's equipment. The codes are the centre's; the library only carries them. */
typedef struct VELTRA_KaiNengDevInfo {
  int8_t probeNum1;
  int8_t probeNum2;
  int8_t probeType;
  int8_t guardType;
  int32_t alarmTime;
  int32_t guardArea;
  int8_t remoteControlAddr[4][4];
  int8_t linkedDeviceAddr[6][4];
  int8_t probeAddr[10][4];
  char guardTime[3][9];
} VELTRA_KaiNengDevInfo;
VELTRA_ASSERT_SIZE(VELTRA_KaiNengDevInfo, 120);

/** The table of link types within its record. */
typedef struct VELTRA_KaiNengLinkInfo {
  int8_t linkType[10][7];
} VELTRA_KaiNengLinkInfo;
VELTRA_ASSERT_SIZE(VELTRA_KaiNengLinkInfo, 70);

/** VELTRA_CMD_PLATFORM_KAI_NENG */
typedef struct VELTRA_NetPlatKaiNengConfig {
  VELTRA_KaiNengUserInfo userInfo;
  VELTRA_KaiNengDevInfo devInfo;
  VELTRA_KaiNengLinkInfo linkInfo;
} VELTRA_NetPlatKaiNengConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPlatKaiNengConfig, 872);

#endif
