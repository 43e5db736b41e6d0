#include <atomic>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "e2e/live_fixture.h"
#include "support/media_stream.h"
#include "support/noise.h"

namespace e2e {
namespace {

using Texts = std::vector<std::string>;

class LiveViewTest : public LiveFixture {
 protected:
  static void KeepFrame(int32_t /*handle*/, const VELTRA_StreamFrameInfo* frame, VELTRA_USER user) {
    const auto n = [](uint32_t field) { return static_cast<int>(field); };
    FromUserWord<sim::Collector<sim::MediaFrame>>(user).Add(
        {sim::FrameKind{frame->packetType},
         {frame->data, frame->data + frame->length},
         {n(frame->year), n(frame->month), n(frame->day), n(frame->hour), n(frame->minute), n(frame->second),
          n(frame->millisecond)}});
  }

  // Adds a raw callback that runs `action`, which must outlive it.
  static void OnData(int32_t handle, std::function<void()>& action) {
    const auto run = [](int32_t, int32_t, const uint8_t*, int32_t, VELTRA_USER user) {
      FromUserWord<std::function<void()>>(user)();
    };
    ASSERT_TRUE(VELTRA_SetRealDataCallBack(handle, run, UserWord(&action)));
  }

  Texts Actions() const {
    Texts actions;
    for (const auto& request : recorder.Received(sim::kMonitorControl)) actions.push_back(request.Action());
    return actions;
  }

  sim::Collector<sim::MediaFrame> frames;
  sim::Collector<sim::MediaFrame> laterFrames;
  sim::Collector<std::string> otherPieces;
  std::function<void()> action;
};

TEST_F(LiveViewTest, ClaimsStartsPausesAndStopsTheStream) {
  const VELTRA_RealPlayInfo view{.channel = 2, .streamType = VELTRA_LIVE_THIRD, .combineMode = 17};
  const int32_t handle = VELTRA_RealPlay(loginId, &view);
  ASSERT_GT(handle, 0);
  EXPECT_TRUE(VELTRA_PauseRealPlay(handle, true));
  EXPECT_TRUE(VELTRA_PauseRealPlay(handle, false));
  EXPECT_TRUE(VELTRA_StopRealPlay(handle, 0));

  const auto text = [](const std::string& verb) {
    return R"({ "Name" : "OPMonitor", "OPMonitor" : { "Action" : ")" + verb +
           R"(", "Parameter" : { "Channel" : 2, "CombinMode" : "COMBIN_1_4", "StreamType" : "Third", )"
           R"("TransMode" : "TCP" } }, "SessionID" : "0x2a" })"
           "\n";
  };
  EXPECT_EQ(recorder.WaitFor(sim::kMonitorClaim).body, text("Claim"));
  size_t nth = 0;
  for (const char* verb : {"Start", "Pause", "Continue", "Stop"}) {
    EXPECT_EQ(recorder.WaitFor(sim::kMonitorControl, ++nth).body, text(verb));
  }
  EXPECT_TRUE(MediaLink(2)->WaitClosed());

  EXPECT_FALSE(VELTRA_StopRealPlay(handle, 0));
  EXPECT_FALSE(VELTRA_PauseRealPlay(handle, true));
  EXPECT_FALSE(VELTRA_SetRealDataCallBack(handle, Keep, 0));
  EXPECT_FALSE(VELTRA_DelRealDataCallBack_V2(handle, KeepFrame, 0));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_INVALID_HANDLE);
}

TEST_F(LiveViewTest, AClipArrivesByteForByteAndFrameForFrame) {
  constexpr size_t kPieceSize = 333;
  const sim::MediaStream clip = sim::Clip(sim::kStreamStart, true);
  const std::string bytes = clip.Bytes();
  const int32_t handle = Play(1);
  ASSERT_TRUE(VELTRA_SetRealDataCallBack(handle, Keep, UserWord(&pieces)));
  ASSERT_TRUE(VELTRA_SetRealDataCallBack_V2(handle, KeepFrame, UserWord(&frames)));
  // A second frame callback that comes in the middle of a frame costs the first nothing.
  action = [&, handle] {
    if (pieces.Count() == 3) VELTRA_SetRealDataCallBack_V2(handle, KeepFrame, UserWord(&laterFrames));
  };
  OnData(handle, action);

  MediaLink(1)->StreamPackets(Data("", 1), bytes, kPieceSize);

  const Texts received = pieces.WaitForCount((bytes.size() + kPieceSize - 1) / kPieceSize);
  EXPECT_TRUE(std::accumulate(received.begin(), received.end(), std::string()) == bytes);
  EXPECT_TRUE(frames.WaitForCount(clip.frames.size()) == clip.frames);
  VELTRA_StopRealPlay(handle, 0);
  EXPECT_GT(laterFrames.Count(), 0U);
}

