#include "config/codecs/family.h"
#include "quarvel/config/analysis.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_AnalyzePoint& record) {
  Exchange(json["x"], record.x);
  Exchange(json["y"], record.y);
}

static void Exchange(CFieldExchanger json, VELTRA_AnalyzeLine& record) {
  Exchange(json["StartPt"], record.start);
  Exchange(json["EndPt"], record.end);
}

static void Exchange(CFieldExchanger json, VELTRA_AnalyzeRegion& record) {
  ExchangeCount(json["PointNum"], record.pointCount, std::size(record.points));
  Exchange(json["Points"], record.points);
}

static void Exchange(CFieldExchanger json, VELTRA_PEAPerimeterLimitPara& record) {
  Exchange(json["MinDist"], record.minDistance);
  Exchange(json["MinTime"], record.minTime);
  Exchange(json["DirectionLimit"], record.directionLimit);
  Exchange(json["ForbiddenDirection"], record.forbiddenDirection);
  Exchange(json["Boundary"], record.boundary);
}

static void Exchange(CFieldExchanger json, VELTRA_PEAPerimeterRuleV2& record) {
  Exchange(json["TypeLimit"], record.typeLimit);
  Exchange(json["TypeHuman"], record.typeHuman);
  Exchange(json["TypeVehicle"], record.typeVehicle);
  Exchange(json["Mode"], record.mode);
  Exchange(json["LimitPara"], record.limits);
}

static void Exchange(CFieldExchanger json, VELTRA_PEATripWireLimitPara& record) {
  Exchange(json["MinDist"], record.minDistance);
  Exchange(json["MinTime"], record.minTime);
}

static void Exchange(CFieldExchanger json, VELTRA_PEATripWireLine& record) {
  Exchange(json["Valid"], record.valid);
  Exchange(json["IsDoubleDir"], record.doubleDirection);
  Exchange(json["ForbiddenDir"], record.forbiddenDirection);
  Exchange(json["Line"], record.line);
}

static void Exchange(CFieldExchanger json, VELTRA_PEATripWireRuleV2& record) {
  Exchange(json["TypeLimit"], record.typeLimit);
  Exchange(json["TypeHuman"], record.typeHuman);
  Exchange(json["TypeVehicle"], record.typeVehicle);
  Exchange(json["TripWire"], record.tripWires);
  Exchange(json["Limit"], record.limits);
}

static void Exchange(CFieldExchanger json, VELTRA_PEARuleV2& record) {
  Exchange(json["ShowTrack"], record.showTrack);
  Exchange(json["ShowRule"], record.showRule);
  Exchange(json["Level"], record.level);
  Exchange(json["PerimeterEnable"], record.perimeterEnable);
  Exchange(json["PerimeterRule"], record.perimeterRule);
  Exchange(json["TripWireEnable"], record.tripWireEnable);
  Exchange(json["TripWireRule"], record.tripWireRule);
}

static void Exchange(CFieldExchanger json, VELTRA_OSCParaV2& record) {
  Exchange(json["TimeMin"], record.minTime);
  Exchange(json["SizeMin"], record.minSize);
  Exchange(json["SizeMax"], record.maxSize);
}

static void Exchange(CFieldExchanger json, VELTRA_OSCRegionV2& record) {
  Exchange(json["Valid"], record.valid);
  ExchangeCount(json["PointNu"], record.pointCount, std::size(record.points));
  Exchange(json["Points"], record.points);
}

static void Exchange(CFieldExchanger json, VELTRA_OSCSpecialRegion& record) {
  Exchange(json["Valid"], record.valid);
  Exchange(json["Name"], record.name);
  Exchange(json["OscRg"], record.region);
  Exchange(json["SubRgA"], record.subRegionA);
  Exchange(json["SubRgB"], record.subRegionB);
  Exchange(json["SubRgC"], record.subRegionC);
}

static void Exchange(CFieldExchanger json, VELTRA_OSCRuleV2& record) {
  Exchange(json["SceneType"], record.sceneType);
  Exchange(json["CameraType"], record.cameraType);
  Exchange(json["SpclRgs"], record.specialRegions);
  Exchange(json["OscPara"], record.parameters);
}

static void Exchange(CFieldExchanger json, VELTRA_OSCRuleSetV2& record) {
  Exchange(json["ShowTrack"], record.showTrack);
  Exchange(json["ShowRule"], record.showRule);
  Exchange(json["Level"], record.level);
  Exchange(json["AbandumEnable"], record.abandonedEnable);
  Exchange(json["AbandumRule"], record.abandonedRule);
  Exchange(json["StolenEnable"], record.stolenEnable);
  Exchange(json["StolenRule"], record.stolenRule);
  Exchange(json["NoParkingEnable"], record.noParkingEnable);
  Exchange(json["NoParkingRule"], record.noParkingRule);
}

static void Exchange(CFieldExchanger json, VELTRA_AVDRuleV2& record) {
  Exchange(json["Level"], record.level);
  Exchange(json["tBrightAbnmlEnable"], record.brightnessEnable);
  Exchange(json["ClarityEnable"], record.clarityEnable);
  Exchange(json["NoiseEnable"], record.noiseEnable);
  Exchange(json["ColorEnable"], record.colorEnable);
  Exchange(json["FreezeEnable"], record.freezeEnable);
  Exchange(json["NosignalEnable"], record.noSignalEnable);
  Exchange(json["ChangeEnable"], record.sceneChangeEnable);
  Exchange(json["InterfereEnable"], record.interferenceEnable);
  Exchange(json["PtzLoseCtlEnable"], record.ptzLostControlEnable);
}

