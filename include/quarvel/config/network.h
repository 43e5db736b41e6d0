/* A device's basic network settings and its simple network services. IPv4 addresses are held in network
 * byte order. */
#ifndef QUARVEL_CONFIG_NETWORK_H
#define QUARVEL_CONFIG_NETWORK_H

#include "quarvel/base.h"
#include "quarvel/discovery.h"

/** A server that the device connects to. */
typedef struct VELTRA_RemoteServer {
  char name[64];
  uint32_t address;
  int32_t port;
  char userName[64];
  char password[64];
  uint8_t anonymity;
} VELTRA_RemoteServer;
VELTRA_ASSERT_SIZE(VELTRA_RemoteServer, 204);

/** VELTRA_CMD_NET_COMMON */
typedef struct VELTRA_NetCommonConfig {
  char hostName[64];
  uint32_t hostIp;
  uint32_t submask;
  uint32_t gateway;
  int32_t httpPort;
  int32_t tcpPort;
  int32_t sslPort;
  int32_t udpPort;
  int32_t tcpMaxConn;
  int32_t monMode; /**< enum VELTRA_MonMode */
  int32_t maxBps;
  int32_t transferPlan; /**< enum VELTRA_TransferPlan */
  uint8_t useHsDownload;
  char mac[32];
} VELTRA_NetCommonConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetCommonConfig, 144);

/** VELTRA_CMD_NET_IP_FILTER */
typedef struct VELTRA_NetIPFilterConfig {
  uint8_t enable;
  uint32_t banned[64];
  uint32_t trusted[64];
} VELTRA_NetIPFilterConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetIPFilterConfig, 516);

/** Whether one interface uses DHCP. */
typedef struct VELTRA_NetDHCPConfig {
  uint8_t enable;
  char interfaceName[32];
} VELTRA_NetDHCPConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetDHCPConfig, 33);

/** VELTRA_CMD_NET_DHCP */
typedef struct VELTRA_NetDHCPConfigAll {
  VELTRA_NetDHCPConfig interfaces[4];
} VELTRA_NetDHCPConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_NetDHCPConfigAll, 132);

/** VELTRA_CMD_NET_DNS */
typedef struct VELTRA_NetDNSConfig {
  uint32_t address;
  uint32_t spareAddress;
} VELTRA_NetDNSConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetDNSConfig, 8);

/** VELTRA_CMD_NET_PPPOE */
typedef struct VELTRA_NetPPPoEConfig {
  uint8_t enable;
  VELTRA_RemoteServer server;
  uint32_t hostIp;
} VELTRA_NetPPPoEConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetPPPoEConfig, 212);

/** One DDNS service. */
typedef struct VELTRA_DDNSTypeConfig {
  uint8_t enable;
  uint8_t online;
  char ddnsKey[64];
  char hostName[64];
  VELTRA_RemoteServer server;
} VELTRA_DDNSTypeConfig;
VELTRA_ASSERT_SIZE(VELTRA_DDNSTypeConfig, 336);

/** VELTRA_CMD_NET_DDNS, and VELTRA_CMD_DDNS_APPLY, which sends the texts without converting them. */
typedef struct VELTRA_DDNSTypeConfigAll {
  VELTRA_DDNSTypeConfig services[5];
} VELTRA_DDNSTypeConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_DDNSTypeConfigAll, 1680);

/** VELTRA_CMD_NET_FTP, VELTRA_CMD_FTP_TEST */
typedef struct VELTRA_NetFtpServerConfig {
  uint8_t enable;
  VELTRA_RemoteServer server;
  char directory[260];
  int32_t maxFileLen;
} VELTRA_NetFtpServerConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetFtpServerConfig, 472);

/** VELTRA_CMD_NET_NTP */
typedef struct VELTRA_NetNTPConfig {
  uint8_t enable;
  VELTRA_RemoteServer server;
  int32_t updatePeriod;
  int32_t timeZone;
} VELTRA_NetNTPConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetNTPConfig, 216);

/** VELTRA_CMD_NET_EMAIL, VELTRA_CMD_MAIL_TEST */
typedef struct VELTRA_NetEmailConfig {
  uint8_t enable;
  VELTRA_RemoteServer mailServer;
  uint8_t useSsl;
  char sendAddr[64];
  char receivers[5][64];
  char title[64];
  VELTRA_TimeSection schedule[2];
} VELTRA_NetEmailConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetEmailConfig, 716);

/** One server that a device reports alarms to. */
typedef struct VELTRA_NetAlarmServerConfig {
  uint8_t enable;
  char protocol[64];
  VELTRA_RemoteServer server;
  uint8_t alarm; /**< send alarms */
  uint8_t log;   /**< send log entries */
} VELTRA_NetAlarmServerConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetAlarmServerConfig, 276);

/** VELTRA_CMD_NET_ALARM_SERVER */
typedef struct VELTRA_NetAlarmServerConfigAll {
  VELTRA_NetAlarmServerConfig servers[5];
} VELTRA_NetAlarmServerConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_NetAlarmServerConfigAll, 1380);

/** One ARSP service. */
typedef struct VELTRA_NetARSPConfig {
  uint8_t enable;
  char arspKey[64];
  int32_t interval;
  char url[64];
  VELTRA_RemoteServer server;
  int32_t httpPort;
} VELTRA_NetARSPConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetARSPConfig, 344);

/** VELTRA_CMD_NET_ARSP */
typedef struct VELTRA_NetARSPConfigAll {
  VELTRA_NetARSPConfig services[5];
} VELTRA_NetARSPConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_NetARSPConfigAll, 1720);

/** VELTRA_CMD_NET_UPNP */
typedef struct VELTRA_NetUPnPConfig {
  uint8_t enable;
  uint8_t state;
  int32_t httpPort;
  int32_t mediaPort;
  int32_t mobilePort;
} VELTRA_NetUPnPConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetUPnPConfig, 16);

/** VELTRA_CMD_NET_MOBILE */
typedef struct VELTRA_NetMobileConfig {
  uint8_t enable;
  VELTRA_RemoteServer server;
} VELTRA_NetMobileConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetMobileConfig, 208);

/** VELTRA_CMD_NET_RTSP */
typedef struct VELTRA_NetRTSPConfig {
  uint8_t isServer;
  uint8_t isClient;
  VELTRA_RemoteServer server;
  VELTRA_RemoteServer client;
} VELTRA_NetRTSPConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetRTSPConfig, 412);

#endif
