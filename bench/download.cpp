// A recording into a file: how fast, and whether memory stays flat.
#include <fcntl.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "benchmarks.h"
#include "harness/application.h"
#include "harness/bare_session.h"
#include "harness/measure.h"
#include "harness/recorder_process.h"
#include "harness/require.h"
#include "support/temp_folder.h"

namespace bench {
namespace {

using Order = RecorderProcess::Order;

constexpr int kRounds = 9;
constexpr uint32_t kRoundPackets = 65'536;  // 512 MiB
constexpr uint32_t kLongPackets = 262'144;  // 2 GiB
constexpr sim::Duration kMemoryLookInterval{20};
constexpr Target kSpeedTarget{Target::kRatioAtLeast, 0.8};
constexpr Target kGrowthTarget{Target::kAtMost, 8192};  // twice what its buffers can hold

struct Outcome {
  double megabytesPerSecond = 0;
  double growthKib = 0;  // of the resident memory, at its highest
};

double Speed(uint32_t packets, const Meter& meter) {
  return packets * kBodySize / kMillion / meter.Read().seconds;
}

void RequireExactFile(const std::string& path, uint32_t packets) {
  Require(std::filesystem::file_size(path) == packets * kBodySize, "a file of the recording's size");
  std::ifstream file(path, std::ios::binary);
  std::array<char, kBodySize> body{};
  for (uint64_t number = 0; file.read(body.data(), body.size()); ++number) {
    Require(IsBodyNumber(body.data(), number), "every packet in its place in the file");
  }
}

Outcome LibraryDownload(const RecorderProcess& recorder, int32_t loginId, uint32_t packets) {
  const sim::TempFolder folder;
  const std::string path = folder.File("recording");
  const auto onPosition = [](int32_t, int32_t, int32_t position, VELTRA_USER user) {
    if (position < 0) FromUserWord<sim::Event>(user).Set();
  };
  sim::Event ended;
  const VELTRA_RecordFileInfo file{.fileName = "recording"};
  const Footprint before = Footprint::Now();
  const int32_t handle =
      VELTRA_GetFileByName(loginId, &file, path.c_str(), onPosition, UserWord(&ended), nullptr);
  Require(handle > 0, "a download to start");

  Outcome outcome;
  const Meter meter;
  recorder.Give({Order::kFlood, packets});
  while (!ended.Wait(kMemoryLookInterval)) {
    outcome.growthKib = std::max(outcome.growthKib, before.Growth().residentKib);
  }
  outcome.megabytesPerSecond = Speed(packets, meter);
  VELTRA_StopGetFile(handle);
  RequireExactFile(path, packets);
  return outcome;
}

// It writes what it reads, headers and all.
Outcome BareDownload(const RecorderProcess& recorder, const BareSession& session, uint32_t packets) {
  constexpr mode_t kOwnerOnly = 0600;
  const sim::TempFolder folder;
  const Footprint before = Footprint::Now();
  const Descriptor file(creat(folder.File("recording").c_str(), kOwnerOnly));
  const BareSocket link = session.StartDownload();
  std::vector<char> room(kBareReadSize);

  const Meter meter;
  recorder.Give({Order::kFlood, packets});
  for (uint64_t left = packets * kPacketSize + kHeaderSize; left > 0;) {
    const size_t count = link.Read(room);
    Require(count > 0, "the whole recording");
    file.Write({room.data(), count});
    left -= count;
  }
  return {Speed(packets, meter), before.Growth().residentKib};
}

}  // namespace

void Download() {
  const RecorderProcess recorder;
  const Application application;
  const int32_t loginId = application.LogIn(recorder.Port());
  const BareSession session(recorder.Port());

  // First, while the heap has no freed blocks that could hide its growth.
  const Pair growth{LibraryDownload(recorder, loginId, kLongPackets).growthKib,
                    BareDownload(recorder, session, kLongPackets).growthKib};
  const Pair speed = AlternatingMedians(
      kRounds, [&] { return LibraryDownload(recorder, loginId, kRoundPackets).megabytesPerSecond; },
      [&] { return BareDownload(recorder, session, kRoundPackets).megabytesPerSecond; });
  Report("Download to a file", speed, kMegabytesPerSecond, kSpeedTarget);
  Report("Download: memory added over 2 GiB", growth, kKibibytes, kGrowthTarget);
}

}  // namespace bench
