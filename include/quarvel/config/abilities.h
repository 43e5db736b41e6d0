/* What a device can do. Abilities are only read, unless they say otherwise; a success returns the caller's
 * own size. The bits of the masks are the device's own, and names are not converted. */
#ifndef QUARVEL_CONFIG_ABILITIES_H
#define QUARVEL_CONFIG_ABILITIES_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** The stream that an encoding ability is about. */
enum VELTRA_EncodeStreamType {
  VELTRA_ENCODE_STREAM_MAIN = 0,
  VELTRA_ENCODE_STREAM_SECOND = 1,
  VELTRA_ENCODE_STREAM_THIRD = 2,
  VELTRA_ENCODE_STREAM_FOURTH = 3,
  VELTRA_ENCODE_STREAM_JPEG = 4
};

/** What the encoder offers for one kind of stream. */
typedef struct VELTRA_EncodeInfo {
  uint8_t enable;
  uint8_t haveAudio;
  int32_t streamType; /**< enum VELTRA_EncodeStreamType */
  uint32_t compressionMask;
  uint32_t resolutionMask;
} VELTRA_EncodeInfo;
VELTRA_ASSERT_SIZE(VELTRA_EncodeInfo, 16);

/** VELTRA_CMD_ABILITY_ENCODE, which also takes a larger buffer. The video inputs' slots are filled. */
typedef struct VELTRA_EncodeCapability {
  int32_t maxEncodePower;
  int32_t channelMaxSetSync; /**< the channels that can be set at once */
  uint32_t channelEncodePower[VELTRA_MAX_CHANNELS];
  uint32_t mainImageSizes[VELTRA_MAX_CHANNELS];
  uint32_t extraImageSizes[VELTRA_MAX_CHANNELS];
  uint32_t compressions[VELTRA_MAX_CHANNELS]; /**< the same for every channel */
  uint32_t thirdImageSizes[VELTRA_MAX_CHANNELS];
  uint32_t fourthImageSizes[VELTRA_MAX_CHANNELS];
  VELTRA_EncodeInfo streams[5];
  VELTRA_EncodeInfo combinedStreams[5];
  int32_t maxBitrate;
  uint32_t extraImageSizesByMain[VELTRA_MAX_CHANNELS][32]; /**< for each size of the main stream */
} VELTRA_EncodeCapability;
VELTRA_ASSERT_SIZE(VELTRA_EncodeCapability, 9900);

/** The limits for the main and the second stream. */
typedef struct VELTRA_BitRateRange {
  int32_t mainMin;
  int32_t mainMax;
  int32_t subMin;
  int32_t subMax;
} VELTRA_BitRateRange;
VELTRA_ASSERT_SIZE(VELTRA_BitRateRange, 16);

/** VELTRA_CMD_DIGITAL_ABILITY: the device behind one digital channel; read and written. */
typedef struct VELTRA_DigitDevInfo {
  uint8_t enable;
  int32_t captureCount; /**< the channels of `ability`, which does not travel without any */
  int32_t audioCount;
  int32_t videoFormat;
  /** A set sends 0 for the compressions and for the sizes of the third and fourth streams. */
  VELTRA_EncodeCapability ability;
  VELTRA_BitRateRange iFrameRange;
} VELTRA_DigitDevInfo;
VELTRA_ASSERT_SIZE(VELTRA_DigitDevInfo, 9932);

/** VELTRA_CMD_ABILITY_BLIND, which also takes a larger buffer. */
typedef struct VELTRA_BlindDetectFunction {
  int32_t coverCount;
} VELTRA_BlindDetectFunction;
VELTRA_ASSERT_SIZE(VELTRA_BlindDetectFunction, 4);

/** VELTRA_CMD_ABILITY_MOTION_AREA, for one channel or the device; it also takes a larger buffer. */
typedef struct VELTRA_MotionDetectFunction {
  int32_t gridRows;
  int32_t gridColumns;
} VELTRA_MotionDetectFunction;
VELTRA_ASSERT_SIZE(VELTRA_MotionDetectFunction, 8);

/** VELTRA_CMD_ABILITY_DDNS_SERVICE, which also takes a larger buffer. */
typedef struct VELTRA_DDNSServiceFunction {
  int32_t count;
  char names[5][64];
} VELTRA_DDNSServiceFunction;
VELTRA_ASSERT_SIZE(VELTRA_DDNSServiceFunction, 324);

/** VELTRA_CMD_ABILITY_COMM_PROTOCOL; and VELTRA_CMD_ABILITY_UART_PROTOCOL, which firmware built before
 * 4 August 2011 does not support. */
typedef struct VELTRA_CommFunction {
  int32_t count;
  char names[100][32];
} VELTRA_CommFunction;
VELTRA_ASSERT_SIZE(VELTRA_CommFunction, 3204);

/** VELTRA_CMD_ABILITY_PTZ_PROTOCOL */
typedef VELTRA_CommFunction VELTRA_PTZProtocolFunction;

/** VELTRA_CMD_ABILITY_MULTI_LANGUAGE; VELTRA_CMD_LANGUAGE_LIST, which is also written; and
 * VELTRA_CMD_SET_LANGUAGE_LIST, which is only written. */
