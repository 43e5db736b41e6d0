/* Pan, tilt and zoom. */
#ifndef QUARVEL_PTZ_H
#define QUARVEL_PTZ_H

#include "quarvel/base.h"

/** What a camera head is told to do. */
enum VELTRA_PTZCommand {
  VELTRA_PTZ_DIRECTION_UP = 0,
  VELTRA_PTZ_DIRECTION_DOWN = 1,
  VELTRA_PTZ_DIRECTION_LEFT = 2,
  VELTRA_PTZ_DIRECTION_RIGHT = 3,
  VELTRA_PTZ_DIRECTION_LEFT_UP = 4,
  VELTRA_PTZ_DIRECTION_LEFT_DOWN = 5,
  VELTRA_PTZ_DIRECTION_RIGHT_UP = 6,
  VELTRA_PTZ_DIRECTION_RIGHT_DOWN = 7,
  VELTRA_PTZ_ZOOM_WIDE = 8,
  VELTRA_PTZ_ZOOM_TELE = 9,
  VELTRA_PTZ_FOCUS_FAR = 10,
  VELTRA_PTZ_FOCUS_NEAR = 11,
  VELTRA_PTZ_IRIS_LARGE = 12,
  VELTRA_PTZ_IRIS_SMALL = 13,
  VELTRA_PTZ_ALARM = 14,
  VELTRA_PTZ_LIGHT_ON = 15,
  VELTRA_PTZ_LIGHT_OFF = 16,
  VELTRA_PTZ_SET_PRESET = 17,
  VELTRA_PTZ_CLEAR_PRESET = 18,
  VELTRA_PTZ_GOTO_PRESET = 19,
  VELTRA_PTZ_AUTO_PAN_ON = 20,
  VELTRA_PTZ_AUTO_PAN_OFF = 21,
  VELTRA_PTZ_SET_LIMIT_LEFT = 22,
  VELTRA_PTZ_SET_LIMIT_RIGHT = 23,
  VELTRA_PTZ_AUTO_SCAN_ON = 24,
  VELTRA_PTZ_AUTO_SCAN_OFF = 25,
  VELTRA_PTZ_ADD_TOUR = 26,
  VELTRA_PTZ_DELETE_TOUR = 27,
  VELTRA_PTZ_START_TOUR = 28,
  VELTRA_PTZ_STOP_TOUR = 29,
  VELTRA_PTZ_CLEAR_TOUR = 30,
  VELTRA_PTZ_POSITION = 31,
  VELTRA_PTZ_AUX = 32,
  VELTRA_PTZ_MENU = 33,
  VELTRA_PTZ_FLIP = 34,
  VELTRA_PTZ_RESET = 35,
  VELTRA_PTZ_PATTERN = 36
};

/** A part of the picture to aim at. */
typedef struct VELTRA_PTZArea {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} VELTRA_PTZArea;
VELTRA_ASSERT_SIZE(VELTRA_PTZArea, 16);

/** Sends a VELTRA_PTZCommand without waiting for an answer. The commands below VELTRA_PTZ_ALARM are
 * movements: one is sent again every 300 ms until a movement is given with `stop`, another takes its place on
 * that channel, or the session ends. What the values mean depends on the command:
 *
 *   a movement                  speed
 *   set, clear, go to a preset  preset
 *   add to, delete from a tour  tour, preset, speed
 *   start, stop, clear a tour   tour
 *   position                    left, top, right
 *   aux                         0 on or 1 off, number of the switch
 *   menu                        0 enter, 1 leave, 2 OK, 3 cancel, 4 up, 5 down, 6 left, 7 right
 *
 * Fails with VELTRA_ERROR_OPEN_CHANNEL when the command cannot be sent. A stop while nothing moves is sent
 * all the same, and fails with VELTRA_ERROR_INVALID_HANDLE. */
VELTRA_API VELTRA_BOOL VELTRA_PTZControlEx(int32_t loginId, int32_t channel, uint32_t command,
                                           uint32_t value1, uint32_t value2, uint32_t value3,
                                           VELTRA_BOOL stop);

/** VELTRA_PTZControlEx with `speed` as its only value. */
VELTRA_API VELTRA_BOOL VELTRA_PTZControl(int32_t loginId, int32_t channel, uint32_t command, VELTRA_BOOL stop,
                                         int32_t speed);

/** Aims the camera at an area. Fails with VELTRA_ERROR_BAD_ARGUMENT for a null area or a channel outside 0 to
 * 64, with VELTRA_ERROR_OPEN_CHANNEL when the command cannot be sent. */
VELTRA_API VELTRA_BOOL VELTRA_PTZPostion(int32_t loginId, int32_t channel, const VELTRA_PTZArea* area);

#endif
