/* The presets and tours that a PTZ head knows. They are only read; quarvel/ptz.h changes them. Slots without
 * an entry are 0. */
#ifndef QUARVEL_CONFIG_PTZ_POSITIONS_H
#define QUARVEL_CONFIG_PTZ_POSITIONS_H

#include "quarvel/base.h"

/** VELTRA_CMD_PTZ_PRESET, for one channel. */
typedef struct VELTRA_PtzPresets {
  int32_t ids[256];
} VELTRA_PtzPresets;
VELTRA_ASSERT_SIZE(VELTRA_PtzPresets, 1024);

/** One stop of a tour. */
typedef struct VELTRA_PtzTourPoint {
  int32_t id;
  int32_t time;
} VELTRA_PtzTourPoint;
VELTRA_ASSERT_SIZE(VELTRA_PtzTourPoint, 8);

/** One tour and its stops. */
typedef struct VELTRA_PtzTour {
  int32_t id;
  VELTRA_PtzTourPoint points[20];
} VELTRA_PtzTour;
VELTRA_ASSERT_SIZE(VELTRA_PtzTour, 164);

/** VELTRA_CMD_PTZ_TOUR, for one channel. */
typedef struct VELTRA_PtzTours {
  VELTRA_PtzTour tours[20];
} VELTRA_PtzTours;
VELTRA_ASSERT_SIZE(VELTRA_PtzTours, 3280);

#endif
