#include "numbered_cases.h"

namespace e2e {
namespace {

std::string PointsJson(size_t count) { return ArrayJson(count, R"({"x": @, "y": 0})"); }

std::string PeaJson() {
  return R"({"ShowTrack": @, "ShowRule": @, "Level": @, "PerimeterEnable": @,
    "PerimeterRule": {"TypeLimit": @, "TypeHuman": @, "TypeVehicle": @, "Mode": @,
      "LimitPara": {"MinDist": @, "MinTime": @, "DirectionLimit": @, "ForbiddenDirection": @,
        "Boundary": {"PointNum": 3, "Points": )" +
         PointsJson(8) + R"(}}},
    "TripWireEnable": @, "TripWireRule": {"TypeLimit": @, "TypeHuman": @, "TypeVehicle": @, "TripWire": )" +
         ArrayJson(8, R"({"Valid": @, "IsDoubleDir": @, "ForbiddenDir": @,
        "Line": {"StartPt": {"x": @, "y": 0}, "EndPt": {"x": -#, "y": -32768}}})") +
         R"(, "Limit": {"MinDist": @, "MinTime": @}}})";
}

std::string OscJson() {
  const std::string region = R"({"Valid": @, "PointNu": #, "Points": )" + PointsJson(8) + "}";
  const std::string special = R"({"Valid": @, "Name": "bay #", "OscRg": )" + region + R"(, "SubRgA": )" +
                              region + R"(, "SubRgB": )" + region + R"(, "SubRgC": )" + region + "}";
  const std::string rule = R"({"SceneType": @, "CameraType": @, "SpclRgs": )" + ArrayJson(4, special) +
                           R"(, "OscPara": {"TimeMin": @, "SizeMin": @, "SizeMax": @}})";
  return R"({"ShowTrack": @, "ShowRule": @, "Level": @, "AbandumEnable": @, "AbandumRule": )" + rule +
         R"(, "StolenEnable": @, "StolenRule": )" + rule + R"(, "NoParkingEnable": @, "NoParkingRule": )" +
         rule + "}";
}

std::string AnalyzeJson() {
  return R"({"Enable": true, "ModuleType": @, "EventHandler": )" + EventHandlerJson() +
         R"(, "RuleConfig": {"PEARule": )" + PeaJson() + R"(, "OSCRule": )" + OscJson() + R"(,
    "AVDRule": {"Level": @, "tBrightAbnmlEnable": @, "ClarityEnable": @, "NoiseEnable": @, "ColorEnable": @,
      "FreezeEnable": @, "NosignalEnable": @, "ChangeEnable": @, "InterfereEnable": @, "PtzLoseCtlEnable": @},
    "CPCRule": {"Points": )" +
         PointsJson(4) + R"(, "Sizemin": @, "Sizemax": @, "Countmax": @, "Sensitivity": @,
      "Flag": $, "EnterDirection": @}}})";
}

std::vector<CommandCase> Cases() {
  return {
      Numbered({.command = 112,
                .name = "Detect.Analyze",
                .size = 5152,
                .allSize = 329728,
                .shape = Shape::kPerChannel,
                .json = AnalyzeJson()}),
      Numbered(
          {.command = 120,
           .name = "Intelligent",
           .size = 544,
           .access = Access::kAbility,
           .json =
               R"({"IntelPEA": "0x00000005", "AlgorithmPEA": $, "IntelOSC": "0x00000002", "AlgorithmOSC": $,
         "IntelAVD": "0x0000000000000002", "AlgorithmAVD": $, "IntelCPC": "0x00000100", "AlgorithmCPC": $,
         "LimitPEA": {"Rectangle": @, "AreaMaxLineNum": 300, "LineNum": 2, "AreaNum": 3},
         "LimitOSC": {"Rectangle": @, "AreaMaxLineNum": 4, "AreaNum": 5}})",
           .check =
               [](const void* record) {
                 Holds(0, {1, 0, 1, 0})(record);
                 Holds(132, {0, 1, 0})(record);
                 Holds(264 + 32, {0, 1, 0})(record);
                 Holds(396 + 7, {0, 1, 0})(record);
                 Holds(532, {44, 2, 3, 0})(record);
                 Holds(540, {4, 5, 0, 0})(record);
               }}),
      {.command = 123, .name = "", .size = 155668, .access = Access::kByHand, .getId = 1630, .setId = 1630},
      Numbered(
          {.command = 269,
           .name = "Analyze.IntelEncode",
           .size = 24,
           .allSize = 1536,
           .shape = Shape::kPerChannel,
           .option = false,
           .getCount = kVideoInputs,
           .json = R"({"Enable": true, "HighQP": @, "LowQP": @, "HighFPS": @, "LowFPS": @, "Channel": @})"}),
      Numbered({.command = 278,
                .name = "Analyze.BallCameraTrackDetect",
                .size = 124,
                .allSize = 7936,
                .shape = Shape::kPerChannel,
                .option = false,
                .json = R"({"MainStatus": @, "RectEnable": [@, @, @, @, @, @], "RectParam": )" +
                        ArrayJson(6, R"({"LeftX": @, "TopY": @, "Width": @, "Height": @})") + "}"}),
  };
}

QUARVEL_COMMAND_CASES(Analysis, Cases)

using AnalysisTest = ConfigTest;

TEST_F(AnalysisTest, CountsOfPointsEndWithTheirArrays) {
  recorder.Config().SetText("Detect.Analyze", R"([{"RuleConfig": {
    "PEARule": {"PerimeterRule": {"LimitPara": {"Boundary": {"PointNum": 9}}}},
    "OSCRule": {"StolenRule": {"SpclRgs": [{"OscRg": {"PointNu": 9}}]}}}}])");
  VELTRA_tagAnalyzeConfig analysis;
  ASSERT_EQ(Get(112, analysis, 0), 1);
  EXPECT_EQ(analysis.rules.pea.perimeterRule.limits.boundary.pointCount, 8);
  EXPECT_EQ(analysis.rules.osc.stolenRule.specialRegions[0].region.pointCount, 8);
}

