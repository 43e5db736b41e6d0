// What a request costs, and what a session costs while it does nothing.
#include <thread>

#include "benchmarks.h"
#include "harness/application.h"
#include "harness/bare_session.h"
#include "harness/measure.h"
#include "harness/recorder_process.h"
#include "harness/require.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr size_t kIdleSessions = 1000;
constexpr int kGetRounds = 51;
constexpr int kGetsPerRound = 200;
constexpr Target kGetTarget{Target::kRatioAtMost, 2};
constexpr std::chrono::seconds kKeepAliveInterval = 20s;  // the library's
constexpr Target kSessionMemoryTarget{Target::kAtMost, 256};
constexpr Target kSessionThreadTarget{Target::kAtMost, 0};
constexpr Target kIdleTarget{Target::kAtMost, 1};

template <typename Call>
double MedianMicroseconds(Call call) {
  std::vector<double> times;
  for (int i = 0; i < kGetsPerRound; ++i) {
    const auto start = std::chrono::steady_clock::now();
    call();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

struct Idling {
  Footprint added;
  Cost cost;
};

Idling LibraryIdling(uint16_t port) {
  const Application application;
  application.LogIn(port);  // what only the first one costs is not a session's
  const Footprint before = Footprint::Now();
  application.LogInMany(port, kIdleSessions);
  const Meter meter;
  std::this_thread::sleep_for(kKeepAliveInterval + 1s);  // it looks at its sessions once a second
  const Idling idling{.cost = meter.Read()};
  Require(application.Losses() == 0, "no idle session to be lost");
  return {before.Growth(), idling.cost};
}

Idling BareIdling(uint16_t port) {
  const Footprint before = Footprint::Now();
  std::vector<BareSession> sessions;
  while (sessions.size() < kIdleSessions) sessions.emplace_back(port);
  const Meter meter;
  for (const BareSession& session : sessions) session.Ask(session.Request(sim::kKeepAlive, "KeepAlive"));
  // Sleeping out the rest of the interval would add nothing.
  const Cost cost{.seconds = kKeepAliveInterval.count(), .processorSeconds = meter.Read().processorSeconds};
  return {before.Growth(), cost};
}

}  // namespace

void Get() {
  const RecorderProcess recorder;
  const Application application;
  const int32_t loginId = application.LogIn(recorder.Port());
  const BareSession bare(recorder.Port());
  const std::string request = bare.Request(sim::kConfigGet, kNetCommonName);
  const auto measure = [&] {
    return AlternatingMedians(
        kGetRounds, [&] { return MedianMicroseconds([&] { application.GetNetCommon(loginId); }); },
        [&] { return MedianMicroseconds([&] { bare.Ask(request); }); });
  };

  Report("Get of command 20", measure(), kMicroseconds, kGetTarget);
  application.LogInMany(recorder.Port(), kIdleSessions);
  Report("Get, beside 1,000 idle sessions", measure(), kMicroseconds, kGetTarget);
  recorder.Give({RecorderProcess::Order::kCannedGets});
  Report("Get, from a recorder that takes no time to think", measure(), kMicroseconds);
}

void Idle() {
  const RecorderProcess recorder;
  const Idling bare = BareIdling(recorder.Port());
  const Idling library = LibraryIdling(recorder.Port());
  Report("Idle: resident memory per session",
         {library.added.residentKib / kIdleSessions, bare.added.residentKib / kIdleSessions}, kKibibytes,
         kSessionMemoryTarget);
  Report("Idle: threads added by 1,000 sessions", {library.added.threads, bare.added.threads}, kCount,
         kSessionThreadTarget);
  Report("Idle: processor with 1,000 sessions", {library.cost.PercentOfCore(), bare.cost.PercentOfCore()},
         kPercentOfCore, kIdleTarget);
}

}  // namespace bench
