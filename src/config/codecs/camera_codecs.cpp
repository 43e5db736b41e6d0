#include <cstddef>

#include "config/codecs/family.h"
#include "quarvel/config/camera.h"

namespace TQ_QUARVEL {

constexpr EnumName kCameraStyleTable[] = {{"typedefault", VELTRA_CAMERA_STYLE_DEFAULT},
                                          {"type1", VELTRA_CAMERA_STYLE_1},
                                          {"type2", VELTRA_CAMERA_STYLE_2}};

static void Exchange(CFieldExchanger json, VELTRA_ExposureParam& record) {
  Exchange(json["Level"], record.level);
  ExchangeHexWord(json["LeastTime"], record.leastTime);
  ExchangeHexWord(json["MostTime"], record.mostTime);
}

static void Exchange(CFieldExchanger json, VELTRA_GainParam& record) {
  Exchange(json["Gain"], record.gain);
  Exchange(json["AutoGain"], record.autoGain);
}

static void Exchange(CFieldExchanger json, VELTRA_CameraParam& record) {
  ExchangeHexWord(json["WhiteBalance"], record.whiteBalance);
  ExchangeHexWord(json["DayNightColor"], record.dayNightColor);
  Exchange(json["ElecLevel"], record.elecLevel);
  ExchangeHexWord(json["ApertureMode"], record.apertureMode);
  ExchangeHexWord(json["BLCMode"], record.backLightMode);
  Exchange(json["ExposureParam"], record.exposure);
  Exchange(json["GainParam"], record.gain);
  ExchangeHexWord(json["PictureFlip"], record.pictureFlip);
  ExchangeHexWord(json["PictureMirror"], record.pictureMirror);
  ExchangeHexWord(json["RejectFlicker"], record.rejectFlicker);
  ExchangeHexWord(json["EsShutter"], record.slowShutter);
  Exchange(json["IRCUTMode"], record.irCutMode);
  Exchange(json["DncThr"], record.dayNightThreshold);
  Exchange(json["AeSensitivity"], record.exposureSensitivity);
  Exchange(json["Day_nfLevel"], record.dayNoiseFilterLevel);
  Exchange(json["Night_nfLevel"], record.nightNoiseFilterLevel);
  Exchange(json["IrcutSwap"], record.irCutSwap);
}

static void Exchange(CFieldExchanger json, VELTRA_CameraParamEx& record) {
  Exchange(json["BroadTrends"], record.wideDynamicRange);
  ExchangeEnum(json["Style"], record.style, kCameraStyleTable);
  ExchangeHexWord(json["ExposureTime"], record.exposureTime);
  Exchange(json["Dis"], record.imageStabilisation);
  Exchange(json["Ldc"], record.distortionCorrection);
  Exchange(json["AeMeansure"], record.exposureMetering);
  Exchange(json["LowLuxMode"], record.lowLuxMode);
  Exchange(json["CorridorMode"], record.corridorMode);
  Exchange(json["LightRestrainLevel"], record.lightRestrainLevel);
}

static void Exchange(CFieldExchanger json, VELTRA_CameraAbility& record) {
  ExchangeCount(json["Count"], record.speedCount, std::size(record.speeds));
  for (int32_t i = 0; i < record.speedCount; ++i) ExchangeHexWord(json["Speeds"][i], record.speeds[i]);
  Exchange(json["Status"], record.status);
  Exchange(json["ElecLevel"], record.elecLevel);
  Exchange(json["Luminance"], record.luminance);
  Exchange(json["Version"], record.version);
  Exchange(json["IsFishLens"], record.isFishLens);
}

static void Exchange(CFieldExchanger json, VELTRA_FishEyeParam& record) {
  Exchange(json["AppType"], record.appType);
  Exchange(json["Secene"], record.scene);
  Exchange(json["Duty"], record.duty);
  Exchange(json["WorkMode"], record.workMode);
  Exchange(json["LightOnSec"], record.lightOn);
}

static void Exchange(CFieldExchanger json, VELTRA_CameraClearFog& record) {
  ExchangeBool(json["enable"], record.enable);
  Exchange(json["level"], record.level);
}

static void Exchange(CFieldExchanger json, VELTRA_CameraMotorCtrl& record) {
  ExchangeBool(json["UDDireOverturn"], record.upDownReversed);
  ExchangeBool(json["LRDireOverturn"], record.leftRightReversed);
  ExchangeBool(json["UDRestOverturn"], record.upDownResetReversed);
  ExchangeBool(json["LRRestOverturn"], record.leftRightResetReversed);
}

static void Exchange(CFieldExchanger json, VELTRA_tagPoint& record) {
  Exchange(json["x"], record.x);
  Exchange(json["y"], record.y);
}

static void Exchange(CFieldExchanger json, VELTRA_FishLensParam& record) {
  Exchange(json["Version"], record.version);
  Exchange(json["LensType"], record.lensType);
  Exchange(json["CenterOffsetX"], record.centerOffsetX);
  Exchange(json["CenterOffsetY"], record.centerOffsetY);
  Exchange(json["Radius"], record.radius);
  Exchange(json["ImageWidth"], record.imageWidth);
  Exchange(json["ImageHeight"], record.imageHeight);
  Exchange(json["ViewAngle"], record.viewAngle);
  Exchange(json["ViewMode"], record.viewMode);
  Exchange(json["Zoom"], record.zoom);
}

static void Exchange(CFieldExchanger json, VELTRA_CameraSpecialNightCtrl& record) {
  ExchangeBool(json["enable"], record.enable);
}

void AddCameraRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_CAMERA_PARAM, VELTRA_CameraParam)
                .Config("Camera.Param")
                .PerChannel({.skipNulls = true})
                .Returns(offsetof(VELTRA_CameraParam, reserved)));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_CAMERA, VELTRA_CameraAbility).Ability("Camera"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CAMERA_PARAM_EX, VELTRA_CameraParamEx)
                .Config("Camera.ParamEx")
                .PerChannel({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CAMERA_CLEAR_FOG, VELTRA_CameraClearFog)
                .Config("Camera.ClearFog")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_CAMERA_MOTOR, VELTRA_CameraMotorCtrl).Config("Camera.MotorCtrl").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_FISH_EYE, VELTRA_FishEyeParam).Config("Camera.FishEye").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_FISH_EYE_CENTER, VELTRA_tagPoint)
                .Operation("OPFishEyeModifyCenter", MessageId::kFishEyeCenter)
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_FISH_LENS_PARAM, VELTRA_FishLensParam)
                .Config("Camera.FishLensParam")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_CAMERA_SPECIAL_NIGHT, VELTRA_CameraSpecialNightCtrl)
                .Config("Camera.SpecialNight")
                .NoOption());
}

}  // namespace TQ_QUARVEL
