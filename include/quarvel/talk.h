/* Two-way talk. */
#ifndef QUARVEL_TALK_H
#define QUARVEL_TALK_H

#include "quarvel/base.h"

/** How audio is coded. Any other value is sent as VELTRA_AUDIO_IMA_ADPCM_8K16BIT. */
enum VELTRA_AudioEncodeType {
  VELTRA_AUDIO_G729_8KBIT = 1,
  VELTRA_AUDIO_G726_16KBIT = 2,
  VELTRA_AUDIO_G726_24KBIT = 3,
  VELTRA_AUDIO_G726_32KBIT = 4,
  VELTRA_AUDIO_G726_40KBIT = 5,
  VELTRA_AUDIO_PCM_8TO16BIT = 6,
  VELTRA_AUDIO_PCM_ALAW = 7,
  VELTRA_AUDIO_PCM_ULAW = 8,
  VELTRA_AUDIO_ADPCM8K16BIT = 9,
  VELTRA_AUDIO_ADPCM16K16BIT = 10,
  VELTRA_AUDIO_G711_ALAW = 11,
  VELTRA_AUDIO_MPEG2_LAYER1 = 12,
  VELTRA_AUDIO_AMR8K16BIT = 13,
  VELTRA_AUDIO_G711_ULAW = 14,
  VELTRA_AUDIO_IMA_ADPCM_8K16BIT = 15
};

/** The format of talk audio, or of an audio input. */
typedef struct VELTRA_AudioInFormat {
  int32_t bitRate;
  int32_t sampleRate;
  int32_t sampleBit;
  int32_t encodeType; /**< enum VELTRA_AudioEncodeType */
} VELTRA_AudioInFormat;
VELTRA_ASSERT_SIZE(VELTRA_AudioInFormat, 16);

#endif
