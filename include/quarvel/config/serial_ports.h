/* Serial ports, the PTZ heads on them, and what a head does when it is left alone. */
#ifndef QUARVEL_CONFIG_SERIAL_PORTS_H
#define QUARVEL_CONFIG_SERIAL_PORTS_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** The RS232 ports of a device, and its RS485 ports. */
#define VELTRA_SERIAL_PORTS 2

/** The parity of a serial line. */
enum VELTRA_Parity {
  VELTRA_PARITY_NONE = 0,
  VELTRA_PARITY_ODD = 1,
  VELTRA_PARITY_EVEN = 2,
  VELTRA_PARITY_MARK = 3,
  VELTRA_PARITY_SPACE = 4
};

/** The settings of a serial line. */
typedef struct VELTRA_CommAttribute {
  int32_t dataBits;
  int32_t stopBits;
  int32_t parity; /**< enum VELTRA_Parity */
  int32_t baudRate;
} VELTRA_CommAttribute;
VELTRA_ASSERT_SIZE(VELTRA_CommAttribute, 16);

/** VELTRA_CMD_COMM: one RS232 port, whose number is the channel. It can be read alone, but not written. */
typedef struct VELTRA_CommConfig {
  char protocolName[32];
  int32_t portNo;
  VELTRA_CommAttribute attribute;
} VELTRA_CommConfig;
VELTRA_ASSERT_SIZE(VELTRA_CommConfig, 52);

/** VELTRA_CMD_COMM for all channels. */
typedef struct VELTRA_CommConfigAll {
  VELTRA_CommConfig ports[VELTRA_SERIAL_PORTS];
} VELTRA_CommConfigAll;
VELTRA_ASSERT_SIZE(VELTRA_CommConfigAll, 104);

/** VELTRA_CMD_PTZ: one channel's PTZ head. VELTRA_CMD_RS485: one RS485 port; for all channels it too takes an
 * array of VELTRA_MAX_CHANNELS, of which only the first VELTRA_SERIAL_PORTS are used. */
typedef struct VELTRA_CONFIG_PTZ {
  char protocolName[32];
  int32_t deviceNo;
  int32_t numberInMatrixs;
  int32_t portNo;
  VELTRA_CommAttribute attribute;
} VELTRA_CONFIG_PTZ;
VELTRA_ASSERT_SIZE(VELTRA_CONFIG_PTZ, 60);

/** VELTRA_CMD_PTZ_CONTROL_MODE. For all channels a get fills the slots of the video inputs; a set sends one
 * for each channel. */
typedef struct VELTRA_PTZControlMode {
  int32_t ptzCtrlMode;
} VELTRA_PTZControlMode;
VELTRA_ASSERT_SIZE(VELTRA_PTZControlMode, 4);

/** VELTRA_CMD_IDLE_PTZ_STATE: what one channel's head does when nobody has moved it for a time.
 * For all channels a get fills the slots of the video inputs; a set sends one for each channel. */
typedef struct VELTRA_PtzIdleState {
  uint8_t enable;
  int32_t time;
  int32_t idleState;
  int32_t id;
} VELTRA_PtzIdleState;
VELTRA_ASSERT_SIZE(VELTRA_PtzIdleState, 16);

/** A movement along a stored path. */
typedef struct VELTRA_PtzLineState {
  uint8_t running;
  int32_t lineId;
} VELTRA_PtzLineState;
VELTRA_ASSERT_SIZE(VELTRA_PtzLineState, 8);

/** A stored position. */
typedef struct VELTRA_PtzPresetState {
  uint8_t enable;
  int32_t presetId;
} VELTRA_PtzPresetState;
VELTRA_ASSERT_SIZE(VELTRA_PtzPresetState, 8);

/** What one channel's head is to resume. */
typedef struct VELTRA_PtzState {
  VELTRA_PtzLineState tourState;
  VELTRA_PtzLineState patternState;
  VELTRA_PtzLineState scanState;
  VELTRA_PtzLineState panonState;
  VELTRA_PtzPresetState presetState;
  VELTRA_PtzPresetState poweroffState;
} VELTRA_PtzState;
VELTRA_ASSERT_SIZE(VELTRA_PtzState, 48);

/** VELTRA_CMD_RESUME_PTZ_STATE, which covers every channel. */
typedef struct VELTRA_ResumePtzState {
  uint8_t enable;
  VELTRA_PtzState ptzState[VELTRA_MAX_CHANNELS];
} VELTRA_ResumePtzState;
VELTRA_ASSERT_SIZE(VELTRA_ResumePtzState, 3076);

#endif
