/*
 * Exercises CPlayerPort and PlayerLibrary against a double of the player that records every call
 * as text. A test opens a port, acts on it and compares the recorded calls, whose order matters:
 * what was opened last is mostly closed first, and the port number is given back at the end. Other
 * tests let the double fire callbacks, fail a step or report times. Weak pointers show when the
 * player library is released.
 */
#include "media/player/player_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "support/player_double.h"
#include "support/process_counts.h"
#include "support/waiting.h"

namespace TQ_QUARVEL {
namespace {

using Calls = std::vector<std::string>;

constexpr int32_t kHandle = 42;
// Needs more than 32 bits: it must reach Play as 4294967303, and a shortened one would arrive as
// 7.
constexpr VELTRA_WINDOW kWindow = 0x1'0000'0007;

class PlayerPort : public testing::Test {
 protected:
  PlayerPort() { player.TakeCalls(); }

  static std::shared_ptr<CPlayerPort> MakePort(int32_t handle = kHandle) {
    return std::make_shared<CPlayerPort>(handle, PlayerLibrary::Load(sim::PlayerDouble::Path()));
  }

  // A paused port redraws on a thread of its own, so the number of refreshes depends on timing and
  // cannot be compared.
  Calls TakeCallsButRefreshes() {
    Calls calls = player.TakeCalls();
    std::erase(calls, "RefreshPlay(0)");
    return calls;
  }

  // The application's word is a pointer here, so one that was cut to 32 bits would not survive.
  static void RunAction(int32_t handle, VELTRA_USER user) {
    (*reinterpret_cast<std::function<void(int32_t)>*>(user))(handle);
  }
  // Hands out the address of the member, so a test may set action before or after it registers the
  // callback.
  VELTRA_USER Action() { return reinterpret_cast<VELTRA_USER>(&action); }

