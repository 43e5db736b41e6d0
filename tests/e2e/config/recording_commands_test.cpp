#include "command_cases.h"

namespace e2e {
namespace {

std::string RecordPlanJson() {
  return R"({"PreRecord": 5, "Redundancy": true, "PacketLength": 60, "RecordMode": "ConfigRecord", "TimeSection": )" +
         ScheduleJson() + R"(, "Mask": )" +
         ArrayJson(
             7, R"(["0x0000000#", "0x000000#0", "0x00000#00", "0x0000#000", "0x000#0000", "0x00#00000"])") +
         "}";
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
  };
}

QUARVEL_COMMAND_CASES(Recording, Cases)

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

}  // namespace
}  // namespace e2e
