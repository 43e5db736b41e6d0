/* Firmware upgrades, from a file or from the cloud. */
#ifndef QUARVEL_UPGRADE_H
#define QUARVEL_UPGRADE_H

#include "quarvel/base.h"

/** What a device says of itself before an upgrade. */
typedef struct VELTRA_UpgradeInfo {
  char serial[64];
  char hardware[64];
  char vendor[64];
  uint32_t logoAreaBegin; /**< both 0 when the device names no logo area */
  uint32_t logoAreaEnd;
  char logoPartType[64];
} VELTRA_UpgradeInfo;
VELTRA_ASSERT_SIZE(VELTRA_UpgradeInfo, 264);

/** One firmware version that the cloud offers. */
typedef struct VELTRA_CloudUpgradeVersion {
  char versionName[128];
  char versionDate[12];
  int32_t length;
} VELTRA_CloudUpgradeVersion;
VELTRA_ASSERT_SIZE(VELTRA_CloudUpgradeVersion, 144);

/** The firmware versions that the cloud offers. */
typedef struct VELTRA_CloudUpgradeVersionList {
  int32_t count;
  VELTRA_CloudUpgradeVersion versions[20];
} VELTRA_CloudUpgradeVersionList;
VELTRA_ASSERT_SIZE(VELTRA_CloudUpgradeVersionList, 2884);

/** Asks the cloud, through the device, for a newer firmware. */
typedef struct VELTRA_CloudVersionQuery {
  char uuid[20];
  char devId[32];
  char curVersion[16];
  char language[32];
  int8_t devType;
  int8_t expect;
  int8_t manual;
} VELTRA_CloudVersionQuery;
VELTRA_ASSERT_SIZE(VELTRA_CloudVersionQuery, 103);

/** The cloud's answer to a VELTRA_CloudVersionQuery. */
typedef struct VELTRA_CloudVersionInfo {
  char fileName[128];
  char devId[32];
  char date[16];
  int32_t fileSize;
  int32_t fileLevel;
  char changeLog[512];
} VELTRA_CloudVersionInfo;
VELTRA_ASSERT_SIZE(VELTRA_CloudVersionInfo, 696);

/** Tells a device which firmware to fetch from the cloud. */
typedef struct VELTRA_CloudUpgradeStartReq {
  char uuid[20];
  char devId[32];
  char fileName[128];
  char verDate[16];
  int32_t manual; /**< only its low byte is sent */
} VELTRA_CloudUpgradeStartReq;
VELTRA_ASSERT_SIZE(VELTRA_CloudUpgradeStartReq, 200);

#endif
