/* What live view, playback and download share: the application's window and the frames of a stream.
 *
 * Frames are cut by the stream reader, and windows are drawn by the player.
 * share/doc/Quarvel/stream-format.md, beside the include folder where the library is installed, says which
 * streams the bundled ones understand. */
#ifndef QUARVEL_STREAM_H
#define QUARVEL_STREAM_H

#include "quarvel/base.h"

/** A window to play into: an HWND on Windows, an X11 window id on Linux; 0 for none. */
typedef uintptr_t VELTRA_WINDOW;

/** Has the bundled player decode as for a window, so that pictures and recordings work, but show nothing. */
#define VELTRA_HIDDEN_WINDOW ((VELTRA_WINDOW)1)

/** What a frame holds. */
enum VELTRA_FrameType {
  VELTRA_FRAME_OTHER = 0,
  VELTRA_FRAME_KEY = 1,           /**< a picture that decodes by itself */
  VELTRA_FRAME_BIDIRECTIONAL = 2, /**< a picture that builds on earlier and later ones */
  VELTRA_FRAME_PREDICTED = 3,     /**< a picture that builds on earlier ones */
  VELTRA_FRAME_AUDIO = 10
};

/** One frame, as the stream reader cut it out. The record and its bytes live only during the callback. */
typedef struct VELTRA_StreamFrameInfo {
  int32_t packetType; /**< enum VELTRA_FrameType */
  const uint8_t* data;
  uint32_t length;
  uint32_t year; /**< the device's clock; all seven fields are 0 when the stream carries no time */
  uint32_t month;
  uint32_t day;
  uint32_t hour;
  uint32_t minute;
  uint32_t second;
  uint32_t millisecond;
  uint32_t unused;
  uint32_t number; /**< counts the frames that the reader has cut, from 0 */
  uint32_t rate;   /**< pictures or samples per second; 0 when the stream does not say */
  uint16_t width;
  uint16_t height;
  uint32_t reserved[6];
} VELTRA_StreamFrameInfo;
VELTRA_ASSERT_SIZE(VELTRA_StreamFrameInfo, 88);

#endif
