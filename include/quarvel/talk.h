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

/** The only `flag` that a VELTRA_TalkCallback gets. */
enum { VELTRA_TALK_FROM_DEVICE = 1 };

/** The device's audio as it was sent, lent for the call. It runs on the delivery thread, under the rules of a
 * live view's data callbacks, and may come before the start has returned. */
typedef void (*VELTRA_TalkCallback)(int32_t talkHandle, const uint8_t* data, int32_t length, int32_t flag,
                                    VELTRA_USER user);

/** Sets the format that later talks of the session offer; at first it is G.711 A-law, 8000 samples of 8 bits.
 * Fails with VELTRA_ERROR_BAD_ARGUMENT for a null format. */
VELTRA_API VELTRA_BOOL VELTRA_SetTalkMode(int32_t loginId, const VELTRA_AudioInFormat* format);

/** Starts a talk whose audio the application plays and supplies; `callback` may be null. Returns the talk
 * handle, or 0: with the last error unchanged when the session talks already, else with
 * VELTRA_ERROR_OPEN_CHANNEL, VELTRA_ERROR_TIMEOUT (after 5 s) or the device's refusal. */
VELTRA_API int32_t VELTRA_StartVoiceCom_MR(int32_t loginId, VELTRA_TalkCallback callback, VELTRA_USER user);

/** Starts a talk through this machine's microphone and loudspeaker. Fails as VELTRA_StartVoiceCom_MR does,
 * with VELTRA_ERROR_CHANNEL_IN_USE while another such talk runs, and with VELTRA_ERROR_PLAYER. */
VELTRA_API int32_t VELTRA_StartLocalVoiceCom(int32_t loginId);

/** Sends audio to the device as it is. Fails with VELTRA_ERROR_GENERAL for an unknown handle or no data, with
 * VELTRA_ERROR_CHANNEL_SEND when it cannot be sent. */
VELTRA_API VELTRA_BOOL VELTRA_VoiceComSendData(int32_t talkHandle, const void* data, int32_t length);

/** Ends a talk. It waits for a callback that runs on another thread, and none comes after it. Fails with
 * VELTRA_ERROR_GENERAL for an unknown handle; with VELTRA_ERROR_PLAYER the talk has ended all the same. */
VELTRA_API VELTRA_BOOL VELTRA_StopVoiceCom(int32_t talkHandle);

#endif
