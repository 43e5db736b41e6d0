#include "numbered_cases.h"

namespace e2e {
namespace {

std::vector<CommandCase> Cases() {
  return {
      Numbered(
          {.command = 94,
           .name = "Camera.Param",
           .size = 84,
           .allSize = 5376,
           .shape = Shape::kPerChannel,
           .returned = 80,
           .json = R"({"WhiteBalance": $, "DayNightColor": $, "ElecLevel": @, "ApertureMode": $, "BLCMode": $,
         "ExposureParam": {"Level": @, "LeastTime": $, "MostTime": $}, "GainParam": {"Gain": @, "AutoGain": @},
         "PictureFlip": $, "PictureMirror": $, "RejectFlicker": $, "EsShutter": $, "IRCUTMode": @, "DncThr": @,
         "AeSensitivity": @, "Day_nfLevel": @, "Night_nfLevel": @, "IrcutSwap": @})"}),
      Numbered(
          {.command = 95,
           .name = "Camera",
           .size = 176,
           .access = Access::kAbility,
           .json =
               R"({"Count": 2, "Speeds": [$, $, "0x00000007"], "Status": @, "ElecLevel": @, "Luminance": @,
         "Version": "V1.2", "IsFishLens": 3})",
           .check =
               [](const void* record) {
                 Holds(0, {2})(record);
                 Holds(12, {0})(record);
                 Holds(80, {'V', '1', '.', '2', 0})(record);
                 Holds(144, {3})(record);
               }}),
      Numbered(
          {.command = 145,
           .name = "Camera.ParamEx",
           .size = 264,
           .allSize = 16896,
           .shape = Shape::kPerChannel,
           .json =
               R"({"BroadTrends": {"Gain": @, "AutoGain": @}, "Style": "type1", "ExposureTime": $, "Dis": @,
         "Ldc": @, "AeMeansure": @, "LowLuxMode": @, "CorridorMode": @, "LightRestrainLevel": @})",
           .check = Holds(8, {1})}),
      {.command = 217,
       .name = "Camera.ClearFog",
       .size = 12,
       .allSize = 768,
       .shape = Shape::kPerChannel,
       .option = false,
       .getCount = kVideoInputs,
       .json = R"({"enable": true, "level": 50})",
       .check = Holds(0, {1, 0, 0, 0, 50})},
      {.command = 221,
       .name = "Camera.MotorCtrl",
       .size = 36,
       .option = false,
       .json =
           R"({"UDDireOverturn": true, "LRDireOverturn": false, "UDRestOverturn": true, "LRRestOverturn": false})",
       .check = Holds(0, {1, 0, 1, 0})},
      Numbered({.command = 224,
                .name = "Camera.FishEye",
                .size = 64,
                .option = false,
                .json = R"({"AppType": @, "Secene": @, "Duty": @, "WorkMode": -2,
         "LightOnSec": {"Enable": 1, "SHour": 18, "SMinute": 30, "EHour": 6, "EMinute": 45}})",
                .check = Holds(12, {254, 0, 0, 0, 1, 18, 30, 0, 6, 45})}),
      {.command = 243,
       .name = "OPFishEyeModifyCenter",
       .size = 8,
       .access = Access::kWriteOnly,
       .getId = 2026,
       .setId = 2026,
       .option = false,
       .json = R"({"x": 640, "y": -3})",
       .record = RecordOf<VELTRA_tagPoint>([](auto& point) {
         point = {640, -3};
       })},
      {.command = 247,
       .name = "Camera.FishLensParam",
       .size = 24,
       .allSize = 1536,
       .shape = Shape::kPerChannel,
       .option = false,
       .getCount = kVideoInputs,
       .json = R"({"Version": 1, "LensType": 2, "CenterOffsetX": -3, "CenterOffsetY": 4, "Radius": 5,
         "ImageWidth": 1280, "ImageHeight": 7, "ViewAngle": -56, "ViewMode": 9, "Zoom": 10})",
       .check = Holds(0, {1, 2, 253, 255, 4, 0, 5, 0, 0, 5, 7, 0, 200, 9, 10, 0})},
      {.command = 279,
       .name = "Camera.SpecialNight",
       .size = 1,
       .option = false,
       .json = R"({"enable": true})"},
  };
}

QUARVEL_COMMAND_CASES(Camera, Cases)

using CameraTest = ConfigTest;

TEST_F(CameraTest, TheCountOfSpeedsEndsWithItsArray) {
  AnswerWith(1360, R"({"Ret": 100, "Camera": {"Count": 20, "Speeds": )" + ArrayJson(20, R"("0x#")") + "}}");
  VELTRA_CameraAbility ability;
  ASSERT_EQ(Get(95, ability), 1);
  EXPECT_EQ(ability.speedCount, 16);
  EXPECT_EQ(ability.speeds[15], 0x16u);
}

}  // namespace
}  // namespace e2e
