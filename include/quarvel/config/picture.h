/* What a device draws over a channel's picture, and the picture's colours. Positions and colour values are on
 * the device's scales. */
#ifndef QUARVEL_CONFIG_PICTURE_H
#define QUARVEL_CONFIG_PICTURE_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** An area over the picture: a cover, or the place of a text. */
typedef struct VELTRA_VideoWidget {
  uint32_t frontColor;
  uint32_t backColor;
  int32_t relativePos[4];
  uint8_t previewBlend; /**< shown on the device's own display */
  uint8_t encodeBlend;  /**< drawn into the encoded video */
} VELTRA_VideoWidget;
VELTRA_ASSERT_SIZE(VELTRA_VideoWidget, 28);

/** A channel's title. */
typedef struct VELTRA_ChannelTitle {
  char name[64]; /**< local code page */
  uint64_t serialNo;
} VELTRA_ChannelTitle;
VELTRA_ASSERT_SIZE(VELTRA_ChannelTitle, 72);

/** VELTRA_CMD_VIDEO_WIDGET: one channel's covers and titles. */
typedef struct VELTRA_CONFIG_VIDEOWIDGET {
  VELTRA_VideoWidget covers[8];
  VELTRA_VideoWidget channelTitleAttribute;
  VELTRA_VideoWidget timeTitleAttribute;
  VELTRA_ChannelTitle channelTitle;
  int32_t coversNum;
  uint8_t reserved[4];
} VELTRA_CONFIG_VIDEOWIDGET;
VELTRA_ASSERT_SIZE(VELTRA_CONFIG_VIDEOWIDGET, 360);

/** One channel's block of text. */
typedef struct VELTRA_OSDInfoWidget {
  VELTRA_VideoWidget widget;
  char info[12][64]; /**< the lines, in the local code page */
} VELTRA_OSDInfoWidget;
VELTRA_ASSERT_SIZE(VELTRA_OSDInfoWidget, 796);

/** VELTRA_CMD_OSD_INFO; and VELTRA_CMD_SET_OSD, which is only written. Both cover every channel. */
typedef struct VELTRA_OSDInfoConfigAll {
  VELTRA_OSDInfoWidget osdInfo[VELTRA_MAX_CHANNELS];
  uint8_t reserved[4];
} VELTRA_OSDInfoConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_OSDInfoConfigAll, 50948);

/** VELTRA_CMD_WATERMARK, always as an array with one slot for each channel. */
typedef struct VELTRA_WaterMarkConfig {
  uint8_t enable;
  char key[8];       /**< local code page; at most 8 bytes of UTF-8 are sent */
  char userData[16]; /**< local code page */
} VELTRA_WaterMarkConfig;
VELTRA_ASSERT_SIZE(VELTRA_WaterMarkConfig, 25);

/** One set of colour settings. */
typedef struct VELTRA_VideoColorParam {
  int32_t brightness;
  int32_t contrast;
  int32_t saturation;
  int32_t hue;
  int32_t gain;
  int32_t whitebalance;
  int32_t acutance;
} VELTRA_VideoColorParam;
VELTRA_ASSERT_SIZE(VELTRA_VideoColorParam, 28);

/** The colours for a part of the day. */
typedef struct VELTRA_VideoColorSection {
  VELTRA_TimeSection timeSection;
  VELTRA_VideoColorParam videoColorParam;
  int32_t enable;
} VELTRA_VideoColorSection;
VELTRA_ASSERT_SIZE(VELTRA_VideoColorSection, 60);

/** VELTRA_CMD_VIDEO_COLOR: one channel's colours. */
typedef struct VELTRA_CONFIG_VIDEOCOLOR {
  VELTRA_VideoColorSection sections[2];
} VELTRA_CONFIG_VIDEOCOLOR;
VELTRA_ASSERT_SIZE(VELTRA_CONFIG_VIDEOCOLOR, 120);

/** One set of colour tuning values. */
typedef struct VELTRA_VideoColorCustom {
  int32_t brightnessRef;
  int32_t contrastRef;
  int32_t contrastThRef;
  int32_t contrastSlopeRef;
  int32_t darkBlfRef;
  int32_t darkNfRef;
  int32_t darkEcPthRef;
  int32_t darkEcMthRef;
  int32_t darkDcRef;
  int32_t cbGain;
  int32_t crGain;
  uint8_t reserved[4];
} VELTRA_VideoColorCustom;
VELTRA_ASSERT_SIZE(VELTRA_VideoColorCustom, 48);

/** VELTRA_CMD_VIDEO_COLOR_CUSTOM */
typedef struct VELTRA_VIDEOCOLOR_PARAM_CUSTOM {
  VELTRA_VideoColorCustom videoColorCustom[3];
  int32_t saturation;
  int32_t gain;
  int32_t acutance;
  int32_t aeWight;
} VELTRA_VIDEOCOLOR_PARAM_CUSTOM;
VELTRA_ASSERT_SIZE(VELTRA_VIDEOCOLOR_PARAM_CUSTOM, 160);

#endif
