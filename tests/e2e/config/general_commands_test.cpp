#include "command_cases.h"

namespace e2e {
namespace {

std::vector<CommandCase> Cases() {
  return {
      {.command = 31,
       .name = "ChannelTitle",
       .size = 4096,
       .shape = Shape::kList,
       .getId = 1048,
       .setId = 1046,
       .json = R"("Gate")"},
      {.command = 32,
       .name = "General.AutoMaintain",
       .size = 12,
       .json = R"({"AutoRebootDay": "Monday", "AutoRebootHour": 4, "AutoDeleteFilesDays": 30})",
       .check =
           Check<VELTRA_AutoMaintainConfig>([](const auto& record) { EXPECT_EQ(record.autoRebootDay, 3); })},
      {.command = 80,
       .name = "Ability.SerialNo",
       .size = 256,
       .json = R"({"SerialNo": "a1", "ProductType": "b2"})"},
      {.command = 109, .name = "Car.CarPlate", .size = 24, .json = R"({"PlateName": "AB 123"})"},
      {.command = 165,
       .name = "System.TimeZone",
       .size = 8,
       .option = false,
       .json = R"({"timeMin": -60, "FirstUserTimeZone": 1})"},
      {.command = 256,
       .name = "General.PwdSafety",
       .size = 1064,
       .option = false,
       .json = R"({"TipPageHide": true, "PwdReset": )" +
               ArrayJson(2, R"({"QuestionIndex": #, "QuestionAnswer": "answer #"})") + "}"},
  };
}

QUARVEL_COMMAND_CASES(General, Cases)

class TimeAndGeneral : public ConfigTest {
 protected:
  TimeAndGeneral() {
    recorder.Config().SetText("General.General", R"({"LocalNo": 8, "OverWrite": "OverWrite", "FontSize": 24,
        "IranCalendarEnable": 1, "MachineName": "Hall", "VideoOutPut": "VGA", "AutoLogout": 15})");
    recorder.Config().SetText("General.Location",
                              R"({"VideoFormat": "NTSC", "Language": "Dansk", "WorkDay": 62,
        "DateFormat": "MMDDYY", "DateSeparator": "-", "TimeFormat": "12", "DSTRule": "On",
        "DSTStart": {"Year": 2024, "Month": 3, "Week": -1, "Day": 7, "Hour": 2, "Minute": 5},
        "DSTEnd": {"Year": 2025, "Month": 10, "Week": 1, "Day": 6, "Hour": 3, "Minute": 9}})");
    recorder.Config().SetText("OPTimeQuery", R"("2024-05-06 07:08:09")");
  }

  VELTRA_GeneralTimeRecord record{};
};

TEST_F(TimeAndGeneral, ThreeGetsFillTheRecordAndTwoSetsSendItBack) {
  const Json::Value general = recorder.Config().Get("General.General");
  const Json::Value location = recorder.Config().Get("General.Location");
  ASSERT_EQ(Get(18, record), 1);
  EXPECT_EQ(returned, 192u);
  EXPECT_EQ(record.time.second, 9);
  EXPECT_STREQ(record.general.machineName, "Hall");
  EXPECT_EQ(record.location.language, 18);
  EXPECT_EQ(record.location.timeFormat, 1);

  SkipRequests();
  ASSERT_EQ(Set(18, record), 1);
  EXPECT_EQ(NextRequest().Json()["General.General"], general);
  EXPECT_EQ(NextRequest().Json()["General.Location"], location);
}

TEST_F(TimeAndGeneral, AFailedStepIsReported) {
  std::string wrong(191, '\0');
  EXPECT_EQ(Get(18, wrong), VELTRA_ERROR_BAD_REPLY);
  EXPECT_EQ(Set(18, wrong), VELTRA_ERROR_BAD_ARGUMENT);

  recorder.Refuse(1452, 103);
  EXPECT_EQ(Get(18, record), VELTRA_ERROR_NOT_PERMITTED);
  EXPECT_EQ(record.location.workDay, 62);

  recorder.On(sim::kConfigSet, [](const sim::Request& request) {
    request.Reply(request.Name() == "General.General" ? 107 : 100);
  });
  EXPECT_EQ(Set(18, record), VELTRA_ERROR_NO_RIGHT);
  EXPECT_EQ(recorder.Received(sim::kConfigSet).size(), 2u);
}

TEST_F(TimeAndGeneral, EachDeviceKeepsItsOwnFormOfTheDiskPolicy) {
  sim::Recorder numeric;
  numeric.Config().SetText("General.General", R"({"OverWrite": true})");
  numeric.Config().SetText("General.Location", R"({"WorkDay": 1})");
  const int32_t numericId = LogIn(numeric);
  VELTRA_GeneralTimeRecord other{};
  ASSERT_EQ(VELTRA_GetDevConfig(numericId, 18, -1, &other, sizeof other, &returned, kPatientMs), 1);

  ASSERT_EQ(Get(18, record), 1);
  EXPECT_EQ(record.general.overWrite, 1);
  ASSERT_EQ(Set(18, record), 1);
  ASSERT_EQ(VELTRA_SetDevConfig(numericId, 18, -1, &other, sizeof other, kPatientMs), 1);
  EXPECT_EQ(recorder.Config().Get("General.General")["OverWrite"], "OverWrite");
  EXPECT_EQ(numeric.Config().Get("General.General")["OverWrite"], 1);
}

TEST_F(ConfigTest, RefusedChannelTitlesAreNumbered) {
  VELTRA_ChannelNameConfigAll titles;
  recorder.Refuse(sim::kChannelTitleGet, 103);
  EXPECT_EQ(Get(31, titles), VELTRA_ERROR_NOT_PERMITTED);
  EXPECT_STREQ(titles.names[0], "CAM01");
  EXPECT_STREQ(titles.names[4], "CAM05");
  EXPECT_STREQ(titles.names[5], "");
}

}  // namespace
}  // namespace e2e
