/* Addressing, tunnels, cloud recording, online upgrades, and the texts that reach a device's video over the
 * network. IPv4 addresses that are not texts are held in network byte order.
 * Texts are carried unchanged unless their field says otherwise. */
#ifndef QUARVEL_CONFIG_NETWORK_SERVICES_H
#define QUARVEL_CONFIG_NETWORK_SERVICES_H

#include "quarvel/base.h"
#include "quarvel/config/digital_channels.h"
#include "quarvel/config/event_handler.h"

/** VELTRA_CMD_NET_NAT: the service through which the device is reached by its cloud identifier. */
typedef struct VELTRA_NetNatConfig {
  uint8_t natEnable;
  int32_t vistrelMtu;
  char addr[64]; /**< local code page */
  int32_t port;
  uint32_t dnsServer1;
  uint32_t dnsServer2;
} VELTRA_NetNatConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetNatConfig, 84);

/** VELTRA_CMD_NET_VPN */
typedef struct VELTRA_NetVPNConfig {
  uint8_t enable;
  uint32_t serviceIp;
  char userName[64]; /**< local code page */
  char password[64]; /**< local code page */
  uint32_t addr;
  char serverName[64]; /**< local code page */
  int32_t port;
} VELTRA_NetVPNConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetVPNConfig, 208);

/** A kind of network and its rank. */
typedef struct VELTRA_NetOrderEntry {
  int32_t netType;
  int32_t netOrder;
} VELTRA_NetOrderEntry;
VELTRA_ASSERT_SIZE(VELTRA_NetOrderEntry, 8);

/** VELTRA_CMD_NET_ORDER: which of its networks the device prefers. */
typedef struct VELTRA_NetOrderConfig {
  uint8_t enable;
  int32_t netCount;
  VELTRA_NetOrderEntry netOrder[3];
  uint8_t reserved[32];
} VELTRA_NetOrderConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetOrderConfig, 64);

/** VELTRA_CMD_NET_IPV6 */
typedef struct VELTRA_IPAddressV6 {
  uint8_t enable;
  char localLinkAddress[32];
  char address[64];
  char gateway[64];
  int32_t prefix;
} VELTRA_IPAddressV6;
VELTRA_ASSERT_SIZE(VELTRA_IPAddressV6, 168);

/** VELTRA_CMD_NET_DDNS_ADDRESS */
typedef struct VELTRA_NetDDNSInConfig {
  char ip[32];
  int32_t state;
  char resv[8];
} VELTRA_NetDDNSInConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetDDNSInConfig, 44);

/** VELTRA_CMD_NET_IP_ADAPTIVE */
typedef struct VELTRA_IPAdaptiveCfg {
  uint8_t ipAdaptive;
} VELTRA_IPAdaptiveCfg;
VELTRA_ASSERT_SIZE(VELTRA_IPAdaptiveCfg, 1);

/** VELTRA_CMD_CLOUD_STORAGE. A get of all channels fills one slot for each video input. */
typedef struct VELTRA_CloudRecordConfig {
  int32_t enableMask;
  int32_t streamType;
  int32_t alarmRecTypeMask;
  VELTRA_TimeSection timeSection[VELTRA_WEEK_DAYS][VELTRA_DAY_SECTIONS];
} VELTRA_CloudRecordConfig;
VELTRA_ASSERT_SIZE(VELTRA_CloudRecordConfig, 1188);

/** VELTRA_CMD_PLATFORM_BAIDU_CLOUD: the account with an outside cloud storage service. Of the two arrays, a
 * set sends as many entries as the device has channels. */
typedef struct VELTRA_BaiduCloudCfg {
  uint8_t enable;
  char apiKey[128];
  char secretKey[128];
  char authorizationCode[128];
  char accessToken[128];
  char refreshToken[128];
  char deviceId[128];
  char userCode[128];
  char qrcodeUrl[128];
  char streamId[128];
  char describe[128];
  int32_t state;
  VELTRA_SystemTime refreshTime;
  int32_t channelMain[VELTRA_MAX_CHANNELS];
  int32_t channelExtra[VELTRA_MAX_CHANNELS];
  int32_t recordFileMode;
  int32_t recordFileSize;
  int32_t recordFileTime;
  char reserved[128];
} VELTRA_BaiduCloudCfg;
VELTRA_ASSERT_SIZE(VELTRA_BaiduCloudCfg, 1972);

/** VELTRA_CMD_ONLINE_UPGRADE */
typedef struct VELTRA_OnlineUpgradeCfg {
  int8_t enable;
  char serverAddr[63];
  int32_t serverPort;
  int8_t autoCheck;
  int8_t autoUpgradeImp;
  int8_t ignoreAllVersion;
  int8_t ignoreCurVersion;
  uint32_t ignoreCurTime;
  int8_t justImpVersion;
} VELTRA_OnlineUpgradeCfg;
VELTRA_ASSERT_SIZE(VELTRA_OnlineUpgradeCfg, 80);

/** VELTRA_CMD_NET_RTMP */
typedef struct VELTRA_NetRTMPCfg {
  uint8_t enable;
  char directory[260];
} VELTRA_NetRTMPCfg;
VELTRA_ASSERT_SIZE(VELTRA_NetRTMPCfg, 261);

/** The slots of the all-channels array of VELTRA_CMD_NET_POS. */
#define VELTRA_MAX_POS_CHANNELS 32

/** How point-of-sale text is laid out. */
enum VELTRA_PosLayout { VELTRA_POS_MANY_LINES = 0, VELTRA_POS_ONE_LINE = 1 };

/** How point-of-sale text is encoded. */
enum VELTRA_PosEncoding { VELTRA_POS_GB2312 = 0, VELTRA_POS_UNICODE = 1, VELTRA_POS_UTF8 = 2 };

/** VELTRA_CMD_NET_POS: the text that a point-of-sale terminal lays over a channel's video. */
typedef struct VELTRA_NetPosConfig {
  uint8_t enable;
  int32_t devType;  /**< enum VELTRA_PosLayout */
  int32_t protocol; /**< enum VELTRA_NetTransport */
  int32_t port;
  uint8_t snapEnable;
  int32_t startLine;
  int32_t wordEncodeType; /**< enum VELTRA_PosEncoding */
  uint8_t keyWordEnable;
  char searchWord[4][16];
  int32_t hideTime;
  uint8_t reserved[4];
} VELTRA_NetPosConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPosConfig, 104);

/** VELTRA_CMD_SET_OSD_INFO: places a text on a channel's video. */
typedef struct VELTRA_OSDInfo {
  int32_t index;
  int32_t xPosition;
  int32_t yPosition;
  int32_t channel;
  char text[1024]; /**< local code page */
} VELTRA_OSDInfo;
VELTRA_ASSERT_SIZE(VELTRA_OSDInfo, 1040);

#endif
