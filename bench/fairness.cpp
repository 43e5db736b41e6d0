// Gets on one session while another streams: how long an answer waits behind the other's callbacks.
#include <algorithm>
#include <list>
#include <optional>
#include <vector>

#include "benchmarks.h"
#include "harness/application.h"
#include "harness/measure.h"
#include "harness/recorder_process.h"
#include "harness/require.h"

namespace bench {
namespace {

using Order = RecorderProcess::Order;
using std::chrono::microseconds;

constexpr size_t kMostGets = 200;
constexpr Target kBesideTarget{Target::kRatioAtMost, 3};
constexpr int kFloodRounds = 5;
constexpr int kFloodStreams = 16;
constexpr uint32_t kFloodPackets = 8192;  // a gibibyte in each round, over all streams

struct SlowStreams {
  const char* figure;
  int streams;
  microseconds callbackTime;
  uint32_t packets;  // on each, enough to outlast the gets
  std::optional<Target> target;
};

constexpr SlowStreams kSlowStreams[] = {
    {"Get, beside a stream whose callback takes 1 ms", 1, microseconds(1000), 2000, kBesideTarget},
    {"Get, beside 4 streams whose callbacks take 5 ms", 4, microseconds(5000), 100, {}},
};

class Streams {
 public:
  Streams(const RecorderProcess& recorder, int32_t loginId, int count, uint32_t packets,
          microseconds callbackTime = {}) {
    for (int channel = 0; channel < count; ++channel)
      views_.emplace_back(loginId, channel, packets, callbackTime);
    recorder.Give({Order::kFlood, packets});
  }

  bool AreFlowing() const {
    return std::ranges::any_of(views_, [](const LiveView& view) { return !view.IsDone(); });
  }

  // Throws unless each brought all its packets, whole and in order.
  void WaitForAll() const {
    for (const LiveView& view : views_) view.WaitForAll();
  }

  double CallbackMicroseconds() const { return views_.front().CallbackMicroseconds(); }

 private:
  std::list<LiveView> views_;
};

// The median of kMostGets gets, or of those that were done while `going` held.
template <typename Condition>
double GetMicroseconds(const Application& application, int32_t loginId, Condition going) {
  std::vector<double> times;
  while (times.size() < kMostGets && going()) {
    const auto start = std::chrono::steady_clock::now();
    application.GetNetCommon(loginId);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  Require(!times.empty(), "gets while the streams flow");
  return Median(times);
}

}  // namespace

void Fairness() {
  const RecorderProcess recorder;
  const Application application;
  const int32_t streamer = application.LogIn(recorder.Port());
  const int32_t asker = application.LogIn(recorder.Port());

  for (const SlowStreams& slow : kSlowStreams) {
    const Streams streams(recorder, streamer, slow.streams, slow.packets, slow.callbackTime);
    const double get = GetMicroseconds(application, asker, [&] { return streams.AreFlowing(); });
    streams.WaitForAll();
    Report(slow.figure, {get, streams.CallbackMicroseconds()}, kMicroseconds, slow.target);
  }

  std::vector<Pair> rounds;
  for (int round = 0; round < kFloodRounds; ++round) {
    const Streams streams(recorder, streamer, kFloodStreams, kFloodPackets);
    const double beside = GetMicroseconds(application, asker, [&] { return streams.AreFlowing(); });
    streams.WaitForAll();
    rounds.push_back({beside, GetMicroseconds(application, asker, [] { return true; })});
  }
  Report("Get, beside 16 full-speed streams",
         {Median(rounds, &Pair::library), Median(rounds, &Pair::baseline)}, kMicroseconds, kBesideTarget);
}

}  // namespace bench
