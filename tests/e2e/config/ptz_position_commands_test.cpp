#include "command_cases.h"

namespace e2e {
namespace {

// The device answers one channel with the lists of all, so the get has a test of its own.
std::vector<CommandCase> Cases() {
  return {
      {.command = 254,
       .name = "Uart.PTZPreset",
       .size = 1024,
       .allSize = 65536,
       .access = Access::kByHand,
       .setId = 0},
      {.command = 255,
       .name = "Uart.PTZTour",
       .size = 3280,
       .allSize = 209920,
       .access = Access::kByHand,
       .setId = 0},
  };
}

[[maybe_unused]] const bool kRegistered = RegisterCases(Cases);

using PtzPositionCommands = CommandCaseTest;

TEST_F(PtzPositionCommands, NamesMessagesAndSizes) { CheckNamesMessagesAndSizes(Cases); }

TEST_F(PtzPositionCommands, PresetsAreTheChannelsElementWhateverTheResult) {
  AnswerWith(1042, R"({"Ret": 107, "Uart.PTZPreset": [null, )" + ArrayJson(300, R"({"Id": "1#"})") + "]}");
  VELTRA_PtzPresets presets;
  ASSERT_EQ(Get(254, presets, 1), 1);
  EXPECT_EQ(returned, 1024u);
  EXPECT_EQ(presets.ids[0], 11);
  EXPECT_EQ(presets.ids[255], 1256);
  ASSERT_EQ(Get(254, presets, 2), 1);
  EXPECT_EQ(presets.ids[0], 0);

  AnswerWith(1042, R"({"Uart.PTZPreset": )" + ArrayJson(70, R"([{"Id": #}])") + "}");
  VELTRA_PtzPresets all[64];
  ASSERT_EQ(Get(254, all), 1);
  EXPECT_EQ(all[63].ids[0], 64);
}

TEST_F(PtzPositionCommands, ToursAreCutToTwentyOfTwentyPoints) {
  const std::string tours =
      ArrayJson(25, R"({"Id": #, "Tour": )" + ArrayJson(30, R"({"Id": 1#, "Time": 2#})") + "}");
  AnswerWith(1042, R"({"Ret": 100, "Uart.PTZTour": [[], )" + tours + "]}");
  VELTRA_PtzTours one;
  ASSERT_EQ(Get(255, one, 1), 1);
  EXPECT_EQ(one.tours[19].id, 20);
  EXPECT_EQ(one.tours[19].points[19].id, 120);
  EXPECT_EQ(one.tours[19].points[19].time, 220);

  std::string all(209920, '?');
  ASSERT_EQ(Get(255, all), 1);
  EXPECT_EQ(all.find_first_not_of('\0'), sizeof one);
  EXPECT_EQ(std::memcmp(&all[sizeof one], &one, sizeof one), 0);
  EXPECT_EQ(all.find_first_not_of('\0', 2 * sizeof one), std::string::npos);
}

}  // namespace
}  // namespace e2e
