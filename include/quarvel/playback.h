/* Playing a device's recordings and downloading them.
 *
 * An opener gives a handle, or 0 and a last error. The handle lasts until it is stopped or its device is
 * logged out, also after the end has been reported. A video channel has room for one playback and one
 * download; until that is stopped, a second fails with VELTRA_ERROR_CHANNEL_IN_USE. Those of one device share
 * a connection, so a callback that keeps refusing holds the others back too.
 *
 * The callbacks run on the library's threads, perhaps before the opener has returned, and may call any
 * function here. Only a download's progress comes on the delivery thread: be quick there, and open nothing.
 * Once a stop or logout has returned, no further callback comes; made outside a callback, it also waits for
 * one that is running. File names are in the local code page. */
#ifndef QUARVEL_PLAYBACK_H
#define QUARVEL_PLAYBACK_H

#include "quarvel/base.h"
#include "quarvel/search.h"
#include "quarvel/stream.h"

/** What a download by time returns in place of a handle when its folder cannot be made. Never a handle. */
#define VELTRA_DOWNLOAD_FOLDER_FAILED 111111

/** The two positions that say how a playback or download has turned out. Only one of them comes, once. */
enum VELTRA_Position {
  /** Everything has been handed over or shown, and the local files are complete and closed. */
  VELTRA_POSITION_END = -1,
  /** Something is missing: a write failed, the connection was lost, a span has more than the 256 files that
   * one download takes, or one of its later files could not be started, which also ends the handle. A failed
   * write does not end the download: the data callback and the later files still get their bytes. */
  VELTRA_POSITION_FAILED = -2
};

/** total is the size in KiB as the records state it; position is the KiB that a download has received, or an
 * enum VELTRA_Position. A playback with a frame callback also reports, before each frame that has a time,
 * its length and the frame's place in it, both in seconds. */
typedef void (*VELTRA_PositionCallback)(int32_t handle, int32_t total, int32_t position, VELTRA_USER user);

/** At most 1,024 bytes of the stream, lent for the call; kind is 0. Return 1 or more to take them, 0 to get
 * them again after 5 ms, or a negative value to get nothing more: the device is then told to stop, and a
 * download fails, unless it also writes a file. While 2 MiB wait the device is asked to pause. */
typedef int32_t (*VELTRA_RecordDataCallback)(int32_t handle, int32_t kind, const uint8_t* data,
                                             int32_t length, VELTRA_USER user);

/** One frame, lent for the call; the results are those of VELTRA_RecordDataCallback. A playback begins at a
 * key frame, also after a seek; a download gives every frame. */
typedef int32_t (*VELTRA_RecordFrameCallback)(int32_t handle, const VELTRA_StreamFrameInfo* frame,
                                              VELTRA_USER user);

/** What VELTRA_PlayBackControl does. */
enum VELTRA_PlayBackAction {
  VELTRA_PLAYBACK_PAUSE = 0,
  VELTRA_PLAYBACK_CONTINUE = 1,
  VELTRA_PLAYBACK_SEEK = 2,         /**< to value seconds from the file's beginning; by name only */
  VELTRA_PLAYBACK_FAST = 3,         /**< by value steps; 0 is normal speed */
  VELTRA_PLAYBACK_SLOW = 4,         /**< likewise */
  VELTRA_PLAYBACK_SEEK_PERCENT = 5, /**< to value percent, 1 to 99; by name only */
  VELTRA_PLAYBACK_INTELLIGENT = 6   /**< value is a speed and value2 a mask of alarm types; by time only */
};

/* --- Playback ---
 *
 * With a window in the record or span the stream goes to the player and the data callback is not called;
 * without one the data callback is required (VELTRA_ERROR_BAD_ARGUMENT). The position callback may be null.
 * Further errors: VELTRA_ERROR_PLAYER; VELTRA_ERROR_CLAIM_REFUSED or VELTRA_ERROR_OPEN_CHANNEL when the
 * stream gets no connection; VELTRA_ERROR_GENERAL when its start cannot be sent; VELTRA_ERROR_TIMEOUT; the
 * device's refusal. */

/** Plays one file that VELTRA_FindFile has found. */
VELTRA_API int32_t VELTRA_PlayBackByName(int32_t loginId, const VELTRA_RecordFileInfo* file,
                                         VELTRA_PositionCallback onPosition, VELTRA_RecordDataCallback onData,
                                         VELTRA_USER user);

/** The same, frame by frame. */
VELTRA_API int32_t VELTRA_PlayBackByName_V2(int32_t loginId, const VELTRA_RecordFileInfo* file,
                                            VELTRA_PositionCallback onPosition,
                                            VELTRA_RecordFrameCallback onFrame, VELTRA_USER user);

/** Searches the span and plays its files, at most 256; VELTRA_ERROR_NOT_FOUND when it has none. user must not
 * be 0. */
