/* What a device tells about itself: disks, work state, radio links, position and maker. */
#ifndef QUARVEL_CONFIG_STATUS_H
#define QUARVEL_CONFIG_STATUS_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** One partition of a disk. */
typedef struct VELTRA_StoragePartition {
  int32_t driverType;
  uint8_t isCurrent;
  uint32_t totalSpace;
  uint32_t remainSpace;
  int32_t status;
  int32_t logicSerialNo;
  VELTRA_SystemTime newStartTime; /**< of the newest recording */
  VELTRA_SystemTime newEndTime;
  VELTRA_SystemTime oldStartTime; /**< of the oldest recording */
  VELTRA_SystemTime oldEndTime;
  char fsType[8];
} VELTRA_StoragePartition;
VELTRA_ASSERT_SIZE(VELTRA_StoragePartition, 160);

/** One disk. */
typedef struct VELTRA_StorageDeviceInformation {
  int32_t physicalNo;
  int32_t partitionCount;
  VELTRA_StoragePartition partitions[4];
} VELTRA_StorageDeviceInformation;
VELTRA_ASSERT_SIZE(VELTRA_StorageDeviceInformation, 648);

/** VELTRA_CMD_STORAGE_INFO */
typedef struct VELTRA_StorageDeviceInformationAll {
  int32_t diskCount;
  VELTRA_StorageDeviceInformation disks[8];
} VELTRA_StorageDeviceInformationAll;
VELTRA_ASSERT_SIZE(VELTRA_StorageDeviceInformationAll, 5188);

/** Whether one channel records, and its bit rate. */
typedef struct VELTRA_ChannelRecordState {
  int32_t recording; /**< 0 or 1 */
  int32_t bitrate;
} VELTRA_ChannelRecordState;
VELTRA_ASSERT_SIZE(VELTRA_ChannelRecordState, 8);

/** VELTRA_CMD_WORK_STATE */
typedef struct VELTRA_WorkState {
  VELTRA_ChannelRecordState channels[VELTRA_MAX_CHANNELS];
  uint8_t videoMotion[VELTRA_MAX_FLAGS];
  uint8_t videoBlind[VELTRA_MAX_FLAGS];
  uint8_t videoLoss[VELTRA_MAX_FLAGS];
  uint8_t alarmIn[VELTRA_MAX_FLAGS];
  uint8_t alarmOut[VELTRA_MAX_FLAGS];
} VELTRA_WorkState;
VELTRA_ASSERT_SIZE(VELTRA_WorkState, 1152);

/** An access point that the device can see. */
typedef struct VELTRA_WifiAP {
  char ssid[36];
  int32_t rssi; /**< 0 no signal to 5 excellent */
  int32_t channel;
  char netType[32];
  char encryptType[32];
  char auth[32];
} VELTRA_WifiAP;
VELTRA_ASSERT_SIZE(VELTRA_WifiAP, 140);

/** VELTRA_CMD_WIFI_AP_LIST */
typedef struct VELTRA_NetWifiDeviceAll {
  int32_t count;
  VELTRA_WifiAP accessPoints[32];
} VELTRA_NetWifiDeviceAll;
VELTRA_ASSERT_SIZE(VELTRA_NetWifiDeviceAll, 4484);

/** The maker's contact, as VELTRA_GetOEMInfo gives it. */
typedef struct VELTRA_OEMInfo {
  int32_t oemId;
  char name[128];
  char telephone[128];
  char address[128];
} VELTRA_OEMInfo;
VELTRA_ASSERT_SIZE(VELTRA_OEMInfo, 388);

/** A longitude or a latitude. */
typedef struct VELTRA_GPSDirection {
  int32_t degree;
  int8_t direction;
} VELTRA_GPSDirection;
VELTRA_ASSERT_SIZE(VELTRA_GPSDirection, 8);

/** VELTRA_CMD_GPS_STATUS */
typedef struct VELTRA_GPSStatusInfo {
  int32_t positioningStatus; /**< 0 success, 1 no signal, 2 no data, 3 invalid */
  VELTRA_GPSDirection longitude;
  VELTRA_GPSDirection latitude;
  uint8_t reserved[12];
} VELTRA_GPSStatusInfo;
VELTRA_ASSERT_SIZE(VELTRA_GPSStatusInfo, 32);

/** The state of a connection. */
enum VELTRA_ConnectStatus {
  VELTRA_CONNECT_ON = 0,
  VELTRA_CONNECT_OFF = 1,
  VELTRA_CONNECT_NO_DEVICE = 2,
  VELTRA_CONNECT_INVALID = 9
};

/** VELTRA_CMD_WIFI_STATUS */
typedef struct VELTRA_WifiStatusInfo {
  int32_t connectStatus; /**< enum VELTRA_ConnectStatus */
  int32_t strength;
  uint8_t reserved[24];
} VELTRA_WifiStatusInfo;
VELTRA_ASSERT_SIZE(VELTRA_WifiStatusInfo, 32);

/** VELTRA_CMD_3G_STATUS */
typedef VELTRA_WifiStatusInfo VELTRA_WirelessStatusInfo;

/** VELTRA_CMD_DAS_STATUS: the link on which the device registers actively. */
typedef struct VELTRA_DASStatusInfo {
  int32_t connectStatus; /**< enum VELTRA_ConnectStatus */
  uint8_t reserved[28];
} VELTRA_DASStatusInfo;
VELTRA_ASSERT_SIZE(VELTRA_DASStatusInfo, 32);

/** VELTRA_CMD_WIFI_NVR_INFO */
typedef struct VELTRA_WIFINVRINFO {
  char ssid[32];
  char wifiVersion[32];
  int32_t advance;
} VELTRA_WIFINVRINFO;
VELTRA_ASSERT_SIZE(VELTRA_WIFINVRINFO, 68);

/** VELTRA_CMD_CORRESPONDENT_INFO: the brand and firmware under which the device presents itself. */
typedef struct VELTRA_CorrespondentOwnInfo {
  char brandInfo[64];
  char revSpace[32];
  char firmwareVersion[32];
  char hardwareId[32];
  int32_t port;
  int32_t scopeCount;
  char scope[32][64];
} VELTRA_CorrespondentOwnInfo;
VELTRA_ASSERT_SIZE(VELTRA_CorrespondentOwnInfo, 2216);

/** The size and free space of one disk. */
typedef struct VELTRA_HardDiskState {
  uint8_t isCurrent;
  uint32_t totalSpace;
  uint32_t remainSpace;
} VELTRA_HardDiskState;
VELTRA_ASSERT_SIZE(VELTRA_HardDiskState, 12);

/** VELTRA_CMD_DEVICE_INFORMATION */
typedef struct VELTRA_DeviceInformation {
  int32_t connectionCount;
  int32_t hardDiskCount;
  VELTRA_HardDiskState hardDisks[8];
  uint8_t recordState[VELTRA_MAX_CHANNELS];
  char version[64];
} VELTRA_DeviceInformation;
VELTRA_ASSERT_SIZE(VELTRA_DeviceInformation, 232);

#endif
