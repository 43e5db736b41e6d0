// Live data to a raw callback: as fast as it goes, and at a camera's pace on many sessions.
#include <algorithm>
#include <list>
#include <thread>

#include "benchmarks.h"
#include "harness/application.h"
#include "harness/bare_session.h"
#include "harness/child_process.h"
#include "harness/measure.h"
#include "harness/recorder_process.h"
#include "harness/require.h"

namespace bench {
namespace {

using Order = RecorderProcess::Order;
using BareReceiver = void (*)(const std::vector<BareSocket>& sockets, uint64_t size);

constexpr int kFloodRounds = 7;
constexpr uint32_t kFloodPackets = 131'072;  // a gibibyte in each round, over all streams
constexpr Target kSpeedTarget{Target::kRatioAtLeast, 0.8};
constexpr Unit kPerGigabyte{" ms/GB", 0};
constexpr Unit kPerPacket{"", 4};
constexpr Target kAllocationTarget{Target::kAtMost, 0.01};

constexpr size_t kLoadSessions = 1000;
constexpr size_t kLoadStreams = 256;
constexpr uint32_t kLoadPackets = std::chrono::seconds(10) / kPace;
constexpr Unit kMegabitsPerSecond{" Mbit/s", 2};
constexpr Target kKeepingUpTarget{Target::kRatioAtLeast, 0.99};

constexpr std::chrono::milliseconds kMemoryLookInterval{10};
constexpr Target kStreamMemoryTarget{Target::kAtMost, 256};

// Watches the first `channels` channels of each session.
Cost LibraryRound(const RecorderProcess& recorder, Order order, std::span<const int32_t> loginIds,
                  int channels) {
  std::list<LiveView> views;
  for (const int32_t loginId : loginIds) {
    for (int channel = 0; channel < channels; ++channel) views.emplace_back(loginId, channel, order.count);
  }
  const Meter meter;
  recorder.Give(order);
  for (const LiveView& view : views) view.WaitForAll();
  return meter.Read();
}

Cost BareRound(const RecorderProcess& recorder, Order order, std::span<const BareSession> sessions,
               int channels, BareReceiver receive) {
  std::vector<BareSocket> links;
  for (const BareSession& session : sessions) {
    for (int channel = 0; channel < channels; ++channel) links.push_back(session.StartLive(channel));
  }
  const Meter meter;
  recorder.Give(order);
  receive(links, order.count * kPacketSize);
  return meter.Read();
}

double FloodSpeed(const Cost& cost) { return kFloodPackets * kBodySize / kMillion / cost.seconds; }

double FloodEffort(const Cost& cost) {
  constexpr double kMillisecondsPerSecond = 1e3;
  constexpr double kGigabytes = kFloodPackets * kBodySize / 1e9;
  return cost.processorSeconds * kMillisecondsPerSecond / kGigabytes;
}

double FloodAllocations(const Cost& cost) { return cost.allocations / kFloodPackets; }

void Flood(const RecorderProcess& recorder, int32_t loginId, const BareSession& session, int streams) {
  const Order order{Order::kFlood, kFloodPackets / streams};
  const auto bareRound = [&](BareReceiver receive) {
    return BareRound(recorder, order, {&session, 1}, streams, receive);
  };
  const BareReceiver blocking = [](const auto& links, uint64_t size) {
    ReceiveBlocking(links.front(), size);
  };

  std::vector<Cost> library;
  std::vector<Cost> oneThread;
  std::vector<Cost> threadEach;
  for (int round = 0; round < kFloodRounds; ++round) {
    library.push_back(LibraryRound(recorder, order, {&loginId, 1}, streams));
    oneThread.push_back(bareRound(streams == 1 ? blocking : ReceiveOverEpoll));
    if (streams > 1) threadEach.push_back(bareRound(ReceiveOnAThreadEach));
  }

  const auto medians = [&](const std::vector<Cost>& bare, auto figure) {
    return Pair{Median(library, figure), Median(bare, figure)};
  };
  const std::string name = "Live, " + std::to_string(streams) + (streams == 1 ? " stream" : " streams");
  Report(name, medians(oneThread, FloodSpeed), kMegabytesPerSecond, kSpeedTarget);
  if (streams > 1) {
    Report(name + ", against a thread per stream", medians(threadEach, FloodSpeed), kMegabytesPerSecond);
  }
  Report(name + ": processor time", medians(oneThread, FloodEffort), kPerGigabyte);
  Report(name + ": allocations per packet", medians(oneThread, FloodAllocations), kPerPacket,
         kAllocationTarget);
}

double PacedRate(const Cost& cost) {
  constexpr double kBitsPerByte = 8;
  return kLoadPackets * kBodySize * kBitsPerByte / kMillion / cost.seconds;
}

Cost LibraryLoad(const RecorderProcess& recorder, Order order) {
  const Application application;
  const std::vector<int32_t> loginIds = application.LogInMany(recorder.Port(), kLoadSessions);
  const Cost cost = LibraryRound(recorder, order, std::span(loginIds).first(kLoadStreams), 1);
  Require(application.Losses() == 0, "no session to be lost");
  return cost;
}

Cost BareLoad(const RecorderProcess& recorder, Order order) {
  std::vector<BareSession> sessions;
  while (sessions.size() < kLoadSessions) sessions.emplace_back(recorder.Port());
  return BareRound(recorder, order, std::span(sessions).first(kLoadStreams), 1, ReceiveOverEpoll);
}

// The highest growth of resident memory while every channel of each session floods, for each stream. The
// delivery falls behind, so buffers fill.
double LibraryMemory(const RecorderProcess& recorder, std::span<const int32_t> loginIds) {
  const Footprint before = Footprint::Now();
  std::list<LiveView> views;
  const auto streams = static_cast<uint32_t>(loginIds.size() * kRecorderChannels);
  for (const int32_t loginId : loginIds) {
    for (int channel = 0; channel < kRecorderChannels; ++channel) {
      views.emplace_back(loginId, channel, kFloodPackets / streams);
    }
  }
  recorder.Give({Order::kFlood, kFloodPackets / streams});
  double growth = 0;
  while (std::ranges::any_of(views, [](const LiveView& view) { return !view.IsDone(); })) {
    growth = std::max(growth, before.Growth().residentKib);
    std::this_thread::sleep_for(kMemoryLookInterval);
  }
  for (const LiveView& view : views) view.WaitForAll();
  return growth / streams;
}

double BareMemory(const RecorderProcess& recorder, std::span<const BareSession> sessions) {
  const Footprint before = Footprint::Now();
  const Order order{Order::kFlood,
                    static_cast<uint32_t>(kFloodPackets / (sessions.size() * kRecorderChannels))};
  BareRound(recorder, order, sessions, kRecorderChannels, ReceiveOverEpoll);
  return before.Growth().residentKib / static_cast<double>(sessions.size() * kRecorderChannels);
}

// In a fresh process, whose heap holds no freed buffers that would hide the growth.
void MeasureBusyMemory(const RecorderProcess& recorder, size_t sessions) {
  // The baseline first, as it frees next to nothing for the library to reuse.
  std::vector<BareSession> bare;
  while (bare.size() < sessions) bare.emplace_back(recorder.Port());
  const double baseline = BareMemory(recorder, bare);
  const Application application;
  const std::vector<int32_t> loginIds = application.LogInMany(recorder.Port(), sessions);
  const std::string streams = std::to_string(sessions * kRecorderChannels);
  Report("Live, " + streams + " streams: resident memory per stream",
         {LibraryMemory(recorder, loginIds), baseline}, kKibibytes, kStreamMemoryTarget);
}

}  // namespace

void BusyMemory() {
  const RecorderProcess recorder;
  for (const size_t sessions : {1, 4}) {
    Require(JoinChild(StartChild([&] { MeasureBusyMemory(recorder, sessions); })), "a measurement");
  }
}

void Live() {
  const RecorderProcess recorder;
  const Application application;
  const int32_t loginId = application.LogIn(recorder.Port());
  const BareSession session(recorder.Port());
  for (const int streams : {1, kRecorderChannels}) Flood(recorder, loginId, session, streams);
}

void Load() {
  const RecorderProcess recorder;
  const Order order{Order::kPaced, kLoadPackets};
  const Cost library = LibraryLoad(recorder, order);
  const Cost bare = BareLoad(recorder, order);
  const std::string name = "1,000 sessions, 256 streams: ";
  Report(name + "the slowest stream, nothing lost", {PacedRate(library), PacedRate(bare)}, kMegabitsPerSecond,
         kKeepingUpTarget);
  Report(name + "processor", {library.PercentOfCore(), bare.PercentOfCore()}, kPercentOfCore);
  Report(
      name + "allocations per packet",
      {library.allocations / (kLoadStreams * kLoadPackets), bare.allocations / (kLoadStreams * kLoadPackets)},
      kPerPacket);
}

}  // namespace bench