TEST_F(LiveViewTest, OnlyPicturesOfEitherCodecAndAudioBecomeFrames) {
  const sim::MediaStream clip = sim::Clip(sim::kStreamStart, true, sim::Codec::kH265);
  const int32_t handle = Play();
  ASSERT_TRUE(VELTRA_SetRealDataCallBack_V2(handle, KeepFrame, UserWord(&frames)));
  MediaLink()->StreamPackets(Data(""), sim::Noise(100'000) + clip.Bytes() + sim::Noise(100'000, 2), 1000);
  ASSERT_TRUE(frames.WaitForCount(clip.frames.size()) == clip.frames);

  MediaLink()->StreamPackets(Data(""), sim::Clip().Bytes(), 1000);
  EXPECT_EQ(frames.WaitForCount(clip.frames.size() + sim::kClipPictures).back(), sim::Clip().frames.back());
}

TEST_F(LiveViewTest, ViewsOfOneStreamShareItUntilTheLastStop) {
  const int32_t handle = Play();
  EXPECT_EQ(Play(), handle);
  EXPECT_EQ(Play(0, 0, VELTRA_LIVE_EXTRA), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_CHANNEL_IN_USE);
  const int32_t other = Play(1);
  VELTRA_SetRealDataCallBack(handle, Keep, UserWord(&pieces));
  VELTRA_SetRealDataCallBack(other, Keep, UserWord(&otherPieces));

  EXPECT_TRUE(VELTRA_StopRealPlay(handle, 0));
  MediaLink(1)->Send(Data("second", 1));
  MediaLink(0)->Send(Data("first"));
  EXPECT_EQ(pieces.WaitForCount(1), Texts{"first"});
  EXPECT_EQ(otherPieces.WaitForCount(1), Texts{"second"});
  EXPECT_EQ(Actions(), (Texts{"Start", "Start"}));

  EXPECT_TRUE(VELTRA_StopRealPlay(handle, 0));
  EXPECT_TRUE(MediaLink(0)->WaitClosed());
  EXPECT_TRUE(VELTRA_Logout(loginId));
  EXPECT_EQ(recorder.WaitForAction(sim::kMonitorControl, "Stop", 2).Record()["Parameter"]["Channel"], 1);
  EXPECT_FALSE(VELTRA_StopRealPlay(other, 0));
}

TEST_F(LiveViewTest, AFailedStartSaysWhyAndLeavesNothingOpen) {
  for (const int32_t channel : {-1, 4}) {
    EXPECT_EQ(Play(channel), 0);
    EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_BAD_ARGUMENT);
  }
  EXPECT_EQ(VELTRA_RealPlay(loginId, nullptr), 0);

  const std::pair<int, int32_t> refusals[] = {
      {121, VELTRA_ERROR_OPEN_CHANNEL}, {122, VELTRA_ERROR_CLAIM_REFUSED}, {107, VELTRA_ERROR_NO_RIGHT}};
  for (const auto& [ret, error] : refusals) {
    recorder.Refuse(sim::kMonitorControl, ret);
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(VELTRA_GetLastError(), error);
    recorder.WaitForAction(sim::kMonitorControl, "Stop", recorder.Received(sim::kMonitorClaim).size());
    EXPECT_TRUE(MediaLink()->WaitClosed());
  }

  recorder.On(sim::kMonitorControl, [](const sim::Request& request) { request.ReplyText(""); });
  EXPECT_GT(Play(), 0) << "an empty answer agrees";
}

TEST_F(LiveViewTest, AnUnsentPauseIsReported) {
  const int32_t handle = Play();
  recorder.Claimed(sim::Link::kCommand)->Reset();
  disconnects.WaitForCount(1);
  EXPECT_FALSE(VELTRA_PauseRealPlay(handle, true));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_CHANNEL_SEND);
  EXPECT_TRUE(VELTRA_StopRealPlay(handle, 0));
}

TEST_F(LiveViewTest, AnUnansweredPauseDoesNotCostTheNextStartItsAnswer) {
  recorder.On(sim::kMonitorControl, [this](const sim::Request& request) {
    if (request.Action() != "Pause") recorder.AnswerByDefault(request);
  });
  ASSERT_TRUE(VELTRA_PauseRealPlay(Play(0), true));
  EXPECT_GT(Play(1), 0);
}

