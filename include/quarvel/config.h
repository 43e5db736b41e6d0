/* Reading and writing a device's configuration, abilities and state by command id.
 *
 * Every call sends a request and blocks until the answer has come or the wait time has run out. Any number
 * may run at once, also on one device. Once a call has returned, the library no longer touches its buffers.
 *
 * In the records, a uint8_t is a flag unless it says otherwise: 0 is off and anything else is on. Texts that
 * people read (names, titles, memos) are in the local code page. A text that the library delivers is always
 * terminated, and a count never exceeds its array. */
#ifndef QUARVEL_CONFIG_H
#define QUARVEL_CONFIG_H

#include "quarvel/base.h"
#include "quarvel/config/abilities.h"
#include "quarvel/config/accounts.h"
#include "quarvel/config/analysis.h"
#include "quarvel/config/camera.h"
#include "quarvel/config/commands.h"
#include "quarvel/config/digital_channels.h"
#include "quarvel/config/encoding.h"
#include "quarvel/config/event_handler.h"
#include "quarvel/config/events.h"
#include "quarvel/config/general.h"
#include "quarvel/config/network.h"
#include "quarvel/config/network_services.h"
#include "quarvel/config/operations.h"
#include "quarvel/config/outside_platforms.h"
#include "quarvel/config/picture.h"
#include "quarvel/config/platform_access.h"
#include "quarvel/config/ptz_positions.h"
#include "quarvel/config/recording.h"
#include "quarvel/config/serial_ports.h"
#include "quarvel/config/status.h"
#include "quarvel/config/storage.h"
#include "quarvel/config/system_function.h"
#include "quarvel/config/user_interface.h"
#include "quarvel/config/vehicle.h"
#include "quarvel/config/wireless.h"
#include "quarvel/upgrade.h"

/** As a channel: the records of all channels, in an array with one slot for each. */
#define VELTRA_ALL_CHANNELS (-1)

/** Added to the channel of a set, VELTRA_ALL_CHANNELS included: the request then carries "opt" : 128, if its
 * command has that option. */
#define VELTRA_CHANNEL_WITH_OPTION 300

/** Reads the record of a command (enum VELTRA_Command) for a channel counted from 0, or for all channels.
 * Commands that are not kept per channel ignore the channel. `size` must be that of the command's record or
 * array. The buffer is zeroed first, and `returnedSize` gets the number of bytes delivered. With a wait of 0
 * the request is only sent.
 *
 * Returns 1; 0 for an unknown login id; otherwise the negative last error: VELTRA_ERROR_BAD_ARGUMENT for a
 * null pointer or a wrong size, VELTRA_ERROR_TIMEOUT, VELTRA_ERROR_BAD_REPLY for an answer that is
 * unreadable or does not fit (and for a wrong size with VELTRA_CMD_ACCOUNTS or VELTRA_CMD_GENERAL), or the
 * device's refusal. */
VELTRA_API int32_t VELTRA_GetDevConfig(int32_t loginId, uint32_t command, int32_t channel, void* buffer,
                                       uint32_t size, uint32_t* returnedSize, uint32_t waitMs);

/** Writes the record of a command, or has the device carry the command out. The buffer is only read. Results
 * as for VELTRA_GetDevConfig, but a null buffer gives VELTRA_ERROR_GENERAL and a wait of 0 times out. */
VELTRA_API int32_t VELTRA_SetDevConfig(int32_t loginId, uint32_t command, int32_t channel, const void* buffer,
                                       uint32_t size, uint32_t waitMs);

/** Sends `textLength` bytes of the application's own JSON under any message id, and delivers the answer's
 * body as it came, without a terminator and whatever its "Ret". The value of the text's "SessionID" is
 * replaced by the session's. Without a text the request has no body; without a buffer the answer is dropped.
 * `name` must not be null; neither it nor `unused` is sent. Results as for VELTRA_GetDevConfig. */
VELTRA_API int32_t VELTRA_CmdGeneral(int32_t loginId, int32_t messageId, const char* name, void* buffer,
                                     uint32_t size, uint32_t* returnedSize, uint32_t waitMs, const char* text,
                                     int32_t textLength, uint32_t unused);

/** Asks the cloud, through the device, for a newer firmware. `size` is that of the answer's record. Results
 * as for VELTRA_GetDevConfig. */
VELTRA_API int32_t VELTRA_GetUpgradeVersion(int32_t loginId, const VELTRA_CloudVersionQuery* query,
                                            VELTRA_CloudVersionInfo* answer, uint32_t size,
                                            uint32_t* returnedSize, uint32_t waitMs);

/** Reads the maker's contact; waits up to 5 seconds. */
VELTRA_API VELTRA_BOOL VELTRA_GetOEMInfo(int32_t loginId, VELTRA_OEMInfo* info);

/** Reads VELTRA_CMD_WORK_STATE; waits up to 4 seconds. */
VELTRA_API VELTRA_BOOL VELTRA_GetDVRWorkState(int32_t loginId, VELTRA_WorkState* state);

/** Sets the device's clock with VELTRA_CMD_TIME, or with VELTRA_CMD_TIME_NEW_WAY; waits up to 4 seconds. */
VELTRA_API VELTRA_BOOL VELTRA_SetSystemDateTime(int32_t loginId, const VELTRA_SystemTime* time,
                                                uint8_t newWay);

/** Sets the record mode (enum VELTRA_RecordMode) of one channel or of all, by reading VELTRA_CMD_RECORD and
 * writing it back; waits up to 3 seconds for each. A channel outside the array gives false without a
 * code. An answer without any plan gives VELTRA_ERROR_BAD_REPLY, and nothing is written. */
VELTRA_API VELTRA_BOOL VELTRA_StartDVRRecord(int32_t loginId, int32_t channel, int32_t mode);

/** VELTRA_StartDVRRecord with VELTRA_RECORD_CLOSED. */
VELTRA_API VELTRA_BOOL VELTRA_StopDVRRecord(int32_t loginId, int32_t channel);

#endif
