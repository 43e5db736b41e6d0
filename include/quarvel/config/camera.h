/* A camera's sensor, lens and motors. Modes and levels are the device's own codes. */
#ifndef QUARVEL_CONFIG_CAMERA_H
#define QUARVEL_CONFIG_CAMERA_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** A camera's exposure. */
typedef struct VELTRA_ExposureParam {
  int32_t level;
  uint32_t leastTime;
  uint32_t mostTime;
} VELTRA_ExposureParam;
VELTRA_ASSERT_SIZE(VELTRA_ExposureParam, 12);

/** A level and its switch: of the gain, or of the wide dynamic range. */
typedef struct VELTRA_GainParam {
  int32_t gain;
  int32_t autoGain;
} VELTRA_GainParam;
VELTRA_ASSERT_SIZE(VELTRA_GainParam, 8);

/** VELTRA_CMD_CAMERA_PARAM, for one channel. The size that a get of one returns leaves out `reserved`. */
typedef struct VELTRA_CameraParam {
  uint32_t whiteBalance;
  uint32_t dayNightColor;
  int32_t elecLevel;
  uint32_t apertureMode;
  uint32_t backLightMode;
  VELTRA_ExposureParam exposure;
  VELTRA_GainParam gain;
  uint32_t pictureFlip;
  uint32_t pictureMirror;
  uint32_t rejectFlicker;
  uint32_t slowShutter;
  int32_t irCutMode;
  int32_t dayNightThreshold;
  int32_t exposureSensitivity;
  int32_t dayNoiseFilterLevel;
  int32_t nightNoiseFilterLevel;
  int32_t irCutSwap;
  uint8_t reserved[4];
} VELTRA_CameraParam;
VELTRA_ASSERT_SIZE(VELTRA_CameraParam, 84);

/** The style of a camera's picture. */
enum VELTRA_CameraStyle {
  VELTRA_CAMERA_STYLE_DEFAULT = 0,
  VELTRA_CAMERA_STYLE_1 = 1,
  VELTRA_CAMERA_STYLE_2 = 2
};

/** VELTRA_CMD_CAMERA_PARAM_EX, for one channel. */
typedef struct VELTRA_CameraParamEx {
  VELTRA_GainParam wideDynamicRange;
  int32_t style; /**< enum VELTRA_CameraStyle */
  uint32_t exposureTime;
  int32_t imageStabilisation;
  int32_t distortionCorrection;
  int32_t exposureMetering;
  int32_t lowLuxMode;
  int32_t corridorMode;
  int32_t lightRestrainLevel;
  uint8_t reserved[224];
} VELTRA_CameraParamEx;
VELTRA_ASSERT_SIZE(VELTRA_CameraParamEx, 264);

/** VELTRA_CMD_ABILITY_CAMERA */
typedef struct VELTRA_CameraAbility {
  int32_t speedCount;
  uint32_t speeds[16];
  int32_t status;
  int32_t elecLevel;
  int32_t luminance;
  char version[64];
  int8_t isFishLens;
  uint8_t reserved[31];
} VELTRA_CameraAbility;
VELTRA_ASSERT_SIZE(VELTRA_CameraAbility, 176);

/** VELTRA_CMD_FISH_EYE */
typedef struct VELTRA_FishEyeParam {
  int32_t appType;
  int32_t scene;
  int32_t duty;
  int8_t workMode;
  uint8_t padding[3];
  VELTRA_FishEyeTimeSection lightOn;
  uint8_t reserved[42];
} VELTRA_FishEyeParam;
VELTRA_ASSERT_SIZE(VELTRA_FishEyeParam, 64);

/** VELTRA_CMD_CAMERA_CLEAR_FOG, for one channel. A get of all channels fills those of the video inputs. */
typedef struct VELTRA_CameraClearFog {
  uint8_t enable;
  int32_t level;
  uint8_t reserved[4];
} VELTRA_CameraClearFog;
VELTRA_ASSERT_SIZE(VELTRA_CameraClearFog, 12);

/** VELTRA_CMD_CAMERA_MOTOR: which movements are reversed. */
typedef struct VELTRA_CameraMotorCtrl {
  uint8_t upDownReversed;
  uint8_t leftRightReversed;
  uint8_t upDownResetReversed;
  uint8_t leftRightResetReversed;
  uint8_t reserved[32];
} VELTRA_CameraMotorCtrl;
VELTRA_ASSERT_SIZE(VELTRA_CameraMotorCtrl, 36);

/** VELTRA_CMD_FISH_EYE_CENTER */
typedef struct VELTRA_tagPoint {
  int32_t x;
  int32_t y;
} VELTRA_tagPoint;
VELTRA_ASSERT_SIZE(VELTRA_tagPoint, 8);

/** VELTRA_CMD_FISH_LENS_PARAM, for one channel. A get of all channels fills those of the video inputs. */
typedef struct VELTRA_FishLensParam {
  int8_t version;
  int8_t lensType;
  int16_t centerOffsetX;
  int16_t centerOffsetY;
  int16_t radius;
  int16_t imageWidth;
  int16_t imageHeight;
  int8_t viewAngle;
  int8_t viewMode;
  int16_t zoom;
  uint8_t reserved[8];
} VELTRA_FishLensParam;
VELTRA_ASSERT_SIZE(VELTRA_FishLensParam, 24);

/** VELTRA_CMD_CAMERA_SPECIAL_NIGHT */
typedef struct VELTRA_CameraSpecialNightCtrl {
  uint8_t enable;
} VELTRA_CameraSpecialNightCtrl;
VELTRA_ASSERT_SIZE(VELTRA_CameraSpecialNightCtrl, 1);

#endif