VELTRA_API int32_t VELTRA_PlayBackByTime(int32_t loginId, const VELTRA_RecordFindInfo* span,
                                         VELTRA_PositionCallback onPosition, VELTRA_RecordDataCallback onData,
                                         VELTRA_USER user);

/** Has the device play the span as one stream, without a search. dataUser must not be 0. */
VELTRA_API int32_t VELTRA_PlayBackByTimeEx(int32_t loginId, const VELTRA_RecordFindInfo* span,
                                           VELTRA_RecordDataCallback onData, VELTRA_USER dataUser,
                                           VELTRA_PositionCallback onPosition, VELTRA_USER positionUser);

/** The same, frame by frame, and always of stream type 0. */
VELTRA_API int32_t VELTRA_PlayBackByTime_V2(int32_t loginId, const VELTRA_RecordFindInfo* span,
                                            VELTRA_RecordFrameCallback onFrame, VELTRA_USER frameUser,
                                            VELTRA_PositionCallback onPosition, VELTRA_USER positionUser);

/** Steers a playback (enum VELTRA_PlayBackAction); another action does nothing and is true. False with
 * VELTRA_ERROR_INVALID_HANDLE, VELTRA_ERROR_NOT_SUPPORTED for the wrong kind of playback,
 * VELTRA_ERROR_PAUSE, VELTRA_ERROR_PLAYER, or VELTRA_ERROR_NETWORK when the request is out of range or
 * cannot be sent. A seek after the end plays again. A playback by time is moved with VELTRA_SetPlayPos,
 * which needs a window. */
VELTRA_API VELTRA_BOOL VELTRA_PlayBackControl(int32_t playHandle, uint32_t action, int32_t value,
                                              int32_t value2);

/** Ends a playback. Outside a callback it waits up to 5 s for the device's answer. */
VELTRA_API VELTRA_BOOL VELTRA_StopPlayBack(int32_t playHandle);

/* --- Download ---
 *
 * Into a local file, a data callback or both; every callback may be null. Errors: VELTRA_ERROR_WRITE_FILE;
 * VELTRA_ERROR_OPEN_CHANNEL when the stream gets no connection; those of a playback's start. */

/** Downloads one file that VELTRA_FindFile has found. Without a path or data callback:
 * VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API int32_t VELTRA_GetFileByName(int32_t loginId, const VELTRA_RecordFileInfo* file, const char* path,
                                        VELTRA_PositionCallback onPosition, VELTRA_USER user,
                                        VELTRA_RecordDataCallback onData);

/** The same with a frame callback. */
VELTRA_API int32_t VELTRA_GetFileByName_V2(int32_t loginId, const VELTRA_RecordFileInfo* file,
                                           const char* path, VELTRA_PositionCallback onPosition,
                                           VELTRA_USER user, VELTRA_RecordFrameCallback onFrame);

/** Downloads the files of a span into a folder, which is made if need be. Each is named for its channel, from
 * 1, and its beginning: 01_20160303_080000.h264 or .jpg, with _2, _3 ... added to those of the same second.
 * The first takes the span's file name; when that is empty, its made name is stored there. With merge, all
 * recordings go into the first file; pictures are never merged.
 *
 * Gives VELTRA_DOWNLOAD_FOLDER_FAILED, with VELTRA_ERROR_WRITE_FILE, when the folder cannot be made; 0
 * with VELTRA_ERROR_NOT_FOUND for a span without files; 0 without a code when there is no folder or data
 * callback. */
VELTRA_API int32_t VELTRA_GetFileByTime(int32_t loginId, VELTRA_RecordFindInfo* span, const char* folder,
                                        uint8_t merge, VELTRA_PositionCallback onPosition, VELTRA_USER user,
                                        VELTRA_RecordDataCallback onData);

/** The same with a frame callback. */
VELTRA_API int32_t VELTRA_GetFileByTime_V2(int32_t loginId, VELTRA_RecordFindInfo* span, const char* folder,
                                           uint8_t merge, VELTRA_PositionCallback onPosition,
                                           VELTRA_USER user, VELTRA_RecordFrameCallback onFrame);

/** The percent received: 100 only once the download is complete. For an unknown handle or a download that has
 * failed it is the negative error code, which is also the last error. */
VELTRA_API int32_t VELTRA_GetDownloadPos(int32_t downloadHandle);

/** With isDownload, pauses or continues a download. All else is VELTRA_PlayBackControl with both values 0. */
VELTRA_API VELTRA_BOOL VELTRA_GetFileControl(int32_t handle, uint32_t action, uint8_t isDownload);

/** Ends a download, finished or not, and closes its file. */
VELTRA_API VELTRA_BOOL VELTRA_StopGetFile(int32_t downloadHandle);

#endif
