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

/** What VELTRA_GetUpgradeState gives. */
enum VELTRA_UpgradeState { VELTRA_UPGRADE_DONE = 1, VELTRA_UPGRADE_RUNNING = 2, VELTRA_UPGRADE_FAILED = 3 };

/** Values of an upgrade callback's `total` that are no file size. */
enum VELTRA_UpgradeStage {
  VELTRA_UPGRADE_ENDED = 0, /**< `value` is a VELTRA_UpgradeEnd or a VELTRA_ERROR_UPGRADE_STATE_n */
  VELTRA_UPGRADE_DEVICE_PROGRESS = -1,  /**< `value` is a percentage; through a relay also 101 to 199 */
  VELTRA_UPGRADE_REPORTED_PROGRESS = -2 /**< `value` is a cloud upgrade's percentage, or 101 to 200 */
};

/** How an upgrade ended. */
enum VELTRA_UpgradeEnd { VELTRA_UPGRADE_END_DONE = -1, VELTRA_UPGRADE_END_FAILED = -2 };

/** `value` of the image's `total` bytes have been sent, or `total` is a VELTRA_UpgradeStage. A failure may be
 * reported twice. Called by the library's threads, one call at a time for one upgrade, and perhaps before the
 * start has returned. It may close the handle, but must call nothing that waits for a device's answer. */
typedef void (*VELTRA_UpgradeCallback)(int32_t loginId, int32_t handle, int32_t total, int32_t value,
                                       VELTRA_USER user);

/** Begins to send a firmware image to the device, once it has agreed (within 50 s). The upgrade fails when a
 * block is refused or not answered within 20 s, when the connection is lost during the transfer, and when the
 * file cannot be read or changes its size. `fileName` has at most 255 bytes; `callback` may be null.
 *
 * Returns a handle that lives until it is closed or its session logged out. Or 0, with the last error
 * VELTRA_ERROR_BAD_ARGUMENT, VELTRA_ERROR_OPEN_FILE, VELTRA_ERROR_CHANNEL_IN_USE while another image is being
 * sent to the device, VELTRA_ERROR_GENERAL when the request could not be sent, VELTRA_ERROR_TIMEOUT, or the
 * device's refusal. */
VELTRA_API int32_t VELTRA_Upgrade(int32_t loginId, const char* fileName, uint32_t type,
                                  VELTRA_UpgradeCallback callback, VELTRA_USER user);

/** The same for an image that the device fetches from the cloud by itself. Waits 30 s; `type` is not sent. */
VELTRA_API int32_t VELTRA_Upgrade_Cloud(int32_t loginId, const VELTRA_CloudUpgradeVersion* version,
                                        uint32_t type, VELTRA_UpgradeCallback callback, VELTRA_USER user);

/** The same for devices that are told the image by its file name. */
VELTRA_API int32_t VELTRA_Upgrade_Cloud_V2(int32_t loginId, const VELTRA_CloudUpgradeStartReq* request,
                                           uint32_t type, VELTRA_UpgradeCallback callback, VELTRA_USER user);

/** The VELTRA_UpgradeState as last reported, or VELTRA_ERROR_INVALID_HANDLE, which is also the last error. */
VELTRA_API int32_t VELTRA_GetUpgradeState(int32_t handle);

/** Stops sending and forgets the upgrade; afterwards its callback is not called again. */
VELTRA_API VELTRA_BOOL VELTRA_CloseUpgradeHandle(int32_t handle);

/** The same, but returns 0 or VELTRA_ERROR_INVALID_HANDLE and leaves the last error as it is. */
VELTRA_API int32_t VELTRA_StopUpgrade_Cloud(int32_t handle);

#endif
