/* Where a device keeps its recordings. */
#ifndef QUARVEL_CONFIG_STORAGE_H
#define QUARVEL_CONFIG_STORAGE_H

#include "quarvel/base.h"

/** VELTRA_CMD_STORAGE_POSITION: the media that are recorded to. */
typedef struct VELTRA_StoragePositionConfig {
  uint8_t sata;
  uint8_t usb;
  uint8_t sd;
  uint8_t dvd;
} VELTRA_StoragePositionConfig;
VELTRA_ASSERT_SIZE(VELTRA_StoragePositionConfig, 4);

/** One mount of network storage. Its texts are not converted. */
typedef struct VELTRA_NASInfo {
  char mountSource[256];
  char fileSystemType[8];
  char mountPoint[64];
  char userName[32];
  char password[32];
  uint32_t directoryType;
} VELTRA_NASInfo;
VELTRA_ASSERT_SIZE(VELTRA_NASInfo, 396);

/** VELTRA_CMD_NAS. All mounts travel, whatever the count. */
typedef struct VELTRA_NAS_LIST {
  uint32_t count;
  VELTRA_NASInfo mounts[8];
} VELTRA_NAS_LIST;
VELTRA_ASSERT_SIZE(VELTRA_NAS_LIST, 3172);

#endif
