/* How a device encodes its channels. Bit rates, sample rates and volumes are in the device's units. */
#ifndef QUARVEL_CONFIG_ENCODING_H
#define QUARVEL_CONFIG_ENCODING_H

#include "quarvel/base.h"
#include "quarvel/talk.h"

/** How video is coded. */
enum VELTRA_Compression {
  VELTRA_COMPRESSION_MPEG4 = 0,
  VELTRA_COMPRESSION_MPEG2 = 2,
  VELTRA_COMPRESSION_MPEG1 = 3,
  VELTRA_COMPRESSION_H263 = 4,
  VELTRA_COMPRESSION_MJPG = 5,
  VELTRA_COMPRESSION_H264 = 7,
  VELTRA_COMPRESSION_H265 = 8
};

/** The size of the picture. */
enum VELTRA_Resolution {
  VELTRA_RESOLUTION_D1 = 0,
  VELTRA_RESOLUTION_HD1 = 1,
  VELTRA_RESOLUTION_BCIF = 2,
  VELTRA_RESOLUTION_CIF = 3,
  VELTRA_RESOLUTION_QCIF = 4,
  VELTRA_RESOLUTION_VGA = 5,
  VELTRA_RESOLUTION_QVGA = 6,
  VELTRA_RESOLUTION_SVCD = 7,
  VELTRA_RESOLUTION_QQVGA = 8,
  VELTRA_RESOLUTION_ND1 = 9,
  VELTRA_RESOLUTION_650TVL = 10,
  VELTRA_RESOLUTION_720P = 11,
  VELTRA_RESOLUTION_1_3M = 12,
  VELTRA_RESOLUTION_UXGA = 13,
  VELTRA_RESOLUTION_1080P = 14,
  VELTRA_RESOLUTION_WUXGA = 15,
  VELTRA_RESOLUTION_2_5M = 16,
  VELTRA_RESOLUTION_3M = 17,
  VELTRA_RESOLUTION_5M = 18,
  VELTRA_RESOLUTION_1080N = 19,
  VELTRA_RESOLUTION_4M = 20,
  VELTRA_RESOLUTION_6M = 21,
  VELTRA_RESOLUTION_8M = 22,
  VELTRA_RESOLUTION_12M = 23,
  VELTRA_RESOLUTION_4K = 24,
  VELTRA_RESOLUTION_720N = 25,
  VELTRA_RESOLUTION_WSVGA = 26,
  VELTRA_RESOLUTION_NHD = 27,
  VELTRA_RESOLUTION_3M_N = 28,
  VELTRA_RESOLUTION_4M_N = 29,
  VELTRA_RESOLUTION_5M_N = 30,
  VELTRA_RESOLUTION_4K_N = 31
};

/** How the bit rate is regulated. */
enum VELTRA_BitRateControl { VELTRA_BIT_RATE_CBR = 0, VELTRA_BIT_RATE_VBR = 1, VELTRA_BIT_RATE_MBR = 2 };

/** The format of one stream. */
typedef struct VELTRA_EncodeFormat {
  int32_t compression;    /**< enum VELTRA_Compression */
  int32_t resolution;     /**< enum VELTRA_Resolution */
  int32_t bitRateControl; /**< enum VELTRA_BitRateControl */
  int32_t quality;
  int32_t fps;
  int32_t bitRate;
  int32_t gop;
  int32_t audioBitRate;
  int32_t sampleRate;
  int32_t maxVolume;
  uint8_t videoEnable;
  uint8_t audioEnable;
} VELTRA_EncodeFormat;
VELTRA_ASSERT_SIZE(VELTRA_EncodeFormat, 44);

/** The slots of the all-channels arrays of VELTRA_CMD_COMBINE_ENCODE and VELTRA_CMD_COMBINE_ENCODE_MODE. */
#define VELTRA_COMBINED_ENCODERS 2

/** VELTRA_CMD_ENCODE, VELTRA_CMD_COMBINE_ENCODE */
typedef struct VELTRA_CONFIG_ENCODE {
  VELTRA_EncodeFormat mainFormat[3];
  VELTRA_EncodeFormat extraFormat[3];
  VELTRA_EncodeFormat snapFormat[3];
} VELTRA_CONFIG_ENCODE;
VELTRA_ASSERT_SIZE(VELTRA_CONFIG_ENCODE, 396);

/** VELTRA_CMD_SIMPLE_ENCODE. For all channels a get fills the slots of the video inputs; a set sends one for
 * each channel.
 *
 * VELTRA_CMD_DIGITAL_ENCODE always takes an array of VELTRA_MAX_CHANNELS, and as its size that of the array
 * plus the number of slots to exchange, which is at least 1. */
typedef struct VELTRA_CONFIG_ENCODE_SIMPLIIFY {
  VELTRA_EncodeFormat mainFormat;
  VELTRA_EncodeFormat extraFormat;
} VELTRA_CONFIG_ENCODE_SIMPLIIFY;
VELTRA_ASSERT_SIZE(VELTRA_CONFIG_ENCODE_SIMPLIIFY, 88);

/** What a combined stream is for. */
enum VELTRA_CombEncodeTransMode { VELTRA_COMBINE_MULTI_REPLAY = 1, VELTRA_COMBINE_NARROW_BAND = 2 };

/** VELTRA_CMD_COMBINE_ENCODE_MODE. One encoder's mode can be read alone, but not written. */
typedef struct VELTRA_CombEncodeMode {
  int32_t transMode; /**< enum VELTRA_CombEncodeTransMode */
} VELTRA_CombEncodeMode;
VELTRA_ASSERT_SIZE(VELTRA_CombEncodeMode, 4);

/** VELTRA_CMD_ENCODE_STATIC_PARAM, always as an array with one slot for each channel. */
typedef struct VELTRA_EncodeStaticParam {
  int32_t profile; /**< the device's own number */
  int32_t level;
  uint8_t reserved[16];
} VELTRA_EncodeStaticParam;
VELTRA_ASSERT_SIZE(VELTRA_EncodeStaticParam, 24);

/** The encoder's profile. */
enum VELTRA_EncodeProfile { VELTRA_PROFILE_BASELINE = 0, VELTRA_PROFILE_MAIN = 1, VELTRA_PROFILE_HIGH = 2 };

/** VELTRA_CMD_ENCODE_STATIC_PARAM_V2 */
typedef struct VELTRA_EncodeStaticParamV2 {
  int32_t profile; /**< enum VELTRA_EncodeProfile */
  uint8_t reserved[16];
} VELTRA_EncodeStaticParamV2;
VELTRA_ASSERT_SIZE(VELTRA_EncodeStaticParamV2, 20);

/** VELTRA_CMD_SMART_H264. For all channels a get fills the slots of the video inputs; a set sends one for
 * each channel. */
typedef struct VELTRA_SmartH264Param {
  uint8_t smartH264;
} VELTRA_SmartH264Param;
VELTRA_ASSERT_SIZE(VELTRA_SmartH264Param, 1);

/** VELTRA_CMD_ENCODE_ADD_BEEP */
typedef struct VELTRA_EncodeAddBeep {
  int32_t enable;
  uint8_t reserved[4];
} VELTRA_EncodeAddBeep;
VELTRA_ASSERT_SIZE(VELTRA_EncodeAddBeep, 8);

/** VELTRA_CMD_ABILITY_TALK_AUDIO_FORMAT. The slots beyond the device's formats have rates of 0. */
typedef struct VELTRA_AudioInFormatConfigAll {
  VELTRA_AudioInFormat formats[16];
} VELTRA_AudioInFormatConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_AudioInFormatConfigAll, 256);

#endif
