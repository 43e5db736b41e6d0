/* Pictures that a device takes. */
#ifndef QUARVEL_SNAPSHOT_H
#define QUARVEL_SNAPSHOT_H

#include "quarvel/base.h"

/** Asks for thumbnails of a channel's recordings. */
typedef struct VELTRA_NetBreviaryPic {
  int32_t channel;
  int32_t numJpg;
  VELTRA_SystemTime startTime;
  VELTRA_SystemTime endTime;
} VELTRA_NetBreviaryPic;
VELTRA_ASSERT_SIZE(VELTRA_NetBreviaryPic, 72);

#endif
