/* Pictures that a device takes. */
#ifndef QUARVEL_SNAPSHOT_H
#define QUARVEL_SNAPSHOT_H

#include "quarvel/base.h"

/** Asks for thumbnails of a channel's recordings. */
typedef struct VELTRA_NetBreviaryPic {
  int32_t channel;
  int32_t numJpg;
  VELTRA_SystemTime startTime;
  VELTRA_SystemTime endTime;
} VELTRA_NetBreviaryPic;
VELTRA_ASSERT_SIZE(VELTRA_NetBreviaryPic, 72);

/* A success clears the last error. A failure sets it to VELTRA_ERROR_INVALID_HANDLE,
 * VELTRA_ERROR_OPEN_CHANNEL, VELTRA_ERROR_TIMEOUT, the device's refusal, or VELTRA_ERROR_BAD_REPLY: for a
 * picture that does not fit, and for an answer of exactly 64 bytes, which is how some devices report an
 * error. A null pointer and a file that cannot be created fail and leave the last error as it is. */

/** Has the device take a picture of a channel, and stores it in a local file. `type` is 0, or 1 for the
 * second form of the request. Waits 5 s. VELTRA_ERROR_WRITE_FILE when the picture cannot be written. */
VELTRA_API VELTRA_BOOL VELTRA_CatchPic(int32_t loginId, int32_t channel, const char* fileName, uint32_t type);

/** What VELTRA_CatchPicUI takes a picture of. */
enum VELTRA_ScreenPart { VELTRA_SCREEN_FULL = 1, VELTRA_SCREEN_ACTIVE = 2 };

/** The same for the device's own screen. A `type` that is no VELTRA_ScreenPart cannot be sent. */
VELTRA_API VELTRA_BOOL VELTRA_CatchPicUI(int32_t loginId, const char* fileName, uint32_t type);

/** As VELTRA_CatchPic, into a buffer of `size` bytes. `*length` receives the number of bytes stored, also
 * after a failure. Waits 15 s. */
VELTRA_API VELTRA_BOOL VELTRA_CatchPicInBuffer(int32_t loginId, int32_t channel, void* buffer, int32_t size,
                                               int32_t* length, uint32_t type);

/** Fetches thumbnails into a buffer likewise. VELTRA_ERROR_NOT_FOUND when the device has none. */
VELTRA_API VELTRA_BOOL VELTRA_GetNetPic(int32_t loginId, const VELTRA_NetBreviaryPic* request, void* buffer,
                                        int32_t size, int32_t* length);

#endif
