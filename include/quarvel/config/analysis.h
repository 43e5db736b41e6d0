/* Video analysis: its rules, what a device can do, people counting, and what depends on analysis. Types,
 * modes, levels and directions are the device's own codes. */
#ifndef QUARVEL_CONFIG_ANALYSIS_H
#define QUARVEL_CONFIG_ANALYSIS_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** A point of the picture. */
typedef struct VELTRA_AnalyzePoint {
  int16_t x;
  int16_t y;
} VELTRA_AnalyzePoint;
VELTRA_ASSERT_SIZE(VELTRA_AnalyzePoint, 4);

/** A line between two points. */
typedef struct VELTRA_AnalyzeLine {
  VELTRA_AnalyzePoint start;
  VELTRA_AnalyzePoint end;
} VELTRA_AnalyzeLine;
VELTRA_ASSERT_SIZE(VELTRA_AnalyzeLine, 8);

/** A polygon. All its points travel, whatever the count. */
typedef struct VELTRA_AnalyzeRegion {
  int32_t pointCount;
  VELTRA_AnalyzePoint points[8];
} VELTRA_AnalyzeRegion;
VELTRA_ASSERT_SIZE(VELTRA_AnalyzeRegion, 36);

/* PEA: perimeters and trip wires. */

/** The limits of a perimeter rule. */
typedef struct VELTRA_PEAPerimeterLimitPara {
  int32_t minDistance;
  int32_t minTime;
  int32_t directionLimit;
  int32_t forbiddenDirection;
  VELTRA_AnalyzeRegion boundary;
} VELTRA_PEAPerimeterLimitPara;
VELTRA_ASSERT_SIZE(VELTRA_PEAPerimeterLimitPara, 52);

/** The rule for a perimeter. */
typedef struct VELTRA_PEAPerimeterRuleV2 {
  int32_t typeLimit;
  int32_t typeHuman;
  int32_t typeVehicle;
  int32_t mode;
  VELTRA_PEAPerimeterLimitPara limits;
} VELTRA_PEAPerimeterRuleV2;
VELTRA_ASSERT_SIZE(VELTRA_PEAPerimeterRuleV2, 68);

/** The limits of a trip-wire rule. */
typedef struct VELTRA_PEATripWireLimitPara {
  int32_t minDistance;
  int32_t minTime;
} VELTRA_PEATripWireLimitPara;
VELTRA_ASSERT_SIZE(VELTRA_PEATripWireLimitPara, 8);

/** One trip wire. */
typedef struct VELTRA_PEATripWireLine {
  int32_t valid;
  int32_t doubleDirection;
  int32_t forbiddenDirection;
  VELTRA_AnalyzeLine line;
} VELTRA_PEATripWireLine;
VELTRA_ASSERT_SIZE(VELTRA_PEATripWireLine, 20);

/** The rule for trip wires. */
typedef struct VELTRA_PEATripWireRuleV2 {
  int32_t typeLimit;
  int32_t typeHuman;
  int32_t typeVehicle;
  VELTRA_PEATripWireLine tripWires[8];
  VELTRA_PEATripWireLimitPara limits;
} VELTRA_PEATripWireRuleV2;
VELTRA_ASSERT_SIZE(VELTRA_PEATripWireRuleV2, 180);

/** The rules for a perimeter and for trip wires. */
typedef struct VELTRA_PEARuleV2 {
  int32_t showTrack;
  int32_t showRule;
  int32_t level;
  int32_t perimeterEnable;
  VELTRA_PEAPerimeterRuleV2 perimeterRule;
  int32_t tripWireEnable;
  VELTRA_PEATripWireRuleV2 tripWireRule;
} VELTRA_PEARuleV2;
VELTRA_ASSERT_SIZE(VELTRA_PEARuleV2, 268);

/* OSC: objects that are abandoned, stolen or parked. */

/** The limits of a rule for objects. */
typedef struct VELTRA_OSCParaV2 {
  int32_t minTime;
  int32_t minSize;
  int32_t maxSize;
} VELTRA_OSCParaV2;
VELTRA_ASSERT_SIZE(VELTRA_OSCParaV2, 12);

