/* Records that are only ever sent. */
#ifndef QUARVEL_CONFIG_OPERATIONS_H
#define QUARVEL_CONFIG_OPERATIONS_H

#include "quarvel/base.h"

/** VELTRA_CMD_LOGO_SETTING */
typedef struct VELTRA_EnableParam {
  int32_t enable;
  uint8_t reserved[32];
} VELTRA_EnableParam;
VELTRA_ASSERT_SIZE(VELTRA_EnableParam, 36);

/** VELTRA_CMD_BITMAP: a picture of one bit for each pixel, for the channel that the set names. */
typedef struct VELTRA_Bitmap {
  int32_t width;
  int32_t height;
  uint8_t bits[36864];
} VELTRA_Bitmap;
VELTRA_ASSERT_SIZE(VELTRA_Bitmap, 36872);

/** VELTRA_CMD_CLOUD_ACCOUNT. `acme` may have any length: it ends at its terminator or at the size given. */
typedef struct VELTRA_CloudAccount {
  char command[64];
  char type[12];
  char asid[128];
  char userName[64];
  char password[64];
  char acme[128];
} VELTRA_CloudAccount;
VELTRA_ASSERT_SIZE(VELTRA_CloudAccount, 460);

#endif
