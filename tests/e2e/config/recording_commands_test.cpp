#include "command_cases.h"

namespace e2e {
namespace {

std::string WeekPlanJson(const std::string& members) {
  return "{" + members + R"(, "Redundancy": true, "TimeSection": )" + ScheduleJson() + R"(, "Mask": )" +
         ArrayJson(
             7, R"(["0x0000000#", "0x000000#0", "0x00000#00", "0x0000#000", "0x000#0000", "0x00#00000"])") +
         "}";
}

std::string RecordPlanJson() {
  return WeekPlanJson(R"("PreRecord": 5, "PacketLength": 60, "RecordMode": "ConfigRecord")");
}

CommandCase SnapshotCase(const std::string& mode, int32_t value) {
  return {.command = 58,
          .name = "Storage.Snapshot",
          .size = 1356,
          .allSize = 86784,
          .shape = Shape::kPerChannel,
          .json = WeekPlanJson(R"("PreSnap": 4, "SnapMode": ")" + mode + '"'),
          .check = Words({{0, {4, 1, value, 1, 1, 0, 0, 24}}, {1188, {0x1, 0x10}}})};
}

std::vector<CommandCase> Cases() {
  return {
      {.command = 23,
       .name = "Record",
       .size = 1360,
       .allSize = 87040,
       .shape = Shape::kPerChannel,
       .json = RecordPlanJson()},
      {.command = 185,
       .name = "ExtRecord",
       .size = 1360,
       .allSize = 87040,
       .shape = Shape::kPerChannel,
       .option = false,
       .json = RecordPlanJson()},
      SnapshotCase("ClosedSnap", 0),
      SnapshotCase("ManualSnap", 1),
      SnapshotCase("ConfigSnap", 2),
      {.command = 252,
       .name = "Snap.SnapConfig",
       .size = 9236,
       .allSize = 591104,
       .shape = Shape::kPerChannel,
       .listMember = "ScheduleAll",
       .json = R"({"SnapType": 3, "IntervalSnap": {"FTPTime": 10, "EmailTime": 20, "StorageTime": 30},
         "TriggerSnap": [
           {"triggerTime": "2020-01-02 03:04:05", "FTP": true, "Email": false, "Storage": false},
           {"triggerTime": "2021-06-07 08:09:10", "FTP": false, "Email": true, "Storage": false}]})",
       .check = Words({{0, {3, 2, 10, 20, 30, 2020, 1, 2, 0, 3, 4, 5, 0, 0x001, 2021}}, {88, {0x100}}})},
      {.command = 259,
       .name = "Snap.Breviary",
       .size = 8,
       .option = false,
       .json = R"({"BreviaryEn": true, "BreviaryInteSec": 60})",
       .check = Words({{0, {1, 60}}})},
  };
}

QUARVEL_COMMAND_CASES(Recording, Cases)

TEST_F(ConfigTest, SnapTriggersEndWithTheirArray) {
  recorder.Config().SetText("Snap.SnapConfig", R"([{"TriggerSnap": )" + ArrayJson(300, "{}") + "}]");
  VELTRA_SnapSchedule schedule;
  ASSERT_EQ(Get(252, schedule, 0), 1);
  EXPECT_EQ(schedule.triggerCount, 256);

  SkipRequests();
  schedule.triggerCount = 257;
  ASSERT_EQ(Set(252, schedule, 0), 1);
  EXPECT_EQ(NextRequest().Record()["TriggerSnap"].size(), 256u);

  schedule.triggerCount = -1;
  ASSERT_EQ(Set(252, schedule, 0), 1);
  EXPECT_EQ(NextRequest().Record().get("TriggerSnap", "absent"), Json::Value());
}

TEST_F(ConfigTest, ManualRecordingChangesOnlyTheMode) {
  recorder.Config().SetText("Record", ArrayJson(kChannels, RecordPlanJson()));
  Json::Value expected = recorder.Config().Get("Record");

  EXPECT_TRUE(VELTRA_StartDVRRecord(loginId, 2, VELTRA_RECORD_MANUAL));
  expected[2]["RecordMode"] = "ManualRecord";
  EXPECT_EQ(recorder.Config().Get("Record"), expected);

  EXPECT_TRUE(VELTRA_StartDVRRecord(loginId, 2, VELTRA_RECORD_MANUAL));
  EXPECT_FALSE(VELTRA_StartDVRRecord(loginId, 64, VELTRA_RECORD_MANUAL));
  EXPECT_EQ(recorder.Received(sim::kConfigSet).size(), 1u);

  EXPECT_TRUE(VELTRA_StopDVRRecord(loginId, -1));
  for (Json::Value& plan : expected) plan["RecordMode"] = "ClosedRecord";
  EXPECT_EQ(recorder.Config().Get("Record"), expected);

  recorder.Refuse(sim::kConfigSet, 107);
  EXPECT_FALSE(VELTRA_StartDVRRecord(loginId, 0, VELTRA_RECORD_MANUAL));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_NO_RIGHT);
}

TEST_F(ConfigTest, ManualRecordingWritesNothingBackWithoutAPlan) {
  const std::pair<int32_t, const char*> cases[] = {{2, R"({"Ret": 100})"},
                                                   {2, R"({"Ret": 100, "Record.[2]": {}})"},
                                                   {2, R"({"Ret": 100, "Record.[2]": [1]})"},
                                                   {-1, R"({"Ret": 1})"},
                                                   {-1, R"({"Ret": 100, "Record": [null]})"}};
  for (const auto& [channel, answer] : cases) {
    SCOPED_TRACE(answer);
    AnswerWith(sim::kConfigGet, answer);
    EXPECT_FALSE(VELTRA_StartDVRRecord(loginId, channel, VELTRA_RECORD_MANUAL));
    EXPECT_EQ(VELTRA_GetLastError(), -11000);
    EXPECT_FALSE(VELTRA_StopDVRRecord(loginId, channel));
  }
  EXPECT_TRUE(recorder.Received(sim::kConfigSet).empty());
}

}  // namespace
}  // namespace e2e
