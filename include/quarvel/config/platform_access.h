/* The management, monitoring and P2P platforms and the customer services to which a device reports.
 * Texts are carried unchanged unless their field says otherwise. */
#ifndef QUARVEL_CONFIG_PLATFORM_ACCESS_H
#define QUARVEL_CONFIG_PLATFORM_ACCESS_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** VELTRA_CMD_NET_DAS: the server with which the device registers actively. */
typedef struct VELTRA_NetDASConfig {
  uint8_t enable;
  char serverAddr[64]; /**< local code page */
  int32_t port;
  char userName[64]; /**< local code page */
  char password[64];
  char deviceId[64]; /**< local code page */
} VELTRA_NetDASConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetDASConfig, 264);

/** VELTRA_CMD_PLATFORM_LOCAL_SDK */
typedef struct VELTRA_NetLocalSdkPlatformConfig {
  int32_t enable;
  int32_t isp;
  char serverName[32]; /**< local code page */
  char id[32];         /**< local code page */
  char userName[32];   /**< local code page */
  char password[32];   /**< local code page */
  uint32_t address;    /**< IPv4, in network byte order */
  int32_t port;
} VELTRA_NetLocalSdkPlatformConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetLocalSdkPlatformConfig, 144);

/** VELTRA_CMD_PLATFORM_GOD_EYE */
typedef struct VELTRA_NetGodEyeConfig {
  uint8_t enable;
  char mainServerName[64]; /**< local code page */
  int32_t mainPort;
  char exServerName[64]; /**< local code page */
  int32_t exPort;
} VELTRA_NetGodEyeConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetGodEyeConfig, 140);

/** VELTRA_CMD_PLATFORM_C7 */
typedef struct VELTRA_NetC7PlatformConfig {
  char serverAddr[64]; /**< local code page */
  int32_t serverPort;
  char puid[32]; /**< local code page */
  char password[32];
  char status[124];
} VELTRA_NetC7PlatformConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetC7PlatformConfig, 256);

/** VELTRA_CMD_NET_KEYBOARD */
typedef struct VELTRA_NetKeyboardConfig {
  uint8_t enable;
  char transProtocol[7];
  int32_t listenPort;
  char parserProtocol[32];
  int32_t deviceAddr;
} VELTRA_NetKeyboardConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetKeyboardConfig, 48);

/** VELTRA_CMD_PLATFORM_SPVMN: a video network that speaks SIP. Of each array, as many entries travel as the
 * device has channels. */
typedef struct VELTRA_NetSPVMNConfig {
  uint8_t csEnable;
  char csIp[64];
  int16_t csPort;
  int16_t udpPort;
  char serverNo[64];
  char serverDn[64];
  char deviceNo[64];
  char connPass[64];
  int32_t hsIntervalTime;
  int32_t rsAgedTime;
  char cameraId[VELTRA_MAX_CHANNELS][64];
  int32_t cameraLevel[VELTRA_MAX_CHANNELS];
  char alarmId[VELTRA_MAX_CHANNELS][64];
  int32_t alarmLevel[VELTRA_MAX_CHANNELS];
  uint32_t alarmStateGpinEnable;
  uint32_t alarmStateLoseEnable;
  uint32_t alarmStateMotionEnable;
  uint32_t alarmStateBlindEnable;
  uint32_t alarmStatePerformanceEnable;
  uint32_t alarmStateConnectEnable;
} VELTRA_NetSPVMNConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetSPVMNConfig, 9064);

/** VELTRA_CMD_PLATFORM_SPVSIP: the device's own address on that network. */
typedef struct VELTRA_SIP_NET_IP_CONFIG {
  char sipDevIp[64];
} VELTRA_SIP_NET_IP_CONFIG;
VELTRA_ASSERT_SIZE(VELTRA_SIP_NET_IP_CONFIG, 64);

/** VELTRA_CMD_PLATFORM_PMS: the server of push messages. */
typedef struct VELTRA_NetPMSConfig {
  uint8_t enable;
  char servName[64];
  int32_t port;
  char boxId[152];
} VELTRA_NetPMSConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPMSConfig, 224);

/** VELTRA_CMD_PLATFORM_KA_CONG */
typedef struct VELTRA_NetKaCongConfig {
  uint8_t enable;
  char serverName[64];
  int32_t port;
  char userName[64];
  char password[64];
} VELTRA_NetKaCongConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetKaCongConfig, 200);

