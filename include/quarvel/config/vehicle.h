/* Recorders that are mounted in vehicles. The codes and units of these records are the device's. */
#ifndef QUARVEL_CONFIG_VEHICLE_H
#define QUARVEL_CONFIG_VEHICLE_H

#include "quarvel/base.h"

/** One of a vehicle's signals, and the input that carries it. */
typedef struct VELTRA_CarStatusExchange {
  int32_t statusType;
  uint8_t exist;
  uint8_t enable;
  int32_t inputType;
  int32_t addr;
  int32_t sensorType;
} VELTRA_CarStatusExchange;
VELTRA_ASSERT_SIZE(VELTRA_CarStatusExchange, 20);

/** VELTRA_CMD_CAR_INPUT_EXCHANGE */
typedef struct VELTRA_CarInputExchangeConfig {
  VELTRA_CarStatusExchange inputs[16];
} VELTRA_CarInputExchangeConfig;
VELTRA_ASSERT_SIZE(VELTRA_CarInputExchangeConfig, 320);

/** VELTRA_CMD_CAR_DELAY_TIME */
typedef struct VELTRA_CarDelayTimeConfig {
  uint8_t startDelayEnable;
  uint8_t closeDelayEnable;
  int32_t timeStartDelay;
  int32_t timeCloseDelay;
} VELTRA_CarDelayTimeConfig;
VELTRA_ASSERT_SIZE(VELTRA_CarDelayTimeConfig, 12);

/** VELTRA_CMD_CAR_GPS_TIMING: setting the clock from GPS. */
typedef struct VELTRA_CarGPSTimingConfig {
  uint8_t enable;
  int32_t timeChange;
  int32_t updatePeriod;
} VELTRA_CarGPSTimingConfig;
VELTRA_ASSERT_SIZE(VELTRA_CarGPSTimingConfig, 12);

/** Running with the ignition. */
typedef struct VELTRA_CarSparkWork {
  int32_t bootDelayMinute;
  int32_t shutDelayMinute;
  uint8_t reserved[24];
} VELTRA_CarSparkWork;
VELTRA_ASSERT_SIZE(VELTRA_CarSparkWork, 32);

/** Running by the clock. */
typedef struct VELTRA_CarTimingWork {
  VELTRA_TimeSection workSection1;
  VELTRA_TimeSection workSection2;
  uint8_t reserved[80];
} VELTRA_CarTimingWork;
VELTRA_ASSERT_SIZE(VELTRA_CarTimingWork, 136);

/** VELTRA_CMD_CAR_BOOT_TYPE */
typedef struct VELTRA_CarBootTypeConfig {
  int32_t bootType;
  VELTRA_CarSparkWork sparkWork;
  VELTRA_CarTimingWork timingWork;
} VELTRA_CarBootTypeConfig;
VELTRA_ASSERT_SIZE(VELTRA_CarBootTypeConfig, 172);

#endif
