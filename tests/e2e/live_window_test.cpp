#include "e2e/live_fixture.h"
#include "support/media_stream.h"
#include "support/noise.h"
#include "support/picture.h"
#include "support/player_double.h"
#include "support/temp_folder.h"

namespace e2e {
namespace {

constexpr VELTRA_WINDOW kWindow = VELTRA_HIDDEN_WINDOW;

class LiveWindowTest : public LiveFixture {
 protected:
  // Which of the clip's pictures the view shows.
  std::optional<int> Shown(int32_t handle) const {
    const std::string file = folder.File("picture.jpg");
    if (!VELTRA_LocalCatchPic(handle, file.c_str())) return std::nullopt;
    return sim::ClipPictureNumber(sim::DecodePictures(file).at(0));
  }

  static bool HasWindow(int32_t handle) { return VELTRA_LocalSetColor(handle, 0, 50, 50, 50, 50); }

  static constexpr int kLastPicture = sim::kClipPictures - 1;
  const sim::MediaStream clip = sim::Clip();
  sim::TempFolder folder;
  sim::Event fileEnded;
  sim::Event playerCalled;
  sim::Collector<int> stops;
};

class LiveWindowOfEachCodec : public LiveWindowTest, public testing::WithParamInterface<sim::Codec> {};
INSTANTIATE_TEST_SUITE_P(, LiveWindowOfEachCodec, testing::ValuesIn(sim::kCodecs), sim::CodecName());

TEST_P(LiveWindowOfEachCodec, APictureShowsTheClipAndARecordingPlaysBackAndSeeks) {
  if (!sim::kRealPlayer) GTEST_SKIP() << "needs the real player";
  const std::string recording = folder.File("live.h264");
  const int32_t handle = Play(0, kWindow);
  ASSERT_TRUE(VELTRA_StartLocalRecord(handle, recording.c_str(), 0));
  EXPECT_FALSE(VELTRA_StartLocalRecord(handle, recording.c_str(), 0));
  MediaLink()->StreamPackets(Data(""), sim::Clip(sim::kStreamStart, false, GetParam()).Bytes(), 1400);

  EXPECT_TRUE(sim::Eventually([&] { return Shown(handle) == kLastPicture; }));
  EXPECT_TRUE(VELTRA_StopLocalRecord(handle));
  EXPECT_FALSE(VELTRA_StopLocalRecord(handle));
  EXPECT_TRUE(VELTRA_StopRealPlay(handle, kWindow));
  EXPECT_EQ(sim::DecodePictures(recording).size(), sim::kClipPictures);

  const int32_t file = VELTRA_StartLocalPlay(recording.c_str(), kWindow, nullptr, 0);
  const auto onEnd = [](int32_t, VELTRA_USER user) { FromUserWord<sim::Event>(user).Set(); };
  ASSERT_TRUE(VELTRA_SetFileEndCallBack(file, onEnd, UserWord(&fileEnded)));
  VELTRA_LocalPlayCtrl(file, VELTRA_LOCAL_PLAY_FAST, 4);
  ASSERT_TRUE(fileEnded.Wait());
  EXPECT_EQ(Shown(file), kLastPicture);

  ASSERT_TRUE(VELTRA_LocalPlayCtrl(file, VELTRA_LOCAL_PLAY_PAUSE, 0) && VELTRA_SetPlayPos(file, 0.5F));
  EXPECT_TRUE(sim::Eventually([&] { return Shown(file) == 25; }));
  EXPECT_TRUE(VELTRA_StopLocalPlay(file));
}

TEST_F(LiveWindowTest, BytesOfNeitherCodecShowNothing) {
  if (!sim::kRealPlayer) GTEST_SKIP() << "needs the real player";
  const int32_t handle = Play(0, kWindow);
  // The player takes each piece before the raw callback sees it.
  ASSERT_TRUE(VELTRA_SetRealDataCallBack(handle, Keep, UserWord(&pieces)));
  // Noise, and units that look almost like parameter sets of H.265 and H.264.
  const std::string junk = sim::Noise(20'000) + std::string("\0\0\1\x42\x01\x0E\0\0\1\x67 ", 12);
  MediaLink()->StreamPackets(Data(""), junk, 1000);
  pieces.WaitForCount(21);
  EXPECT_FALSE(Shown(handle));

  MediaLink()->StreamPackets(Data(""), sim::Clip(sim::kStreamStart, false, sim::Codec::kH265).Bytes(), 1000);
  EXPECT_TRUE(sim::Eventually([&] { return Shown(handle) == kLastPicture; }));
}

TEST_F(LiveWindowTest, TheStreamCountsFromTheAnswerOn) {
  // A relay sends both on one connection, which fixes their order.
  loginId = LogIn(VELTRA_SOCKET_RELAY);
  const auto relayed = [](const std::string& bytes) {
    return sim::Packet{.messageId = sim::kMonitorData, .relayed = true, .body = bytes}.Bytes();
  };
  const std::string stream = clip.Bytes();
  recorder.On(sim::kMonitorControl, [=](const sim::Request& request) {
    if (request.Action() != "Start") return request.Reply();
    request.connection->SendBytes(
        relayed("early") + request.Answer(sim::JsonText(request.Envelope())).Bytes() + relayed(stream));
  });
  const int32_t handle = Play(0, kWindow);
  ASSERT_GT(handle, 0);

  if (sim::kRealPlayer) {
    EXPECT_TRUE(sim::Eventually([&] { return Shown(handle) == kLastPicture; }));
  } else {
    EXPECT_TRUE(sim::Eventually([&] { return sim::PlayerDouble::Get().Input(0) == stream; }));
  }
}

TEST_F(LiveWindowTest, EachStopClosesOneWindowOrAll) {
  const int32_t handle = Play();
  EXPECT_FALSE(VELTRA_StartLocalRecord(handle, folder.File("live.h264").c_str(), 0));
  for (int view = 0; view < 3; ++view) EXPECT_EQ(Play(0, kWindow), handle);

  EXPECT_TRUE(VELTRA_StopRealPlay(handle, kWindow));
  EXPECT_TRUE(HasWindow(handle));
  EXPECT_TRUE(VELTRA_StopRealPlay(handle, 0));
  EXPECT_FALSE(HasWindow(handle));
  EXPECT_FALSE(VELTRA_StopLocalRecord(handle));
  EXPECT_EQ(recorder.Received(sim::kMonitorControl).size(), 1U);
}

TEST_F(LiveWindowTest, ADataCallbackAndOneOfThePlayerMayStopTheViewAtOnce) {
  if (!sim::kRealPlayer) GTEST_SKIP() << "needs the real player";
  const auto onInfo = [](int32_t handle, int32_t, const uint8_t*, int32_t, VELTRA_USER user) {
    auto& test = FromUserWord<std::remove_pointer_t<decltype(this)>>(user);
    test.playerCalled.Set();
    EXPECT_TRUE(sim::Eventually([&] { return !HasWindow(handle); }));
    test.stops.Add(VELTRA_StopRealPlay(handle, 0));
  };
  const auto onData = [](int32_t handle, int32_t, const uint8_t*, int32_t, VELTRA_USER user) {
    FromUserWord<sim::Collector<int>>(user).Add(VELTRA_StopRealPlay(handle, 0));
  };
  const int32_t handle = Play(0, kWindow);
  ASSERT_TRUE(VELTRA_SetInfoFrameCallBack(handle, onInfo, UserWord(this)));
  MediaLink()->Send(Data(clip.Bytes()));
  ASSERT_TRUE(playerCalled.Wait());
  ASSERT_TRUE(VELTRA_SetRealDataCallBack(handle, onData, UserWord(&stops)));
  MediaLink()->Send(Data("piece"));

  EXPECT_EQ(stops.WaitForCount(2), (std::vector<int>{VELTRA_FALSE, VELTRA_TRUE}));
}

TEST_F(LiveWindowTest, AWindowThatDoesNotPlayTakesNoShare) {
  if (sim::kRealPlayer) GTEST_SKIP() << "only the double fails on request";
  sim::PlayerDouble::Get().SetFailing("Play");
  EXPECT_EQ(Play(0, kWindow), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_PLAYER);
  const int32_t handle = Play();
  EXPECT_EQ(Play(0, kWindow), 0);
  sim::PlayerDouble::Get().SetFailing("Play", false);

  EXPECT_TRUE(VELTRA_StopRealPlay(handle, 0));
  EXPECT_TRUE(MediaLink()->WaitClosed());
}

}  // namespace
}  // namespace e2e
