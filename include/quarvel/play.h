/* Playing local files, and the sound, colour, picture and position of any play handle.
 *
 * A play handle is the handle of a live view, a remote playback or a local file. All of this is done by the
 * player library, so a live view or playback must have been opened with a window. Unless a function says
 * otherwise, a failure leaves the last error as it was. File names are in the local code page.
 *
 * The callbacks run on the player's threads and may call any function here. Once a stop has returned outside
 * a callback, none of them runs any more, even if one of them had made the first stop. */
#ifndef QUARVEL_PLAY_H
#define QUARVEL_PLAY_H

#include "quarvel/base.h"
#include "quarvel/stream.h"

/** A picture has been drawn. deviceContext is the window's HDC, lent for the call; null outside Windows. */
typedef void (*VELTRA_DrawCallback)(int32_t playHandle, void* deviceContext, VELTRA_USER user);

/** The last picture of a local file has been played. */
typedef void (*VELTRA_FileEndCallback)(int32_t playHandle, VELTRA_USER user);

/** Information that travels with a picture; data is lent for the call. The bundled player gives type 5 and
 * a user-data message of H.264 or H.265: its 16-byte identifier, then its content. */
typedef void (*VELTRA_InfoFrameCallback)(int32_t playHandle, int32_t type, const uint8_t* data,
                                         int32_t length, VELTRA_USER user);

/** What VELTRA_LocalPlayCtrl does. */
enum VELTRA_LocalPlayAction {
  VELTRA_LOCAL_PLAY_PAUSE = 0,
  VELTRA_LOCAL_PLAY_CONTINUE = 1,
  VELTRA_LOCAL_PLAY_FAST = 2,
  VELTRA_LOCAL_PLAY_SLOW = 3
};

/** Plays a file into a window. onDraw may be null. Gives the play handle, or 0: with
 * VELTRA_ERROR_BAD_ARGUMENT for a missing name or window, without a code when the file does not play. */
VELTRA_API int32_t VELTRA_StartLocalPlay(const char* fileName, VELTRA_WINDOW window,
                                         VELTRA_DrawCallback onDraw, VELTRA_USER user);

/** Ends the playing of a local file; its handle is then unknown. */
VELTRA_API VELTRA_BOOL VELTRA_StopLocalPlay(int32_t playHandle);

/** Pauses or continues a local file or sets its speed (enum VELTRA_LocalPlayAction). Fast and slow take 0 to
 * 4 steps, where 0 is normal speed, and end a pause. */
VELTRA_API VELTRA_BOOL VELTRA_LocalPlayCtrl(int32_t playHandle, int32_t action, int32_t steps);

/** Sets the function to call when a local file has ended; null removes it. */
VELTRA_API VELTRA_BOOL VELTRA_SetFileEndCallBack(int32_t playHandle, VELTRA_FileEndCallback onEnd,
                                                 VELTRA_USER user);

/** The position of a local file or remote playback, from 0 to 1; 0 for an unknown handle. */
VELTRA_API float VELTRA_GetPlayPos(int32_t playHandle);

/** Moves a local file or remote playback to a position from 0 to 1. A playback stays where it is for 0 and
 * above 0.99. Its failures, and an unknown handle, set the last error as VELTRA_PlayBackControl does; one by
 * time is stopped and started anew, and ends when that start fails. */
VELTRA_API VELTRA_BOOL VELTRA_SetPlayPos(int32_t playHandle, float position);

/** Turns the sound on; false when it is on already or there is no sound device. */
VELTRA_API VELTRA_BOOL VELTRA_OpenSound(int32_t playHandle);

/** Turns the sound off; false when it is not on. */
VELTRA_API VELTRA_BOOL VELTRA_CloseSound(int32_t playHandle);

/** Writes the current picture to a file, a JPEG with the bundled player; false before the first picture.
 * A null name gives VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API VELTRA_BOOL VELTRA_LocalCatchPic(int32_t playHandle, const char* fileName);

/** Sets the function to call for information that travels with the pictures; null removes it. */
VELTRA_API VELTRA_BOOL VELTRA_SetInfoFrameCallBack(int32_t playHandle, VELTRA_InfoFrameCallback onInfo,
                                                   VELTRA_USER user);

/** Reads the colour settings; a null pointer gives VELTRA_ERROR_BAD_ARGUMENT. See VELTRA_LocalSetColor. */
VELTRA_API VELTRA_BOOL VELTRA_LocalGetColor(int32_t playHandle, uint32_t region, int32_t* brightness,
                                            int32_t* contrast, int32_t* saturation, int32_t* hue);

/** Adjusts the picture's colour. The bundled player knows region 0, the whole picture, and values from 0 to
 * 100, where 50 changes nothing. */
VELTRA_API VELTRA_BOOL VELTRA_LocalSetColor(int32_t playHandle, uint32_t region, int32_t brightness,
                                            int32_t contrast, int32_t saturation, int32_t hue);

#endif
