/* A device's mobile and wireless links and its phone messaging. IPv4 addresses that are not texts are held in
 * network byte order. Texts are carried unchanged unless their field says otherwise. */
#ifndef QUARVEL_CONFIG_WIRELESS_H
#define QUARVEL_CONFIG_WIRELESS_H

#include "quarvel/base.h"

/** The kind of a mobile network. */
enum VELTRA_MobileNetwork {
  VELTRA_MOBILE_NETWORK_AUTO = 0,
  VELTRA_MOBILE_NETWORK_TD_SCDMA = 1,
  VELTRA_MOBILE_NETWORK_WCDMA = 2,
  VELTRA_MOBILE_NETWORK_CDMA_1X = 3,
  VELTRA_MOBILE_NETWORK_EDGE = 4,
  VELTRA_MOBILE_NETWORK_EVDO = 5,
  VELTRA_MOBILE_NETWORK_4G = 6
};

/** VELTRA_CMD_NET_3G: dial-up over a mobile network. */
typedef struct VELTRA_Net3GConfig {
  uint8_t enable;
  int32_t netType;   /**< enum VELTRA_MobileNetwork */
  char apn[64];      /**< local code page */
  char dialNum[64];  /**< local code page */
  char userName[64]; /**< local code page */
  char password[64];
  uint32_t dialIp;
  char operators[64]; /**< a get delivers at most 40 bytes of this text and of the next two */
  char subNetMask[64];
  char gateway[64];
  uint8_t simState;
} VELTRA_Net3GConfig;
VELTRA_ASSERT_SIZE(VELTRA_Net3GConfig, 464);

/** VELTRA_CMD_NET_WIFI */
typedef struct VELTRA_NetWifiConfig {
  uint8_t enable;
  char ssid[36];
  int32_t channel;
  char netType[32];
  char encrypType[32];
  char auth[32];
  int32_t keyType;
  char keys[128];
  uint32_t hostIp;
  uint32_t submask;
  uint32_t gateway;
} VELTRA_NetWifiConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetWifiConfig, 284);

/** VELTRA_CMD_NET_WIFI_MODE */
typedef struct VELTRA_WifiMode {
  int32_t autoSwitchApMode;
  uint8_t reserved[28];
} VELTRA_WifiMode;
VELTRA_ASSERT_SIZE(VELTRA_WifiMode, 32);

/** VELTRA_CMD_NET_SHORT_MSG */
typedef struct VELTRA_NetShortMsgCfg {
  uint8_t enable;
  char phoneNum[3][16];
  int32_t sendTimes;
} VELTRA_NetShortMsgCfg;
VELTRA_ASSERT_SIZE(VELTRA_NetShortMsgCfg, 56);

/** VELTRA_CMD_NET_MULTIMEDIA_MSG */
typedef struct VELTRA_NetMultimediaMsgCfg {
  uint8_t enable;
  char phoneNum[3][16];
  char gatewayDomain[40];
  int32_t gatewayPort;
  char mmscDomain[40];
  int32_t mmscPort;
} VELTRA_NetMultimediaMsgCfg;
VELTRA_ASSERT_SIZE(VELTRA_NetMultimediaMsgCfg, 140);

/** VELTRA_CMD_NET_MOBILE_WATCH: a service through which phones watch the video. */
typedef struct VELTRA_MobileWatchCfg {
  int32_t enable;
  char devId[64];
  char devKey[64];
  char manufacturerNo[64];
  char mode[64];
  char groupAddr[128];
  char provinceAddr[128];
  char natIp[64];
  int32_t natPort;
  char backupNatIp[64];
  int32_t backupNatPort;
  char turnIp[64];
  int32_t turnPort;
  char backupTurnIp[64];
  int32_t backupTurnPort;
  char ftpIp[64];
  int32_t ftpPort;
  char ftpAccount[64];
  char ftpPassword[192];
} VELTRA_MobileWatchCfg;
VELTRA_ASSERT_SIZE(VELTRA_MobileWatchCfg, 1112);

#endif
