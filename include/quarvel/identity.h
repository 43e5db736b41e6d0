/* What a device is and where it stands. */
#ifndef QUARVEL_IDENTITY_H
#define QUARVEL_IDENTITY_H

#include "quarvel/base.h"

/** The kind of a device. One that does not say reads as VELTRA_DEVICE_IVR. */
enum VELTRA_DeviceType {
  VELTRA_DEVICE_DVR = 0,
  VELTRA_DEVICE_NVS = 1,
  VELTRA_DEVICE_IPC = 2,
  VELTRA_DEVICE_HVR = 3,
  VELTRA_DEVICE_IVR = 4,
  VELTRA_DEVICE_MVR = 5
};

/** The configuration "Ability.SerialNo". */
typedef struct VELTRA_SerialNoConfig {
  char serialNo[128];
  char productType[128];
} VELTRA_SerialNoConfig;
VELTRA_ASSERT_SIZE(VELTRA_SerialNoConfig, 256);

/** The configuration "Car.CarPlate". */
typedef struct VELTRA_CarPlateConfig {
  char plateName[24]; /**< in the local code page */
} VELTRA_CarPlateConfig;
VELTRA_ASSERT_SIZE(VELTRA_CarPlateConfig, 24);

/** The configuration "System.TimeZone". */
typedef struct VELTRA_TimeZone {
  int32_t timeMin;
  int32_t firstUserTimeZone;
} VELTRA_TimeZone;
VELTRA_ASSERT_SIZE(VELTRA_TimeZone, 8);

/** The state of a device's link to the cloud. */
enum VELTRA_NatStatus {
  VELTRA_NAT_STATUS_DISABLED = 0,
  VELTRA_NAT_STATUS_PROBING = 1,
  VELTRA_NAT_STATUS_CONNECTING = 2,
  VELTRA_NAT_STATUS_CONNECTED = 3
};

/** The configuration "Status.NatInfo". */
typedef struct VELTRA_NatInfo {
  int32_t natStatus; /**< enum VELTRA_NatStatus */
  char infoCode[256];
} VELTRA_NatInfo;
VELTRA_ASSERT_SIZE(VELTRA_NatInfo, 260);

#endif