/** A polygon. All its points travel, whatever the count. */
typedef struct VELTRA_OSCRegionV2 {
  int32_t valid;
  int32_t pointCount;
  VELTRA_AnalyzePoint points[8];
} VELTRA_OSCRegionV2;
VELTRA_ASSERT_SIZE(VELTRA_OSCRegionV2, 40);

/** A named region of a rule for objects. */
typedef struct VELTRA_OSCSpecialRegion {
  int32_t valid;
  char name[16]; /**< not converted */
  VELTRA_OSCRegionV2 region;
  VELTRA_OSCRegionV2 subRegionA;
  VELTRA_OSCRegionV2 subRegionB;
  VELTRA_OSCRegionV2 subRegionC;
} VELTRA_OSCSpecialRegion;
VELTRA_ASSERT_SIZE(VELTRA_OSCSpecialRegion, 180);

/** One rule for objects, such as abandoned or stolen ones. */
typedef struct VELTRA_OSCRuleV2 {
  int32_t sceneType;
  int32_t cameraType;
  VELTRA_OSCSpecialRegion specialRegions[4];
  VELTRA_OSCParaV2 parameters;
} VELTRA_OSCRuleV2;
VELTRA_ASSERT_SIZE(VELTRA_OSCRuleV2, 740);

/** All the rules for objects. */
typedef struct VELTRA_OSCRuleSetV2 {
  int32_t showTrack;
  int32_t showRule;
  int32_t level;
  int32_t abandonedEnable;
  VELTRA_OSCRuleV2 abandonedRule;
  int32_t stolenEnable;
  VELTRA_OSCRuleV2 stolenRule;
  int32_t noParkingEnable;
  VELTRA_OSCRuleV2 noParkingRule;
} VELTRA_OSCRuleSetV2;
VELTRA_ASSERT_SIZE(VELTRA_OSCRuleSetV2, 2244);

/** AVD: which faults of the picture are looked for. */
typedef struct VELTRA_AVDRuleV2 {
  int32_t level;
  int32_t brightnessEnable;
  int32_t clarityEnable;
  int32_t noiseEnable;
  int32_t colorEnable;
  int32_t freezeEnable;
  int32_t noSignalEnable;
  int32_t sceneChangeEnable;
  int32_t interferenceEnable;
  int32_t ptzLostControlEnable;
} VELTRA_AVDRuleV2;
VELTRA_ASSERT_SIZE(VELTRA_AVDRuleV2, 40);

/** CPC: people counting. */
typedef struct VELTRA_CPCRuleV2 {
  VELTRA_AnalyzePoint points[4];
  int32_t minSize;
  int32_t maxSize;
  int32_t maxCount;
  int32_t sensitivity;
  uint32_t flag;
  int32_t enterDirection;
} VELTRA_CPCRuleV2;
VELTRA_ASSERT_SIZE(VELTRA_CPCRuleV2, 40);

/** The rules of every kind of analysis. */
typedef struct VELTRA_AnalyzeRuleConfig {
  VELTRA_PEARuleV2 pea;
  VELTRA_OSCRuleSetV2 osc;
  VELTRA_AVDRuleV2 avd;
  VELTRA_CPCRuleV2 cpc;
} VELTRA_AnalyzeRuleConfig;
VELTRA_ASSERT_SIZE(VELTRA_AnalyzeRuleConfig, 2592);

/** VELTRA_CMD_ANALYZE, for one channel. */
typedef struct VELTRA_tagAnalyzeConfig {
  uint8_t enable;
  int32_t moduleType;
  VELTRA_AppEventHandler eventHandler;
  VELTRA_AnalyzeRuleConfig rules;
} VELTRA_tagAnalyzeConfig;
VELTRA_ASSERT_SIZE(VELTRA_tagAnalyzeConfig, 5152);

