/* Live view: a channel's stream in windows, as bytes and as frames.
 * Its sound, colour and pictures are in quarvel/play.h.
 *
 * The data callbacks run on the library's delivery thread, one at a time for all sessions, so they should
 * return quickly. They may stop a view, change its callbacks or log out; a call that needs the device's
 * answer, such as starting a view, fails there with VELTRA_ERROR_TIMEOUT. A function that takes a handle
 * fails with VELTRA_ERROR_INVALID_HANDLE when it is unknown. */
#ifndef QUARVEL_LIVE_H
#define QUARVEL_LIVE_H

#include "quarvel/base.h"
#include "quarvel/stream.h"

/** Which of a channel's streams to watch. */
enum VELTRA_LiveStreamType {
  VELTRA_LIVE_MAIN = 0,
  VELTRA_LIVE_EXTRA = 1,
  VELTRA_LIVE_THIRD = 2,
  VELTRA_LIVE_FOURTH = 3,
  VELTRA_LIVE_JPEG = 4
};

/** What to watch, and where. */
typedef struct VELTRA_RealPlayInfo {
  int32_t channel;    /**< from 0 */
  int32_t streamType; /**< enum VELTRA_LiveStreamType */
  int32_t reserved;
  int32_t combineMode;  /**< 0, or one of the device's pictures of several channels: 1 to 25, 255 for all */
  VELTRA_WINDOW window; /**< 0 for callbacks only, which need no player */
} VELTRA_RealPlayInfo;
VELTRA_ASSERT_SIZE(VELTRA_RealPlayInfo, 24);

/** The stream's next bytes just as the device sent them, lent for the call. `dataType` is always 0. */
typedef void (*VELTRA_RealDataCallback)(int32_t handle, int32_t dataType, const uint8_t* data, int32_t length,
                                        VELTRA_USER user);

/** The stream's next whole frame, lent for the call. */
typedef void (*VELTRA_RealFrameCallback)(int32_t handle, const VELTRA_StreamFrameInfo* frame,
                                         VELTRA_USER user);

/** Starts a live view and waits up to 15 s for the device to agree. Asking again for the same channel and
 * stream type gives the same handle and adds the window; each such call needs its own stop.
 *
 * Returns the handle, or 0 with VELTRA_ERROR_BAD_ARGUMENT (no record, no such channel),
 * VELTRA_ERROR_CHANNEL_IN_USE (another stream of the channel is open), VELTRA_ERROR_PLAYER,
 * VELTRA_ERROR_SUB_CONNECT, VELTRA_ERROR_OPEN_CHANNEL, VELTRA_ERROR_TIMEOUT or the device's refusal. */
VELTRA_API int32_t VELTRA_RealPlay(int32_t loginId, const VELTRA_RealPlayInfo* info);

/** Undoes one VELTRA_RealPlay and closes its window, or every window of the handle when `window` is 0. The
 * last stop ends the stream: it waits for a callback that runs on another thread, and none comes after it. */
VELTRA_API VELTRA_BOOL VELTRA_StopRealPlay(int32_t handle, VELTRA_WINDOW window);

/** Asks the device to hold the stream back or to go on, without waiting for its answer. Fails with
 * VELTRA_ERROR_CHANNEL_SEND when the request cannot be sent. */
VELTRA_API VELTRA_BOOL VELTRA_PauseRealPlay(int32_t handle, VELTRA_BOOL pause);

/** Adds a callback for the bytes that arrive from now on. Several are called in the order they were added. */
VELTRA_API VELTRA_BOOL VELTRA_SetRealDataCallBack(int32_t handle, VELTRA_RealDataCallback callback,
                                                  VELTRA_USER user);

/** Removes the first callback that was added with this function and user word, if any, and waits for it as a
 * stop does. */
VELTRA_API VELTRA_BOOL VELTRA_DelRealDataCallBack(int32_t handle, VELTRA_RealDataCallback callback,
                                                  VELTRA_USER user);

/** Adds a callback for frames. The frames that a piece of the stream completes follow its bytes. Fails with
 * VELTRA_ERROR_PLAYER when the stream reader is missing from the library's folder. */
VELTRA_API VELTRA_BOOL VELTRA_SetRealDataCallBack_V2(int32_t handle, VELTRA_RealFrameCallback callback,
                                                     VELTRA_USER user);

/** VELTRA_DelRealDataCallBack for a frame callback. */
VELTRA_API VELTRA_BOOL VELTRA_DelRealDataCallBack_V2(int32_t handle, VELTRA_RealFrameCallback callback,
                                                     VELTRA_USER user);

/** Has the player record the view into a file that VELTRA_StartLocalPlay plays; the bundled player has one
 * format for every `recordType`. False, with the last error unchanged, for an unknown handle, a view without
 * a window or one that is being recorded. */
VELTRA_API VELTRA_BOOL VELTRA_StartLocalRecord(int32_t handle, const char* fileName, int32_t recordType);

/** Ends the recording. False, with the last error unchanged, when there is none or it is incomplete. */
VELTRA_API VELTRA_BOOL VELTRA_StopLocalRecord(int32_t handle);

#endif
