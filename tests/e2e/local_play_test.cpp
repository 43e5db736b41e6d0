#include <array>
#include <atomic>
#include <functional>

#include "e2e/library_fixture.h"
#include "support/media_stream.h"
#include "support/picture.h"
#include "support/player_double.h"
#include "support/process_counts.h"
#include "support/sound_files.h"
#include "support/temp_folder.h"

namespace e2e {
namespace {

class LocalPlay : public testing::Test {
 protected:
  // Local files need no VELTRA_Init.
  LocalPlay() { sim::SaveFile(file, sim::Clip().Bytes()); }

  void TearDown() override { VELTRA_Cleanup(); }

  int32_t Start() {
    const auto onDraw = [](int32_t handle, void*, VELTRA_USER user) {
      auto& test = FromUserWord<LocalPlay>(user);
      if (test.whileDrawing) test.whileDrawing(handle);
      test.draws.Add(handle);
    };
    return VELTRA_StartLocalPlay(file.c_str(), VELTRA_HIDDEN_WINDOW, onDraw, UserWord(this));
  }

  const sim::SoundFiles sound;
  const sim::TempFolder folder;
  const std::string file = folder.File("clip.h264");
  std::function<void(int32_t)> whileDrawing;
  sim::Collector<int32_t> draws;
  sim::Collector<int32_t> ends;
  sim::Collector<std::string> messages;
};

class LocalPlayOfPictures : public LocalPlay {
 protected:
  void SetUp() override {
    if (!sim::kRealPlayer) GTEST_SKIP() << "needs the real player";
  }
};

TEST_F(LocalPlay, RefusesWhatItCannotPlay) {
  if (!sim::kRealPlayer) sim::PlayerDouble::Get().SetFailing("OpenFile");
  EXPECT_EQ(VELTRA_StartLocalPlay(folder.File("missing").c_str(), VELTRA_HIDDEN_WINDOW, nullptr, 0), 0);
  EXPECT_EQ(VELTRA_GetLastError(), 0);
  EXPECT_EQ(VELTRA_StartLocalPlay(file.c_str(), 0, nullptr, 0), 0);
  EXPECT_EQ(VELTRA_GetLastError(), -10002);
  EXPECT_EQ(VELTRA_StartLocalPlay(nullptr, VELTRA_HIDDEN_WINDOW, nullptr, 0), 0);
  if (!sim::kRealPlayer) sim::PlayerDouble::Get().SetFailing("OpenFile", false);
}

TEST_F(LocalPlay, AHandleAnswersUntilItIsStopped) {
  const int32_t handle = Start();
  const int32_t other = Start();
  ASSERT_GT(handle, 0);
  EXPECT_TRUE(VELTRA_LocalPlayCtrl(handle, VELTRA_LOCAL_PLAY_PAUSE, 0));
  EXPECT_TRUE(VELTRA_SetPlayPos(handle, 0.5F));
  EXPECT_EQ(VELTRA_GetPlayPos(handle), 0.5F);
  EXPECT_TRUE(VELTRA_OpenSound(handle));
  EXPECT_FALSE(VELTRA_OpenSound(handle));
  EXPECT_TRUE(VELTRA_CloseSound(handle));
  EXPECT_FALSE(VELTRA_CloseSound(handle));

  std::array<int32_t, 4> color{};
  EXPECT_TRUE(VELTRA_LocalSetColor(handle, 0, 10, 20, 30, 40));
  EXPECT_TRUE(VELTRA_LocalGetColor(handle, 0, &color[0], &color[1], &color[2], &color[3]));
  EXPECT_EQ(color, (std::array{10, 20, 30, 40}));
  EXPECT_FALSE(VELTRA_LocalGetColor(handle, 0, &color[0], nullptr, &color[2], &color[3]));
  EXPECT_EQ(VELTRA_GetLastError(), -10002);

  EXPECT_TRUE(VELTRA_StopLocalPlay(handle));
  EXPECT_FALSE(VELTRA_StopLocalPlay(handle) || VELTRA_OpenSound(handle) || VELTRA_SetPlayPos(handle, 0.5F) ||
               VELTRA_LocalPlayCtrl(handle, VELTRA_LOCAL_PLAY_CONTINUE, 0));
  EXPECT_EQ(VELTRA_GetPlayPos(handle), 0.0F);

  EXPECT_TRUE(VELTRA_LocalPlayCtrl(other, VELTRA_LOCAL_PLAY_PAUSE, 0));
  VELTRA_Cleanup();
  EXPECT_FALSE(VELTRA_StopLocalPlay(other));
}

TEST_F(LocalPlayOfPictures, PlaysAFileToItsEnd) {
  const auto onEnd = [](int32_t handle, VELTRA_USER user) {
    FromUserWord<sim::Collector<int32_t>>(user).Add(handle);
  };
  const auto onInfo = [](int32_t, int32_t, const uint8_t* data, int32_t length, VELTRA_USER user) {
    FromUserWord<sim::Collector<std::string>>(user).Add({data, data + length});
  };
  whileDrawing = [&](int32_t handle) {
    if (draws.Count() > 0) return;
    EXPECT_TRUE(VELTRA_SetInfoFrameCallBack(handle, onInfo, UserWord(&messages)));
    EXPECT_TRUE(VELTRA_LocalPlayCtrl(handle, VELTRA_LOCAL_PLAY_FAST, 4));
  };
  const int32_t handle = Start();
  ASSERT_TRUE(VELTRA_SetFileEndCallBack(handle, onEnd, UserWord(&ends)));

  EXPECT_EQ(ends.WaitForCount(1).front(), handle);
  EXPECT_EQ(draws.Items(), std::vector(50, handle));
  EXPECT_EQ(messages.Items().at(48), "QuarvelFrameTime2016-03-03 08:00:01.960");
  ASSERT_TRUE(VELTRA_LocalCatchPic(handle, folder.File("last.jpg").c_str()));
  EXPECT_EQ(sim::ClipPictureNumber(sim::DecodePictures(folder.File("last.jpg")).at(0)), 49);
  EXPECT_TRUE(VELTRA_StopLocalPlay(handle));
}

TEST_F(LocalPlayOfPictures, StopsFromInsideAndOutsideItsCallbackLeavingNoThread) {
  sim::Collector<int32_t> stopped;
  whileDrawing = [&](int32_t handle) {
    VELTRA_LocalPlayCtrl(handle, VELTRA_LOCAL_PLAY_PAUSE, 0);
    if (handle % 2 == 0 && VELTRA_StopLocalPlay(handle)) stopped.Add(handle);
  };
  size_t threads = 0;
  for (size_t round = 1; round <= 100; ++round) {
    const int32_t handle = Start();
    // In turn: the callback is running or done, or it may not have begun.
    if (round % 3 != 0) draws.WaitFor([&](int32_t drawn) { return drawn == handle; });
    if (VELTRA_StopLocalPlay(handle)) stopped.Add(handle);
    ASSERT_EQ(stopped.WaitForCount(round).back(), handle);
    if (round == 1) threads = sim::ThreadCount();
  }
  ASSERT_TRUE(sim::Eventually([&] { return sim::ThreadCount() <= threads; }));
  EXPECT_EQ(stopped.Count(), 100U);
}

TEST_F(LocalPlayOfPictures, ASecondStopAndTheCleanupWaitForTheCallbackThatStopped) {
  for (const bool cleanUp : {false, true}) {
    sim::Event stopped;
    sim::Event ended;
    std::atomic<bool> finished = false;
    whileDrawing = [&](int32_t handle) {
      EXPECT_TRUE(VELTRA_StopLocalPlay(handle));
      stopped.Set();
      finished = !ended.Wait(sim::Duration(100));
    };
    const int32_t handle = Start();
    ASSERT_TRUE(stopped.Wait());
    if (cleanUp) {
      VELTRA_Cleanup();
    } else {
      EXPECT_FALSE(VELTRA_StopLocalPlay(handle));
    }
    ended.Set();
    EXPECT_TRUE(finished);
  }
}

}  // namespace
}  // namespace e2e
