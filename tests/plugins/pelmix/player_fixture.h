// One port of the real player, and what its callbacks report.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "media/player/player_library.h"
#include "support/media_stream.h"
#include "support/picture.h"
#include "support/temp_folder.h"
#include "support/waiting.h"

class PlayerTest : public testing::Test {
 protected:
  using Clock = std::chrono::steady_clock;

  static constexpr uint32_t kUser = 0xFEDCBA98;

  void SetUp() override {
    current = this;
    ASSERT_TRUE(player && player->GetPort(&port));
    ASSERT_TRUE(player->RigisterDrawFun(port, OnDraw, kUser));
  }

  void TearDown() override { player->FreePort(port); }

  void OpenStream(PELMIX_StreamMode mode, uint32_t bufferSize = 7'680'000) {
    const uint8_t header = 0;
    ASSERT_TRUE(player->OpenStream(port, &header, 1, bufferSize) && player->SetStreamOpenMode(port, mode));
  }

  bool OpenFile(const std::string& bytes) {
    sim::SaveFile(folder.File("file.h264"), bytes);
    return player->OpenFile(port, folder.File("file.h264").c_str());
  }

  bool ReportEnd() {
    return player->SetFileEndCallBack(
        port, [](int32_t, uint32_t) { current->ends.Add(current->draws.Count()); }, kUser);
  }

  bool Input(std::string_view bytes) {
    return player->InputData(port, reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()));
  }

  sim::Picture CatchPicture() {
    const std::string path = folder.File("picture.jpg");
    EXPECT_TRUE(player->CatchPic(port, path.c_str(), 0));
    EXPECT_EQ(sim::LoadFile(path).substr(0, 3), "\xFF\xD8\xFF");
    return sim::DecodePictures(path).at(0);
  }

  static void OnDraw(int32_t number, void* /*deviceContext*/, uint32_t user) {
    EXPECT_EQ(std::pair(number, user), std::pair(current->port, kUser));
    if (current->beforeCountingDraw) current->beforeCountingDraw();
    current->draws.Add(Clock::now());
  }

  // The player's user word is too small for a pointer.
  static inline PlayerTest* current = nullptr;

  const std::shared_ptr<TQ_QUARVEL::PlayerLibrary> player = TQ_QUARVEL::PlayerLibrary::Load(QUARVEL_PLAYER);
  sim::MediaStream clip = sim::Clip();
  const sim::TempFolder folder;
  int32_t port = -1;
  std::function<void()> beforeCountingDraw;  // set before playing
  sim::Collector<Clock::time_point> draws;
  sim::Collector<size_t> ends;  // the draws until each
};

// For the tests that run once for each codec, with a clip in it.
template <typename Base>
class OfEachCodec : public Base, public testing::WithParamInterface<sim::Codec> {
 protected:
  OfEachCodec() { this->clip = sim::Clip(sim::kStreamStart, false, GetParam()); }
};
