/* The weekly schedule and the event handler that alarm, detection and recording records share. */
#ifndef QUARVEL_CONFIG_EVENT_HANDLER_H
#define QUARVEL_CONFIG_EVENT_HANDLER_H

#include "quarvel/base.h"

/** The slots of an all-channels array. */
#define VELTRA_MAX_CHANNELS 64
/** The bytes of a flag array: one for each channel or output, 0 for off and anything else for on. */
#define VELTRA_MAX_FLAGS 128
/** A schedule has this many days, each of this many spans. */
#define VELTRA_WEEK_DAYS 7
#define VELTRA_DAY_SECTIONS 6

/** What an event has a camera head do. */
enum VELTRA_PtzLinkKind {
  VELTRA_PTZ_LINK_NONE = 0,
  VELTRA_PTZ_LINK_PRESET = 1,
  VELTRA_PTZ_LINK_TOUR = 2,
  VELTRA_PTZ_LINK_PATTERN = 3
};

/** What one channel's PTZ head does on an event. */
typedef struct VELTRA_PtzLink {
  int32_t kind;  /**< enum VELTRA_PtzLinkKind */
  int32_t value; /**< the number of the preset, tour or pattern */
} VELTRA_PtzLink;
VELTRA_ASSERT_SIZE(VELTRA_PtzLink, 8);

/** What a device does when an event occurs, and when in the week it does so. */
typedef struct VELTRA_AppEventHandler {
  uint8_t record[VELTRA_MAX_FLAGS]; /**< the channels to record */
  int32_t recordLatch;
  uint8_t tour[VELTRA_MAX_FLAGS];     /**< the channels to show in a tour */
  uint8_t snapShot[VELTRA_MAX_FLAGS]; /**< the channels to take a picture of */
  uint8_t alarmOut[VELTRA_MAX_FLAGS]; /**< the alarm outputs to drive */
  uint8_t matrix[VELTRA_MAX_FLAGS];
  int32_t eventLatch;
  int32_t alarmOutLatch;
  VELTRA_PtzLink ptzLink[VELTRA_MAX_CHANNELS];
  VELTRA_TimeSection timeSection[VELTRA_WEEK_DAYS][VELTRA_DAY_SECTIONS];
  uint8_t recordEnable;
  uint8_t tourEnable;
  uint8_t snapEnable;
  uint8_t alarmOutEnable;
  uint8_t ptzEnable;
  uint8_t tipEnable;
  uint8_t mailEnable;
  uint8_t messageEnable;
  uint8_t beepEnable;
  uint8_t voiceEnable;
  uint8_t ftpEnable;
  uint8_t matrixEnable;
  uint8_t logEnable;
  uint8_t msgToNetEnable;
  uint8_t showInfo;
  uint8_t showInfoMask[VELTRA_MAX_FLAGS];
  char alarmInfo[64];
  uint8_t shortMsgEnable;
  uint8_t multimediaMsgEnable;
} VELTRA_AppEventHandler;
VELTRA_ASSERT_SIZE(VELTRA_AppEventHandler, 2552);

/** The hours in which a fish-eye camera's light is on. */
typedef struct VELTRA_FishEyeTimeSection {
  int8_t enable;
  int8_t startHour;
  int8_t startMinute;
  int8_t reserved;
  int8_t endHour;
  int8_t endMinute;
} VELTRA_FishEyeTimeSection;
VELTRA_ASSERT_SIZE(VELTRA_FishEyeTimeSection, 6);

#endif