typedef struct VELTRA_MultiLangFunction {
  int32_t count;
  char names[128][64];
} VELTRA_MultiLangFunction;
VELTRA_ASSERT_SIZE(VELTRA_MultiLangFunction, 8196);

/** VELTRA_CMD_ABILITY_MULTI_VIDEO_STANDARD; and VELTRA_CMD_VIDEO_STANDARD_LIST, which is also written. */
typedef struct VELTRA_MultVstdFunction {
  int32_t count;
  char names[3][64];
} VELTRA_MultVstdFunction;
VELTRA_ASSERT_SIZE(VELTRA_MultVstdFunction, 196);

/** VELTRA_CMD_ABILITY_VGA_RESOLUTION */
typedef struct VELTRA_VGAResolutionList {
  int32_t count;
  char names[32][10];
} VELTRA_VGAResolutionList;
VELTRA_ASSERT_SIZE(VELTRA_VGAResolutionList, 324);

/** A list of protocol names. */
typedef struct VELTRA_KeyboardProtocols {
  int32_t count;
  char names[32][32];
} VELTRA_KeyboardProtocols;
VELTRA_ASSERT_SIZE(VELTRA_KeyboardProtocols, 1028);

/** VELTRA_CMD_ABILITY_NET_KEYBOARD */
typedef struct VELTRA_VNetKeyboardAbility {
  VELTRA_KeyboardProtocols transport;
  VELTRA_KeyboardProtocols parser;
} VELTRA_VNetKeyboardAbility;
VELTRA_ASSERT_SIZE(VELTRA_VNetKeyboardAbility, 2056);

/** VELTRA_CMD_ABILITY_NET_ORDER */
typedef struct VELTRA_NetOrderFunction {
  uint8_t supported;
} VELTRA_NetOrderFunction;
VELTRA_ASSERT_SIZE(VELTRA_NetOrderFunction, 1);

/** VELTRA_CMD_ABILITY_CAR_STATUS_NUM */
typedef struct VELTRA_CarStatusNum {
  int32_t count;
} VELTRA_CarStatusNum;
VELTRA_ASSERT_SIZE(VELTRA_CarStatusNum, 4);

/** VELTRA_CMD_ABILITY_ENCODE_STATIC_PARAM */
typedef struct VELTRA_EncStaticParamAbility {
  uint32_t mask;
} VELTRA_EncStaticParamAbility;
VELTRA_ASSERT_SIZE(VELTRA_EncStaticParamAbility, 4);

/** VELTRA_CMD_ABILITY_PTZ_CONTROL */
typedef struct VELTRA_PTZControlAbility {
  uint32_t positioning;
} VELTRA_PTZControlAbility;
VELTRA_ASSERT_SIZE(VELTRA_PTZControlAbility, 4);

/** VELTRA_CMD_ABILITY_DECODE_DELAY */
typedef struct VELTRA_DecodeDeleyTimePrame {
  uint32_t delays[7];
} VELTRA_DecodeDeleyTimePrame;
VELTRA_ASSERT_SIZE(VELTRA_DecodeDeleyTimePrame, 28);

/** VELTRA_CMD_ABILITY_ONVIF_SUB_PROTOCOL, VELTRA_CMD_ABILITY_MAX_PRE_RECORD, VELTRA_CMD_ABILITY_EXT_RECORD;
 * and VELTRA_CMD_PLATFORM_PMS_NUM, which is also written. */
typedef struct VELTRA_AbilityMask {
  uint32_t value;
} VELTRA_AbilityMask;
VELTRA_ASSERT_SIZE(VELTRA_AbilityMask, 4);

/** The largest side whose square fits into the bits of VELTRA_DimenCode. */
#define VELTRA_MAX_DIMEN_CODE_SIZE 177

/** A square two-dimensional code. */
typedef struct VELTRA_DimenCode {
  int32_t size;          /**< the modules on a side */
  uint8_t modules[3920]; /**< module i is bit i % 8 of byte i / 8 */
} VELTRA_DimenCode;
VELTRA_ASSERT_SIZE(VELTRA_DimenCode, 3924);

/** VELTRA_CMD_ABILITY_DIMEN_CODE */
typedef struct VELTRA_DimenCodeAll {
  VELTRA_DimenCode serialNumber;
  VELTRA_DimenCode iosApp;
  VELTRA_DimenCode androidApp;
  VELTRA_DimenCode other;
} VELTRA_DimenCodeAll;
VELTRA_ASSERT_SIZE(VELTRA_DimenCodeAll, 15696);

/** VELTRA_CMD_ABILITY_AHD_ENCODE_L */
typedef struct VELTRA_AHDEncodeLMask {
  uint8_t channels[VELTRA_MAX_FLAGS];
} VELTRA_AHDEncodeLMask;
VELTRA_ASSERT_SIZE(VELTRA_AHDEncodeLMask, 128);

/** VELTRA_CMD_ABILITY_QUESTIONS: the questions for resetting a password. They are in the local code page
 * where the system's locale id is even, and in UTF-8 elsewhere. */
typedef struct VELTRA_QuestionList {
  int32_t count;
  char questions[7][256];
} VELTRA_QuestionList;
VELTRA_ASSERT_SIZE(VELTRA_QuestionList, 1796);

#endif