class PeopleCountTest : public ConfigTest {
 protected:
  // One reply for each "ItemNum", and then the empty one.
  void AnswerWithItems(std::vector<int> rowCounts) {
    recorder.On(1630, [rowCounts](const sim::Request& request) {
      const std::string rows = ArrayJson(520, R"({"channel": #, "startTime": "2017-09-21 08:05:00",
        "endTime": "2017-09-22 09:06:01", "inNum": 1#, "outNum": 2#})");
      for (const int count : rowCounts) {
        request.ReplyText(R"({"Ret": 100, "OPCPCData": {"ItemNum": )" + std::to_string(count) +
                          R"(, "CPCData": )" + rows + "}}");
      }
      request.ReplyText("");
    });
  }

  const std::unique_ptr<VELTRA_CPCDataSeries> series = std::make_unique<VELTRA_CPCDataSeries>();
};

TEST_F(PeopleCountTest, EachReplyIsAnItemWithBoundedRows) {
  AnswerWithItems({2, -1, 0, 700});
  ASSERT_EQ(Get(123, *series), 1);
  ASSERT_EQ(series->itemCount, 4);

  const VELTRA_CPCDataAll& first = series->items[0];
  EXPECT_EQ(first.rowCount, 2);
  EXPECT_EQ(first.rows[1].channel, 2);
  EXPECT_EQ(first.rows[1].startTime.day, 21);
  EXPECT_EQ(first.rows[1].endTime.day, 22);
  EXPECT_EQ(first.rows[1].peopleIn, 12);
  EXPECT_EQ(first.rows[1].peopleOut, 22);
  EXPECT_EQ(first.rows[2].channel, 0);

  EXPECT_EQ(series->items[1].rowCount, 0);
  EXPECT_EQ(series->items[3].rowCount, 512);
  EXPECT_EQ(series->items[3].rows[511].channel, 512);
}

TEST_F(PeopleCountTest, AFifthItemFailsTheGet) {
  AnswerWithItems({1, 1, 1, 1, 1});
  EXPECT_EQ(Get(123, *series), VELTRA_ERROR_BAD_REPLY);
}

}  // namespace
}  // namespace e2e
