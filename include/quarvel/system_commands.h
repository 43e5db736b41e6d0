/* Commands to the device as a whole. Each blocks until the device has answered or the wait has run out. A
 * null record gives VELTRA_ERROR_BAD_ARGUMENT, a refusal the device's code. */
#ifndef QUARVEL_SYSTEM_COMMANDS_H
#define QUARVEL_SYSTEM_COMMANDS_H

#include "quarvel/alarm.h"
#include "quarvel/base.h"
#include "quarvel/control.h"

/** What VELTRA_ControlDVR does. */
enum VELTRA_ControlType {
  VELTRA_CONTROL_REBOOT = 0,
  VELTRA_CONTROL_CLEAR_LOG = 1,
  VELTRA_CONTROL_SHUT_DOWN = 2,
  VELTRA_CONTROL_LOG_ON = 3,
  VELTRA_CONTROL_LOG_OFF = 4
};

/** A command for a path on the device. */
typedef struct VELTRA_FileControlRequest {
  int32_t action; /**< enum VELTRA_FileControlAction */
  char path[260]; /**< must be terminated; nothing after the terminator is read */
} VELTRA_FileControlRequest;
VELTRA_ASSERT_SIZE(VELTRA_FileControlRequest, 264);

/** Reboots the device, shuts it down or controls its log (enum VELTRA_ControlType). Any other type gives
 * VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API VELTRA_BOOL VELTRA_ControlDVR(int32_t loginId, uint32_t type, uint32_t waitMs);

/** Presses or lets go a key of the device's panel; waits up to 8 seconds. */
VELTRA_API VELTRA_BOOL VELTRA_ClickKey(int32_t loginId, const VELTRA_NetKeyBoardData* key);

/** Raises or ends a network alarm on the device; waits up to 8 seconds. */
VELTRA_API VELTRA_BOOL VELTRA_SendNetAlarmMsg(int32_t loginId, const VELTRA_NetAlarmInfo* alarm);

/** Changes, recovers, partitions or clears a disk; waits up to 60 seconds. Returns 1; 0 for an unknown login
 * id; otherwise the negative last error. An unknown action gives VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API int32_t VELTRA_StorageManage(int32_t loginId, const VELTRA_StorageDeviceControl* command);

/** Deletes files or folders on the device. An unknown action, or a path without a terminator, gives
 * VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API VELTRA_BOOL VELTRA_ControlFile(int32_t loginId, const VELTRA_FileControlRequest* request,
                                          uint32_t waitMs);

#endif