  sim::PlayerDouble& player = sim::PlayerDouble::Get();
  std::function<void(int32_t)> action;
  // Built before the constructor's body runs. GetPort() still shows up in the tests' calls, so the
  // number is taken on opening, not here.
  std::shared_ptr<CPlayerPort> port = MakePort();
};

TEST_F(PlayerPort, OpensFeedsAndClosesAStream) {
  ASSERT_TRUE(port->OpenStream(kWindow));
  EXPECT_TRUE(port->InputData(AsBytes("abc")));
  EXPECT_TRUE(port->OpenSound());
  // Refused without a call to the player, like StopRecord with no recording and InputData after
  // Close: none of them appears in the list below.
  EXPECT_FALSE(port->OpenSound());
  EXPECT_FALSE(port->StopRecord());
  EXPECT_TRUE(port->StartRecord("a.h264", 2));
  EXPECT_TRUE(port->ResetBuffer());
  // Recording and sound are still on, so Close must end both before it stops and closes the
  // stream.
  EXPECT_TRUE(port->Close());
  EXPECT_FALSE(port->Close());
  EXPECT_FALSE(port->InputData(AsBytes("abc")));
  port.reset();

  EXPECT_EQ(
      player.TakeCalls(),
      (Calls{"GetPort()", "OpenStream(0, 0, 1, 7680000)", "SetStreamOpenMode(0, 0)", "RigisterDrawFun(0)",
             "Play(0, 4294967303)", "InputData(0, 3)", "PlaySoundShare(0)", "StartDataRecord(0, a.h264, 2)",
             "ResetBuffer(0, 3)", "ResetBuffer(0, 1)", "ResetSourceBuffer(0)", "StopDataRecord(0)",
             "StopSoundShare(0)", "Stop(0)", "CloseStream(0)", "FreePort(0)"}));
}

TEST_F(PlayerPort, AFailedOpenGivesItsPortAndThePlayerBack) {
  for (const std::string step : {"GetPort", "OpenStream", "OpenFile", "RigisterDrawFun", "Play"}) {
    player.SetFailing(step);
    auto library = PlayerLibrary::Load(sim::PlayerDouble::Path());
    const std::weak_ptr<PlayerLibrary> use = library;
    // The port gets the only strong reference, so the weak one expires exactly when the port lets
    // go of the player.
    port = std::make_shared<CPlayerPort>(kHandle, std::move(library));
    // OpenFile gets a draw callback here, because without one RigisterDrawFun is not called and
    // could not fail.
    EXPECT_FALSE(step == "OpenStream" ? port->OpenStream(kWindow)
                                      : port->OpenFile(
                                            "a", kWindow, [](int32_t, void*, VELTRA_USER) {}, 0));
    port.reset();
    // If GetPort itself fails there is no port to free; after any later failure freeing it must be
    // the last call.
    EXPECT_EQ(player.TakeCalls().back(), step == "GetPort" ? "GetPort()" : "FreePort(0)") << step;
    EXPECT_TRUE(use.expired());
    player.SetFailing(step, false);
  }
}

TEST_F(PlayerPort, EverythingFailsWithoutAUsablePlayer) {
  const auto notAPlayer = PlayerLibrary::Load(ModuleFolder() / SharedLibraryFileName("Korrin"));
  ASSERT_TRUE(notAPlayer);
  // The first path does not exist; the second is a library that loads but is no player.
  for (const auto& library : {PlayerLibrary::Load(ModuleFolder() / "missing"), notAPlayer}) {
    port = std::make_shared<CPlayerPort>(kHandle, library);
    // Each call returns false, so || goes on to the next and all six are tried.
    EXPECT_FALSE(port->OpenStream(kWindow) || port->OpenFile("a", kWindow, nullptr, 0) || port->Pause(true) ||
                 port->PlayControl(VELTRA_LOCAL_PLAY_FAST, 1) || port->CloseFile() || port->Close());
    EXPECT_EQ(port->GetPlayPos(), 0.0F);
  }
}

TEST_F(PlayerPort, ThePlayerBesideTheModuleIsSharedWhileInUse) {
  auto first = PlayerLibrary::Acquire();
  ASSERT_TRUE(first && first->OpenStream);
  EXPECT_EQ(PlayerLibrary::Acquire(), first);
  // Takes away the last strong reference: the temporary that exchange returns dies with this
  // statement, so the library is released before the next line. A later Acquire must load it
  // again.
  const std::weak_ptr<PlayerLibrary> use = std::exchange(first, nullptr);
  EXPECT_TRUE(use.expired());
  EXPECT_TRUE(PlayerLibrary::Acquire());
}

TEST_F(PlayerPort, AFileThatDoesNotCloseStaysOpen) {
  ASSERT_TRUE(port->OpenFile("a.h264", 7, nullptr, 0));
  // A refused CloseFile must not go on to Stop and FreePort. The list shows one lone CloseFile for
  // the failure, then the whole sequence for the retry.
  player.SetFailing("CloseFile");
  EXPECT_FALSE(port->CloseFile());
  player.SetFailing("CloseFile", false);
  EXPECT_TRUE(port->CloseFile());
  EXPECT_EQ(player.TakeCalls(),
            (Calls{"GetPort()", "SetFileRefCallBack(0, 0)", "OpenFile(0, a.h264)", "Play(0, 7)",
                   "CloseFile(0)", "CloseFile(0)", "Stop(0)", "FreePort(0)"}));
}

TEST_F(PlayerPort, PlayControlTurnsActionsIntoCalls) {
  // An empty list means that the action is refused without a call. Speeds start from a fresh Play
  // and add one call per step, so {2, 2} gives Play, Fast, Fast; -1 gives Play alone, and 5 steps
  // are too many.
  const struct {
    int32_t action;
    int32_t steps;
    Calls calls;
  } cases[] = {{0, 0, {"Pause(0, 1)"}},
               {1, 0, {"Pause(0, 0)"}},
               {2, 0, {"Play(0, 7)"}},
               {3, -1, {"Play(0, 7)"}},
               {2, 2, {"Play(0, 7)", "Fast(0)", "Fast(0)"}},
               {3, 4, {"Play(0, 7)", "Slow(0)", "Slow(0)", "Slow(0)", "Slow(0)"}},
               {2, 5, {}},
               {4, 0, {}}};
  ASSERT_TRUE(port->OpenFile("a", 7, nullptr, 0));
  player.TakeCalls();
  for (const auto& expected : cases) {
    EXPECT_EQ(port->PlayControl(expected.action, expected.steps), !expected.calls.empty());
    EXPECT_EQ(TakeCallsButRefreshes(), expected.calls);
  }
  player.SetFailing("Fast");
  EXPECT_FALSE(port->PlayControl(2, 1));
  player.SetFailing("Fast", false);
}

TEST_F(PlayerPort, OneThreadRedrawsWhilePaused) {
  ASSERT_TRUE(port->OpenPlayBackStream(kWindow, 60));
  ASSERT_TRUE(port->Pause(true));
  const auto threadsWhilePaused = sim::ThreadCount();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(port->Pause(true));
  // Pausing again must not start another redraw thread. Not an exact match, since an unrelated
  // thread may end meanwhile.
  EXPECT_LE(sim::ThreadCount(), threadsWhilePaused);

  ptrdiff_t refreshes = 0;
  // TakeCalls empties the record, so the refreshes are added up over the polls.
  EXPECT_TRUE(sim::Eventually([&] {
    const Calls calls = player.TakeCalls();
    refreshes += std::count(calls.begin(), calls.end(), "RefreshPlay(0)");
    return refreshes >= 2;
  }));
  ASSERT_TRUE(port->Pause(false));
  // Resuming must end the redraw thread, not merely silence it.
  EXPECT_TRUE(sim::Eventually([&] { return sim::ThreadCount() < threadsWhilePaused; }));
}

TEST_F(PlayerPort, PositionsAreSharesOfTheSpan) {
  // Summer time begins in the night to 13 March 2016 here, which makes that day an hour short.
  static char zone[] = "TZ=EST5EDT";
  putenv(zone);
  tzset();
  const auto stampInMarch = [](int day, int hour) {
    // An hour of -1 for tm_isdst leaves it to mktime whether summer time applies on that day.
    std::tm time{.tm_hour = hour, .tm_mday = day, .tm_mon = 2, .tm_year = 2016 - 1900, .tm_isdst = -1};
    return std::mktime(&time);
  };
  const VELTRA_SystemTime start{.year = 2016, .month = 3, .day = 13, .hour = 12};
  const struct {
    int64_t stamp;
    float position;
  } cases[] = {
      {0, 0.0F}, {stampInMarch(13, 11), 0.0F}, {stampInMarch(13, 12), 0.0F}, {stampInMarch(14, 12), 0.5F}};
  // The span is 172800 s. Noon on 14 March lies 86400 s after the start, which gives 0.5; stamps
  // before the start give 0. The 43200 s played give 0.25, whatever the stamp.
  ASSERT_TRUE(port->OpenPlayBackStream(kWindow, 2 * 86'400));
  for (const auto& expected : cases) {
    player.SetTimes(43'200, expected.stamp);
    EXPECT_EQ(port->GetPlayPosByTime(start), expected.position);
  }
  EXPECT_EQ(port->GetPlayPosByPlayedTime(), 0.25F);

  port = MakePort();
  // With a span of 0 both positions are 0 instead of the result of a division by zero.
  ASSERT_TRUE(port->OpenPlayBackStream(kWindow, 0));
  EXPECT_EQ(port->GetPlayPosByTime(start), 0.0F);
  EXPECT_EQ(port->GetPlayPosByPlayedTime(), 0.0F);
}

TEST_F(PlayerPort, CallbacksReachTheirOwnPortUntilItIsClosed) {
  std::vector<int32_t> handles;
  action = [&](int32_t handle) { handles.push_back(handle); };
  const auto onDraw = [](int32_t handle, void* context, VELTRA_USER user) {
    RunAction(handle + *static_cast<int32_t*>(context), user);
  };
  const auto onInfo = [](int32_t handle, int32_t type, const uint8_t* data, int32_t length,
                         VELTRA_USER user) {
    EXPECT_EQ(AsText({data, static_cast<size_t>(length)}), "info");
    RunAction(handle + type, user);
  };
  // Its handle is 7, but it opens second and so gets player port 1. The callbacks must carry the
  // handle, not the port number.
  const auto other = MakePort(7);
  ASSERT_TRUE(port->OpenFile("a", kWindow, onDraw, Action()));
  ASSERT_TRUE(port->SetFileEndCallBack(RunAction, Action()));
  ASSERT_TRUE(other->OpenStream(kWindow));
  ASSERT_TRUE(other->SetInfoFrameCallBack(onInfo, Action()));

  int32_t context = 1000;
  player.Draw(0, &context);
  player.EndFile(0);
  player.DeliverInfo(1, 500, "info");
  ASSERT_TRUE(port->CloseFile());
  // The file is closed, so this adds no fourth entry. The three are 42 + 1000, 42 and 7 + 500.
  player.EndFile(0);
  EXPECT_EQ(handles, (std::vector<int32_t>{1042, 42, 507}));
}

TEST_F(PlayerPort, ACallbackMayDropItsPortAndThePlayerStaysLoaded) {
  auto library = PlayerLibrary::Load(sim::PlayerDouble::Path());
  const std::weak_ptr<PlayerLibrary> use = library;
  port = std::make_shared<CPlayerPort>(kHandle, std::move(library));
  // Destroys the port from within its own callback, while the double is still on the call stack.
  action = [&](int32_t) { port.reset(); };
  ASSERT_TRUE(port->OpenFile("a", kWindow, nullptr, 0));
  ASSERT_TRUE(port->SetFileEndCallBack(RunAction, Action()));

  player.EndFile(0);
  EXPECT_EQ(player.TakeCalls().back(), "FreePort(0)");
  // The port held the only strong reference that the test gave away, yet the player must stay
  // loaded, as its code is still running when the port goes.
  EXPECT_FALSE(use.expired());
}

}  // namespace
}  // namespace TQ_QUARVEL
