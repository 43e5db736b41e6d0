// One port of the real player, and what its callbacks report.
#pragma once

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUARVEL_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUARVEL_TEST_SANITIZED 1
#endif
#endif
#ifdef QUARVEL_TEST_SANITIZED
// The sanitizers' own count; not every compiler ships the header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "media/player/player_library.h"
#include "support/media_stream.h"
#include "support/picture.h"
#include "support/temp_folder.h"
#include "support/waiting.h"

class PlayerTest : public testing::Test {
 protected:
  using Clock = std::chrono::steady_clock;

  static constexpr uint32_t kUser = 0xFEDCBA98;
  static constexpr std::string_view kTimeName = "QuarvelFrameTime";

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

  // Keeps the time of each time message of a picture shown; x264 also sends its version.
  bool ReportTimes() {
    const auto onInfo = [](int32_t, int32_t type, const uint8_t* data, int32_t length, uint32_t) {
      EXPECT_EQ(type, PELMIX_INFO_USER_DATA);
      const std::string message(data, data + length);
      if (message.starts_with(kTimeName)) current->shownTimes.Add(message.substr(kTimeName.size()));
    };
    return player->SetInfoFrameCallBack(port, onInfo, kUser);
  }

  // The times of the pictures among these frames, in the order shown.
  static std::vector<std::string> TimesOf(const std::vector<sim::MediaFrame>& frames) {
    constexpr size_t kTimeLength = 23;
    std::vector<std::string> times;
    for (const sim::MediaFrame& frame : frames) {
      if (frame.kind == sim::FrameKind::kAudio) continue;
      times.push_back(frame.bytes.substr(frame.bytes.find(kTimeName) + kTimeName.size(), kTimeLength));
    }
    std::sort(times.begin(), times.end());
    return times;
  }

  // The bytes that the process has allocated and not freed, on every thread.
  static size_t MemoryInUse() {
#ifdef QUARVEL_TEST_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    char* text = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&text, &length);
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string report(text, length);
    std::free(text);
    // The totals of all arenas come last; what is free, also at the top of each, is in "fast" and "rest".
    const auto total = [&](const std::string& tag) {
      const size_t at = report.find("size=\"", report.rfind(tag)) + 6;
      return static_cast<size_t>(std::stoull(report.substr(at)));
    };
    return total("<system type=\"current\"") + total("<total type=\"mmap\"") - total("<total type=\"fast\"") -
           total("<total type=\"rest\"");
#endif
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
  sim::Collector<std::string> shownTimes;
};

// For the tests that run once for each codec, with a clip in it.
template <typename Base>
class OfEachCodec : public Base, public testing::WithParamInterface<sim::Codec> {
 protected:
  OfEachCodec() { this->clip = sim::Clip(sim::kStreamStart, false, GetParam()); }
};

// The same with the reordered clips.
template <typename Base>
class OfEachReorderedClip : public Base, public testing::WithParamInterface<sim::Codec> {
 protected:
  OfEachReorderedClip() { this->clip = sim::Clip(sim::kStreamStart, false, GetParam(), true); }
};
