/* Korrin, the stream reader: cuts a device's media stream, however it was chopped, into frames.
 *
 * This is the interface that a replacement must offer. On Windows the functions have ordinals and no names.
 * A reader is used by one thread at a time; different readers are independent. */
#ifndef KORRIN_KORRIN_H
#define KORRIN_KORRIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum KORRIN_MediaKind { KORRIN_MEDIA_VIDEO = 1, KORRIN_MEDIA_AUDIO = 2, KORRIN_MEDIA_INFO = 3 };
enum KORRIN_VideoKind { KORRIN_VIDEO_KEY = 0, KORRIN_VIDEO_PREDICTED = 1, KORRIN_VIDEO_BIDIRECTIONAL = 2 };
enum KORRIN_Codec { KORRIN_CODEC_NONE = 0, KORRIN_CODEC_H264 = 1, KORRIN_CODEC_H265 = 2 };

typedef struct ReaderTime {
  uint32_t year;
  uint32_t month;
  uint32_t day;
  uint32_t hour;
  uint32_t minute;
  uint32_t second;
  uint32_t millisecond;
} ReaderTime;

typedef struct ReaderFrame {
  const uint8_t* data; /* the frame as it stood in the stream, with its start codes */
  uint64_t offset;     /* of its first byte, counted over everything fed */
  uint32_t length;
  uint32_t decodable; /* 0 for a picture whose key frame was missed, and for one behind a key frame that
                         refers to pictures before it where decoding starts afresh at that key frame */
  uint32_t mediaKind; /* enum KORRIN_MediaKind */
  uint32_t videoKind; /* enum KORRIN_VideoKind */
  uint32_t codec;     /* enum KORRIN_Codec of a picture; none for audio */
  ReaderTime time;    /* all 0 when the stream has given none */
  uint32_t rate;      /* pictures or samples per second; 0 when unknown */
  uint16_t width;
  uint16_t reserved1;
  uint16_t height;
  uint16_t reserved2;
  uint32_t number; /* counts the reader's frames from 0 */
} ReaderFrame;

typedef struct KORRIN_Reader KORRIN_Reader;

#if defined(_WIN32)
#define KORRIN_API
#else
#define KORRIN_API __attribute__((visibility("default")))
#endif

/** Ordinal 7. A new reader, or null without memory. The argument is 0. */
KORRIN_API KORRIN_Reader* KORRIN_Create(int32_t reserved);

/** Ordinal 1. */
KORRIN_API void KORRIN_Destroy(KORRIN_Reader* reader);

/** Ordinal 2. Appends bytes to the reader's input; 0 when they were dropped because too much is unread.
 * A length of 0 says that the stream ends here, which completes its last picture. */
KORRIN_API int32_t KORRIN_Feed(KORRIN_Reader* reader, const uint8_t* data, int32_t length);

/** Ordinal 4. The next complete frame, or null. It is valid until the next call on the same reader. */
KORRIN_API const ReaderFrame* KORRIN_NextFrame(KORRIN_Reader* reader);

#ifdef __cplusplus
}
#endif

#endif