/** What a device allows in perimeter and trip-wire rules. */
typedef struct VELTRA_AnalyzeRegionLimit {
  int32_t rectangle;
  int8_t maxLinesPerArea;
  int8_t lineCount;
  int8_t areaCount;
} VELTRA_AnalyzeRegionLimit;
VELTRA_ASSERT_SIZE(VELTRA_AnalyzeRegionLimit, 8);

/** What a device allows in rules for objects. */
typedef struct VELTRA_AnalyzeAreaLimit {
  int32_t rectangle;
  int8_t maxLinesPerArea;
  int8_t areaCount;
} VELTRA_AnalyzeAreaLimit;
VELTRA_ASSERT_SIZE(VELTRA_AnalyzeAreaLimit, 8);

/** VELTRA_CMD_ABILITY_INTELLIGENT: the channels and the algorithms of each kind of analysis. */
typedef struct VELTRA_AnalyzeAbility {
  uint8_t peaChannels[VELTRA_MAX_FLAGS];
  uint32_t peaAlgorithms;
  uint8_t oscChannels[VELTRA_MAX_FLAGS];
  uint32_t oscAlgorithms;
  uint8_t avdChannels[VELTRA_MAX_FLAGS];
  uint32_t avdAlgorithms;
  uint8_t cpcChannels[VELTRA_MAX_FLAGS];
  uint32_t cpcAlgorithms;
  VELTRA_AnalyzeRegionLimit peaLimits;
  VELTRA_AnalyzeAreaLimit oscLimits;
} VELTRA_AnalyzeAbility;
VELTRA_ASSERT_SIZE(VELTRA_AnalyzeAbility, 544);

/** The people who passed one channel in one period. */
typedef struct VELTRA_CPCData {
  int32_t channel;
  VELTRA_SystemTime startTime;
  VELTRA_SystemTime endTime;
  int32_t peopleIn;
  int32_t peopleOut;
} VELTRA_CPCData;
VELTRA_ASSERT_SIZE(VELTRA_CPCData, 76);

/** One of the device's replies to VELTRA_CMD_CPC_DATA. */
typedef struct VELTRA_CPCDataAll {
  int32_t rowCount;
  VELTRA_CPCData rows[512];
} VELTRA_CPCDataAll;
VELTRA_ASSERT_SIZE(VELTRA_CPCDataAll, 38916);

/** The most items that one get of VELTRA_CMD_CPC_DATA delivers. */
#define VELTRA_MAX_CPC_ITEMS 4

/** VELTRA_CMD_CPC_DATA. The returned size is always 0; a device that has more items fails the get. */
typedef struct VELTRA_CPCDataSeries {
  int32_t itemCount;
  VELTRA_CPCDataAll items[VELTRA_MAX_CPC_ITEMS];
} VELTRA_CPCDataSeries;
VELTRA_ASSERT_SIZE(VELTRA_CPCDataSeries, 155668);

/** VELTRA_CMD_INTELLIGENT_ENCODE, for one channel. A get of all channels fills those of the video inputs. */
typedef struct VELTRA_IntelEnCodeCfg {
  uint8_t enable;
  int32_t highQp;
  int32_t lowQp;
  int32_t highFps;
  int32_t lowFps;
  int32_t channel;
} VELTRA_IntelEnCodeCfg;
VELTRA_ASSERT_SIZE(VELTRA_IntelEnCodeCfg, 24);

/** A rectangle of the picture. */
typedef struct VELTRA_TrackRect {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
} VELTRA_TrackRect;
VELTRA_ASSERT_SIZE(VELTRA_TrackRect, 16);

/** VELTRA_CMD_BALL_CAMERA_TRACK, for one channel. */
typedef struct VELTRA_BALLCAMERA_COVER_S {
  int32_t mainStatus;
  int32_t rectEnable[6];
  VELTRA_TrackRect rects[6];
} VELTRA_BALLCAMERA_COVER_S;
VELTRA_ASSERT_SIZE(VELTRA_BALLCAMERA_COVER_S, 124);

#endif
