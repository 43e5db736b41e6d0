#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/live_fixture.h"

namespace e2e {
namespace {

class PtzTest : public LiveFixture {
 protected:
  static Json::Value Parameter(const sim::Request& request) { return request.Record()["Parameter"]; }

  // The `nth` command of that name.
  sim::Request WaitForCommand(const char* name, size_t nth = 1) const {
    return recorder.WaitForMatch(
        [&](const sim::Request& request) {
          return request.messageId == sim::kPtzControl && request.Record()["Command"] == name;
        },
        nth);
  }

  size_t CountOf(const char* name) const {
    return std::ranges::count_if(recorder.Received(sim::kPtzControl), [&](const sim::Request& request) {
      return request.Record()["Command"] == name;
    });
  }
};

TEST_F(PtzTest, AMovementRepeatsBesideOtherRequestsUntilItIsStopped) {
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(VELTRA_PTZControl(loginId, 1, VELTRA_PTZ_DIRECTION_UP, false, 5));
  const std::string moving =
      R"({ "Name" : "OPPTZControl", "OPPTZControl" : { "Command" : "DirectionUp", "Parameter" : { "AUX" : )"
      R"({ "Number" : 0, "Status" : "On" }, "Channel" : 1, "MenuOpts" : "Enter", "POINT" : { "bottom" : 0, )"
      R"("left" : 0, "right" : 0, "top" : 0 }, "Pattern" : "SetBegin", "Preset" : 65535, "Step" : 5, )"
      R"("Tour" : 0 } }, "SessionID" : "0x2a" })"
      "\n";
  EXPECT_EQ(WaitForCommand("DirectionUp").body, moving);

  // The start of a view is answered only after two more repetitions have gone by it.
  recorder.Ignore(sim::kMonitorControl);
  std::thread answering([&] {
    const sim::Request start = recorder.WaitFor(sim::kMonitorControl);
    recorder.On(sim::kMonitorControl, {});
    EXPECT_EQ(WaitForCommand("DirectionUp", CountOf("DirectionUp") + 2).body, moving);
    start.Reply();
  });
  EXPECT_GT(Play(), 0);
  answering.join();
  const size_t repetitions = CountOf("DirectionUp") - 1;
  EXPECT_GE(std::chrono::steady_clock::now() - began, repetitions * sim::Duration(300));

  // The movement of another channel shows that the timer has gone on firing.
  ASSERT_TRUE(VELTRA_PTZControl(loginId, 2, VELTRA_PTZ_IRIS_SMALL, false, 1));
  ASSERT_TRUE(VELTRA_PTZControl(loginId, 1, VELTRA_PTZ_DIRECTION_UP, true, 5));
  const sim::Request stop = recorder.WaitForMatch([](const sim::Request& request) {
    return request.messageId == sim::kPtzControl && Parameter(request)["Preset"] == -1;
  });
  EXPECT_EQ(Parameter(stop)["Step"], 5);
  const size_t untilStop = CountOf("DirectionUp");
  WaitForCommand("IrisSmall", CountOf("IrisSmall") + 2);
  EXPECT_EQ(CountOf("DirectionUp"), untilStop);

  EXPECT_FALSE(VELTRA_PTZControl(loginId, 1, VELTRA_PTZ_ZOOM_WIDE, true, 5));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_INVALID_HANDLE);
  EXPECT_EQ(Parameter(WaitForCommand("ZoomWide"))["Preset"], -1);
}

TEST_F(PtzTest, OnlyTheLatestMovementOfAChannelRepeatsAndAnotherSessionsLogoutLeavesIt) {
  const int32_t other = LogIn();
  VELTRA_PTZControl(other, 0, VELTRA_PTZ_FOCUS_FAR, false, 1);
  VELTRA_PTZControl(loginId, 0, VELTRA_PTZ_DIRECTION_LEFT, false, 1);
  VELTRA_PTZControl(loginId, 0, VELTRA_PTZ_DIRECTION_RIGHT, false, 2);
  VELTRA_PTZControl(loginId, 0, VELTRA_PTZ_ALARM, false, 0);
  VELTRA_Logout(other);
  WaitForCommand("Alarm");
  const size_t replaced = CountOf("DirectionLeft");

  WaitForCommand("DirectionRight", CountOf("DirectionRight") + 2);
  EXPECT_EQ(CountOf("DirectionLeft"), replaced);
  EXPECT_EQ(CountOf("Alarm"), 1U);
}

TEST_F(PtzTest, ALogoutDuringARepetitionEndsItAndTheNextSessionRepeatsAgain) {
  // So many movements that a round is still being sent when its first command has arrived.
  constexpr int32_t kChannels = 300;
  for (int32_t channel = 0; channel < kChannels; ++channel) {
    VELTRA_PTZControl(loginId, channel, VELTRA_PTZ_DIRECTION_DOWN, false, 1);
  }
  recorder.WaitFor(sim::kPtzControl, kChannels + 1);
  EXPECT_TRUE(VELTRA_Logout(loginId));

  VELTRA_PTZControl(LogIn(), 0, VELTRA_PTZ_ZOOM_TELE, false, 1);
  WaitForCommand("ZoomTile", 2);
}

TEST_F(PtzTest, EachCommandCarriesItsOwnValues) {
  struct Case {
    uint32_t command;
    const char* name;
    const char* differences;  // from a command without values
  };
  const Case cases[] = {
      {VELTRA_PTZ_AUTO_PAN_ON, "AutoPanOn", "{}"},
      {VELTRA_PTZ_SET_PRESET, "SetPreset", R"({"Preset":1})"},
      {VELTRA_PTZ_GOTO_PRESET, "GotoPreset", R"({"Preset":1})"},
      {VELTRA_PTZ_DELETE_TOUR, "DeleteTour", R"({"Tour":1,"Preset":2,"Step":3})"},
      {VELTRA_PTZ_CLEAR_TOUR, "ClearTour", R"({"Tour":1})"},
      {VELTRA_PTZ_POSITION, "Position", R"({"POINT":{"left":1,"top":2,"right":3,"bottom":0}})"},
      {VELTRA_PTZ_AUX, "Aux", R"({"AUX":{"Status":"Off","Number":2}})"},
      {VELTRA_PTZ_MENU, "Menu", R"({"MenuOpts":"Leave"})"},
  };
  for (const Case& each : cases) {
    Json::Value expected = sim::ParseJson(
        R"({"AUX":{"Number":0,"Status":"On"},"Channel":3,"MenuOpts":"Enter","Pattern":"SetBegin","Preset":0,)"
        R"("POINT":{"bottom":0,"left":0,"right":0,"top":0},"Step":0,"Tour":0})");
    const Json::Value differences = sim::ParseJson(each.differences);
    for (const std::string& key : differences.getMemberNames()) expected[key] = differences[key];
    EXPECT_TRUE(VELTRA_PTZControlEx(loginId, 3, each.command, 1, 2, 3, true));
    EXPECT_EQ(sim::JsonText(Parameter(WaitForCommand(each.name))), sim::JsonText(expected)) << each.name;
  }

  const VELTRA_PTZArea area{10, 20, 30, 40};
  EXPECT_FALSE(VELTRA_PTZPostion(loginId, 3, nullptr));
  EXPECT_FALSE(VELTRA_PTZPostion(loginId, 65, &area));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_TRUE(VELTRA_PTZPostion(loginId, 64, &area));
  EXPECT_EQ(Parameter(WaitForCommand("Position", 2))["POINT"],
            sim::ParseJson(R"({"left":10,"top":20,"right":30,"bottom":40})"));
}

TEST_F(PtzTest, AnUnsentStopIsReported) {
  VELTRA_PTZControl(loginId, 0, VELTRA_PTZ_DIRECTION_UP, false, 1);
  recorder.Claimed(sim::Link::kCommand)->Reset();
  disconnects.WaitForCount(1);
  EXPECT_FALSE(VELTRA_PTZControl(loginId, 0, VELTRA_PTZ_DIRECTION_UP, true, 1));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_OPEN_CHANNEL);
}

}  // namespace
}  // namespace e2e
