// Gets on one session while another streams: how long an answer waits behind the other's callbacks.
#include <algorithm>
#include <list>
#include <optional>
#include <vector>

#include "benchmarks.h"
#include "harness/application.h"
#include "harness/bare_session.h"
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
template <typename Get, typename Condition>
double GetMicroseconds(Get get, Condition going) {
  std::vector<double> times;
  while (times.size() < kMostGets && going()) {
    const auto start = std::chrono::steady_clock::now();
    get();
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
  const auto libraryGet = [&] { application.GetNetCommon(asker); };
  const BareSession bare(recorder.Port());
  const std::string request = bare.Request(sim::kConfigGet, kNetCommonName);
  const auto bareGet = [&] { bare.Ask(request); };

  for (const SlowStreams& slow : kSlowStreams) {
    const Streams streams(recorder, streamer, slow.streams, slow.packets, slow.callbackTime);
    const double get = GetMicroseconds(libraryGet, [&] { return streams.AreFlowing(); });
    streams.WaitForAll();
    Report(slow.figure, {get, streams.CallbackMicroseconds()}, kMicroseconds, slow.target);
  }

  // Beside the streams, and then alone.
  const auto round = [&](auto get) {
    const Streams streams(recorder, streamer, kFloodStreams, kFloodPackets);
    const double beside = GetMicroseconds(get, [&] { return streams.AreFlowing(); });
    streams.WaitForAll();
    return Pair{beside, GetMicroseconds(get, [] { return true; })};
  };
  std::vector<Pair> library;
  std::vector<Pair> baseline;
  for (int i = 0; i < kFloodRounds; ++i) {
    library.push_back(round(libraryGet));
    baseline.push_back(round(bareGet));
  }
  const auto medians = [](const std::vector<Pair>& pairs) {
    return Pair{Median(pairs, &Pair::library), Median(pairs, &Pair::baseline)};
  };
  Report("Get, beside 16 full-speed streams", medians(library), kMicroseconds, kBesideTarget);
  Report("Bare exchange, beside the library's 16 full-speed streams", medians(baseline), kMicroseconds);
}

}  // namespace bench