TEST_F(LiveViewTest, AnUnsentStartIsReported) {
  loginId = LogIn(VELTRA_SOCKET_RELAY);  // There the start is the first thing that a view sends.
  recorder.Claimed(sim::Link::kCommand, 0)->Reset();
  disconnects.WaitForCount(1);
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_OPEN_CHANNEL);
}

TEST_F(LiveViewTest, ACallbackIsRemovedByItsFunctionAndUserWord) {
  const int32_t handle = Play();
  // Removed by an earlier callback, it does not even get the piece that is being delivered.
  action = [&, handle] { VELTRA_DelRealDataCallBack(handle, Keep, UserWord(&otherPieces)); };
  OnData(handle, action);
  VELTRA_SetRealDataCallBack(handle, Keep, UserWord(&otherPieces));
  VELTRA_SetRealDataCallBack(handle, nullptr, 0);
  VELTRA_SetRealDataCallBack(handle, Keep, UserWord(&pieces));
  VELTRA_SetRealDataCallBack_V2(handle, KeepFrame, UserWord(&frames));
  EXPECT_TRUE(VELTRA_DelRealDataCallBack(handle, Keep, 0));
  EXPECT_TRUE(VELTRA_DelRealDataCallBack_V2(handle, KeepFrame, UserWord(&frames)));

  MediaLink()->Send(Data(sim::SyntheticStream().Bytes()));
  MediaLink()->Send(Data("end"));
  pieces.WaitForCount(2);
  EXPECT_EQ(otherPieces.Count(), 0U);
  EXPECT_EQ(frames.Count(), 0U);
}

TEST_F(LiveViewTest, SurvivesAHundredStopsUnderFullFlow) {
  const std::string packet = Data(sim::SyntheticStream({.pictures = 3}).Bytes()).Bytes();
  for (int cycle = 0; cycle < 100; ++cycle) {
    const int32_t handle = Play();
    ASSERT_GT(handle, 0) << "cycle " << cycle << ", error " << VELTRA_GetLastError();
    // Freed right after the stop, so a late callback is a sanitizer's finding.
    const auto sink = std::make_unique<sim::Collector<sim::MediaFrame>>();
    const auto reached = std::make_unique<sim::Event>();
    const bool fromInside = cycle % 3 == 0;
    auto onData = std::make_unique<std::function<void()>>([&] {
      if (fromInside) VELTRA_StopRealPlay(handle, 0);
      reached->Set();
    });
    VELTRA_SetRealDataCallBack_V2(handle, KeepFrame, UserWord(sink.get()));
    OnData(handle, *onData);
    MediaLink()->Stream([packet](std::string& out) { return !(out = packet).empty(); });

    ASSERT_TRUE(reached->Wait());
    EXPECT_EQ(VELTRA_StopRealPlay(handle, 0), !fromInside);
    if (fromInside) {
      EXPECT_EQ(sink->Count(), 0U);
    }
  }
}

TEST_F(LiveViewTest, EveryWayOfEndingWaitsForTheRunningCallback) {
  struct Case {
    bool callbackStops;
    std::function<void(int32_t handle)> end;
  };
  const auto stop = [](int32_t handle) { VELTRA_StopRealPlay(handle, 0); };
  const auto remove = [](int32_t handle) { VELTRA_DelRealDataCallBack(handle, Keep, 0); };
  const auto logOut = [&](int32_t) { VELTRA_Logout(loginId); };
  for (const Case& each : {Case{false, stop}, Case{false, remove}, Case{true, stop}, Case{true, logOut}}) {
    const int32_t handle = Play();
    sim::Event entered;
    sim::Event ended;
    std::atomic<bool> finished = false;
    action = [&] {
      if (each.callbackStops) stop(handle);
      entered.Set();
      finished = !ended.Wait(sim::Duration(100));
    };
    OnData(handle, action);
    MediaLink()->Send(Data("piece"));
    ASSERT_TRUE(entered.Wait());
    each.end(handle);
    ended.Set();
    EXPECT_TRUE(finished);
    stop(handle);
  }
}

TEST_F(LiveViewTest, ACallbackMayLogOut) {
  const int32_t handle = Play();
  sim::Event done;
  action = [&] {
    EXPECT_TRUE(VELTRA_Logout(loginId));
    done.Set();
  };
  OnData(handle, action);
  VELTRA_SetRealDataCallBack(handle, Keep, UserWord(&pieces));
  MediaLink()->Send(Data("piece"));
  ASSERT_TRUE(done.Wait());
  EXPECT_TRUE(MediaLink()->WaitClosed());
  EXPECT_FALSE(VELTRA_StopRealPlay(handle, 0));
  EXPECT_EQ(pieces.Count(), 0U);
}

}  // namespace
}  // namespace e2e
