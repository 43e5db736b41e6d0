/* What a device shows on its own screen and in its web pages, and under whose brand. */
#ifndef QUARVEL_CONFIG_USER_INTERFACE_H
#define QUARVEL_CONFIG_USER_INTERFACE_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** VELTRA_CMD_GUI_SET */
typedef struct VELTRA_GUISetConfig {
  int32_t windowAlpha;
  uint8_t timeTitleEnable;
  uint8_t channelTitleEnable;
  uint8_t alarmStateEnable;
  uint8_t recordStateEnable;
  uint8_t recordIconEnable;
  uint8_t videoLossIconEnable;
  uint8_t lockIconEnable;
  uint8_t motionIconEnable;
  uint8_t bitRateEnable;
  uint8_t remoteControlEnable;
  uint8_t deflicker;
} VELTRA_GUISetConfig;
VELTRA_ASSERT_SIZE(VELTRA_GUISetConfig, 16);

/** VELTRA_CMD_VIDEO_OUT */
typedef struct VELTRA_VideoOutConfig {
  int32_t height;
  int32_t width;
} VELTRA_VideoOutConfig;
VELTRA_ASSERT_SIZE(VELTRA_VideoOutConfig, 8);

/** VELTRA_CMD_ENCODE_CHANNEL_DISPLAY; only read. */
typedef struct VELTRA_EncodeChDisplayConfig {
  uint8_t channels[VELTRA_MAX_FLAGS];
} VELTRA_EncodeChDisplayConfig;
VELTRA_ASSERT_SIZE(VELTRA_EncodeChDisplayConfig, 128);

/** VELTRA_CMD_APP_DOWNLOAD_LINK; only read. Its texts are not converted. */
typedef struct VELTRA_AppDownloadLink {
  uint8_t iosEnable;
  uint8_t androidEnable;
  uint8_t serialNumberEnable;
  uint8_t otherEnable;
  char iosLink[128];
  char androidLink[128];
  char otherName[128];
  char otherLink[128];
} VELTRA_AppDownloadLink;
VELTRA_ASSERT_SIZE(VELTRA_AppDownloadLink, 516);

/** VELTRA_CMD_BROWSER_LANGUAGE */
typedef struct VELTRA_BrowserLanguageType {
  int32_t language;
} VELTRA_BrowserLanguageType;
VELTRA_ASSERT_SIZE(VELTRA_BrowserLanguageType, 4);

/** VELTRA_CMD_CUSTOM_OEM_INFO */
typedef struct VELTRA_CustomizeOEMInfo {
  uint32_t typeMask;
  uint32_t oemId;
  uint32_t product;
  uint32_t serial;
} VELTRA_CustomizeOEMInfo;
VELTRA_ASSERT_SIZE(VELTRA_CustomizeOEMInfo, 16);

#endif