static void Exchange(CFieldExchanger json, VELTRA_CPCRuleV2& record) {
  Exchange(json["Points"], record.points);
  Exchange(json["Sizemin"], record.minSize);
  Exchange(json["Sizemax"], record.maxSize);
  Exchange(json["Countmax"], record.maxCount);
  Exchange(json["Sensitivity"], record.sensitivity);
  ExchangeHexWord(json["Flag"], record.flag);
  Exchange(json["EnterDirection"], record.enterDirection);
}

static void Exchange(CFieldExchanger json, VELTRA_AnalyzeRuleConfig& record) {
  Exchange(json["PEARule"], record.pea);
  Exchange(json["OSCRule"], record.osc);
  Exchange(json["AVDRule"], record.avd);
  Exchange(json["CPCRule"], record.cpc);
}

static void Exchange(CFieldExchanger json, VELTRA_tagAnalyzeConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["ModuleType"], record.moduleType);
  Exchange(json["EventHandler"], record.eventHandler);
  Exchange(json["RuleConfig"], record.rules);
}

static void Exchange(CFieldExchanger json, VELTRA_AnalyzeRegionLimit& record) {
  Exchange(json["Rectangle"], record.rectangle);
  Exchange(json["AreaMaxLineNum"], record.maxLinesPerArea);
  Exchange(json["LineNum"], record.lineCount);
  Exchange(json["AreaNum"], record.areaCount);
}

static void Exchange(CFieldExchanger json, VELTRA_AnalyzeAreaLimit& record) {
  Exchange(json["Rectangle"], record.rectangle);
  Exchange(json["AreaMaxLineNum"], record.maxLinesPerArea);
  Exchange(json["AreaNum"], record.areaCount);
}

static void Exchange(CFieldExchanger json, VELTRA_AnalyzeAbility& record) {
  ExchangeFlagMask(json["IntelPEA"], record.peaChannels);
  ExchangeHexWord(json["AlgorithmPEA"], record.peaAlgorithms);
  ExchangeFlagMask(json["IntelOSC"], record.oscChannels);
  ExchangeHexWord(json["AlgorithmOSC"], record.oscAlgorithms);
  ExchangeFlagMask(json["IntelAVD"], record.avdChannels);
  ExchangeHexWord(json["AlgorithmAVD"], record.avdAlgorithms);
  ExchangeFlagMask(json["IntelCPC"], record.cpcChannels);
  ExchangeHexWord(json["AlgorithmCPC"], record.cpcAlgorithms);
  Exchange(json["LimitPEA"], record.peaLimits);
  Exchange(json["LimitOSC"], record.oscLimits);
}

static void Exchange(CFieldExchanger json, VELTRA_CPCData& record) {
  Exchange(json["channel"], record.channel);
  Exchange(json["startTime"], record.startTime);
  Exchange(json["endTime"], record.endTime);
  Exchange(json["inNum"], record.peopleIn);
  Exchange(json["outNum"], record.peopleOut);
}

static void Exchange(CFieldExchanger json, VELTRA_CPCDataAll& record) {
  ExchangeCount(json["ItemNum"], record.rowCount, std::size(record.rows));
  Exchange(json["CPCData"], FirstElements(record.rows, record.rowCount));
}

static void Exchange(CFieldExchanger json, VELTRA_IntelEnCodeCfg& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["HighQP"], record.highQp);
  Exchange(json["LowQP"], record.lowQp);
  Exchange(json["HighFPS"], record.highFps);
  Exchange(json["LowFPS"], record.lowFps);
  Exchange(json["Channel"], record.channel);
}

static void Exchange(CFieldExchanger json, VELTRA_TrackRect& record) {
  Exchange(json["LeftX"], record.left);
  Exchange(json["TopY"], record.top);
  Exchange(json["Width"], record.width);
  Exchange(json["Height"], record.height);
}

static void Exchange(CFieldExchanger json, VELTRA_BALLCAMERA_COVER_S& record) {
  Exchange(json["MainStatus"], record.mainStatus);
  Exchange(json["RectEnable"], record.rectEnable);
  ExchangePresentElements(json["RectParam"], record.rects);
}

void AddAnalysisRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_ANALYZE, VELTRA_tagAnalyzeConfig).Config("Detect.Analyze").PerChannel());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_INTELLIGENT, VELTRA_AnalyzeAbility).Ability("Intelligent"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CPC_DATA, VELTRA_CPCDataAll)
                .Query("", MessageId::kItemListQuery)
                .Series("OPCPCData", VELTRA_MAX_CPC_ITEMS));
  table.Add(QUARVEL_ROW(VELTRA_CMD_INTELLIGENT_ENCODE, VELTRA_IntelEnCodeCfg)
                .Config("Analyze.IntelEncode")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_BALL_CAMERA_TRACK, VELTRA_BALLCAMERA_COVER_S)
                .Config("Analyze.BallCameraTrackDetect")
                .PerChannel({.skipNulls = true})
                .NoOption());
}

}  // namespace TQ_QUARVEL
