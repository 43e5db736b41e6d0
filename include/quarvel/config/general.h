/* General settings, locale, automatic maintenance, channel titles and the password-reset questions. */
#ifndef QUARVEL_CONFIG_GENERAL_H
#define QUARVEL_CONFIG_GENERAL_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** The language of a device's own screen. */
enum VELTRA_Language {
  VELTRA_LANGUAGE_ENGLISH = 0,
  VELTRA_LANGUAGE_SIMPLIFIED_CHINESE = 1,
  VELTRA_LANGUAGE_TRADITIONAL_CHINESE = 2,
  VELTRA_LANGUAGE_ITALIAN = 3,
  VELTRA_LANGUAGE_SPANISH = 4,
  VELTRA_LANGUAGE_JAPANESE = 5,
  VELTRA_LANGUAGE_RUSSIAN = 6,
  VELTRA_LANGUAGE_FRENCH = 7,
  VELTRA_LANGUAGE_GERMAN = 8,
  VELTRA_LANGUAGE_PORTUGUESE = 9,
  VELTRA_LANGUAGE_TURKISH = 10,
  VELTRA_LANGUAGE_POLISH = 11,
  VELTRA_LANGUAGE_ROMANIAN = 12,
  VELTRA_LANGUAGE_HUNGARIAN = 13,
  VELTRA_LANGUAGE_FINNISH = 14,
  VELTRA_LANGUAGE_ESTONIAN = 15,
  VELTRA_LANGUAGE_KOREAN = 16,
  VELTRA_LANGUAGE_FARSI = 17,
  VELTRA_LANGUAGE_DANISH = 18,
  VELTRA_LANGUAGE_THAI = 19,
  VELTRA_LANGUAGE_GREEK = 20,
  VELTRA_LANGUAGE_VIETNAMESE = 21,
  VELTRA_LANGUAGE_UKRAINIAN = 22,
  VELTRA_LANGUAGE_BRAZILIAN = 23,
  VELTRA_LANGUAGE_HEBREW = 24,
  VELTRA_LANGUAGE_INDONESIAN = 25,
  VELTRA_LANGUAGE_ARABIC = 26,
  VELTRA_LANGUAGE_SWEDISH = 27,
  VELTRA_LANGUAGE_CZECH = 28,
  VELTRA_LANGUAGE_BULGARIAN = 29,
  VELTRA_LANGUAGE_SLOVAK = 30,
  VELTRA_LANGUAGE_DUTCH = 31,
  VELTRA_LANGUAGE_SERBIAN = 32,
  VELTRA_LANGUAGE_CROATIAN = 33,
  VELTRA_LANGUAGE_AZERBAIJANI = 34
};

/** The general settings within VELTRA_CMD_GENERAL. */
typedef struct VELTRA_GeneralConfig {
  int32_t localNo;   /**< the device's number, as its remote control addresses it */
  int32_t overWrite; /**< when the disks are full: 0 stop recording, 1 overwrite */
  int8_t iranCalendar;
  int8_t fontSize;
  char extra[2];        /**< never exchanged with the device */
  char machineName[64]; /**< in UTF-8, as the device keeps it */
  int32_t videoOut;     /**< 0 automatic, 1 VGA, 2 TV */
  int32_t autoLogout;
} VELTRA_GeneralConfig;
VELTRA_ASSERT_SIZE(VELTRA_GeneralConfig, 84);

/** The start or the end of daylight-saving time. */
typedef struct VELTRA_DSTPoint {
  int32_t year;
  int32_t month;
  int32_t week;
  int32_t day;
  int32_t hour;
  int32_t minute;
} VELTRA_DSTPoint;
VELTRA_ASSERT_SIZE(VELTRA_DSTPoint, 24);

/** The regional settings within VELTRA_CMD_GENERAL. */
typedef struct VELTRA_LocationConfig {
  int32_t videoFormat;   /**< 0 PAL, 1 NTSC, 2 SECAM */
  int32_t language;      /**< enum VELTRA_Language */
  int32_t dateFormat;    /**< 0 YYMMDD, 1 MMDDYY, 2 DDMMYY */
  int32_t dateSeparator; /**< 0 '.', 1 '-', 2 '/' */
  int32_t timeFormat;    /**< 0 for 24 hours, 1 for 12 */
  int32_t dstRule;       /**< daylight-saving time: 0 off, 1 on */
  int32_t workDay;
  VELTRA_DSTPoint dstStart;
  VELTRA_DSTPoint dstEnd;
} VELTRA_LocationConfig;
VELTRA_ASSERT_SIZE(VELTRA_LocationConfig, 76);

/** VELTRA_CMD_GENERAL. A get is three requests and a set two; each is given the whole wait time. */
typedef struct VELTRA_GeneralTimeRecord {
  VELTRA_SystemTime time; /**< the device's clock; a set leaves the clock alone */
  VELTRA_GeneralConfig general;
  VELTRA_LocationConfig location;
} VELTRA_GeneralTimeRecord;
VELTRA_ASSERT_SIZE(VELTRA_GeneralTimeRecord, 192);

/** VELTRA_CMD_AUTO_MAINTAIN */
typedef struct VELTRA_AutoMaintainConfig {
  int32_t autoRebootDay; /**< 0 never, 1 every day, 2 Sunday to 8 Saturday */
  int32_t autoRebootHour;
  int32_t autoDeleteFilesDays;
} VELTRA_AutoMaintainConfig;
VELTRA_ASSERT_SIZE(VELTRA_AutoMaintainConfig, 12);

/** VELTRA_CMD_CHANNEL_TITLE. A get that the device refuses leaves "CAM01", "CAM02" ... here. */
typedef struct VELTRA_ChannelNameConfigAll {
  char names[VELTRA_MAX_CHANNELS][64];
} VELTRA_ChannelNameConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_ChannelNameConfigAll, 4096);

/** A security question, by its number, and the answer. */
typedef struct VELTRA_PasswordQuestion {
  int32_t questionIndex;
  char questionAnswer[256];
} VELTRA_PasswordQuestion;
VELTRA_ASSERT_SIZE(VELTRA_PasswordQuestion, 260);

/** VELTRA_CMD_PASSWORD_SAFETY */
typedef struct VELTRA_PasswordSafety {
  uint8_t tipPageHide;
  VELTRA_PasswordQuestion questions[4]; /**< only the first two are exchanged */
  char reserved[20];
} VELTRA_PasswordSafety;
VELTRA_ASSERT_SIZE(VELTRA_PasswordSafety, 1064);

#endif