/** VELTRA_CMD_PLATFORM_KQ_HEARTBEAT */
typedef struct VELTRA_NetKQHeartBeatConfig {
  uint8_t enable;
  int32_t interval;
  char serverName[64]; /**< local code page */
  int32_t port;
  char userName[64]; /**< local code page */
  char password[88];
} VELTRA_NetKQHeartBeatConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetKQHeartBeatConfig, 228);

/** VELTRA_CMD_PLATFORM_MONITOR, VELTRA_CMD_PLATFORM_BJLTHY */
typedef struct VELTRA_NetMonitorPlatformConfig {
  int32_t enable;
  char serverName[64]; /**< local code page */
  int32_t port;
  uint8_t reserved[24];
  char agentId[128];
  char type[128];
} VELTRA_NetMonitorPlatformConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetMonitorPlatformConfig, 352);

/** VELTRA_CMD_PLATFORM_ANJU_P2P, VELTRA_CMD_PLATFORM_TUTK, VELTRA_CMD_PLATFORM_BW_ENV */
typedef struct VELTRA_NetP2PPlatformConfig {
  int32_t enable;
  int32_t port;
  char serverName[64]; /**< local code page */
  char id[64];
  char userName[64];
  char password[192];
} VELTRA_NetP2PPlatformConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetP2PPlatformConfig, 392);

/** VELTRA_CMD_PLATFORM_GLOBAL_EYES */
typedef struct VELTRA_registersercfg {
  uint8_t enable;
  char serverAddr[64];
  int32_t port;
  int32_t factoryCode;
  char userName[64];
  char password[64];
  char puid[64];
  char mainId[64];
  int32_t taskId;
  int32_t taskName;
  char mainRecordPath[256];
  char bakRecordPath[256];
  int32_t fileMode;
  int32_t fileLength;
  int32_t videoTransMode;
  uint8_t reserved[64];
} VELTRA_registersercfg;
VELTRA_ASSERT_SIZE(VELTRA_registersercfg, 928);

/** VELTRA_CMD_NET_TRANS_COMM_DATA: the server to which a serial port's data is carried. The size that a get
 * returns leaves out `reserved`. */
typedef struct VELTRA_NetTransCommData {
  uint8_t enable;
  int32_t serialType;
  int32_t serverType;
  char serverAddr[64];
  int32_t serverPort;
  uint8_t reserved[4];
} VELTRA_NetTransCommData;
VELTRA_ASSERT_SIZE(VELTRA_NetTransCommData, 84);

/** VELTRA_CMD_NET_INFO_TRANS_COMM: the state of that link. */
typedef struct VELTRA_NetinfoNetTransComm {
  char lastReportTime[32];
  char keyPadNu[16];
  int32_t connStatus;
  int32_t reportTime;
} VELTRA_NetinfoNetTransComm;
VELTRA_ASSERT_SIZE(VELTRA_NetinfoNetTransComm, 56);

/** VELTRA_CMD_NET_USER_PROGRAM. The size that a get returns leaves out `reserved`. */
typedef struct VELTRA_NetUseProgram {
  uint8_t enable;
  char userName[64];
  char password[64];
  int32_t port;
  char serverAddr[64];
  char describe[128];
  uint8_t reserved[72];
} VELTRA_NetUseProgram;
VELTRA_ASSERT_SIZE(VELTRA_NetUseProgram, 400);

/** VELTRA_CMD_NET_PARKING_PORT */
typedef struct VELTRA_PortService {
  int32_t enable;
  int32_t port;
} VELTRA_PortService;
VELTRA_ASSERT_SIZE(VELTRA_PortService, 8);

/** VELTRA_CMD_NET_DATA_LINK */
typedef struct VELTRA_DataLinkConfig {
  int32_t enable;
  int32_t nip2Enable;
} VELTRA_DataLinkConfig;
VELTRA_ASSERT_SIZE(VELTRA_DataLinkConfig, 8);

/** VELTRA_CMD_PLATFORM_VARSTEN */
typedef struct VELTRA_VarstenSpecialInfo {
  int32_t tcpPort;
  int8_t cloudEnable;
  int32_t searchPort;
  int32_t qzMinPort;
  int32_t qzMaxPort;
  uint8_t reserved[56];
} VELTRA_VarstenSpecialInfo;
VELTRA_ASSERT_SIZE(VELTRA_VarstenSpecialInfo, 76);

#endif
