// Runs the benchmarks that are named, or all of them.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "benchmarks.h"
#include "harness/child_process.h"
#include "harness/report.h"
#include "support/process_counts.h"

namespace bench {
namespace {

constexpr unsigned kSecondsAllowed = 120;  // for each; only one that hangs comes near it
constexpr int kUsageError = 2;

struct Benchmark {
  std::string_view name;
  void (*run)();
};

constexpr Benchmark kBenchmarks[] = {
    {"get", Get},         {"fair", Fairness},     {"idle", Idle},
    {"live", Live},       {"memory", BusyMemory}, {"download", Download},
    {"load", Load},       {"alarms", Alarms},     {"registered", Registered},
    {"udp", ReliableUdp},
};

// In a process of its own, so that no benchmark inherits another's heap or threads.
bool Run(const Benchmark& benchmark) {
  const pid_t child = StartChild([&] {
    alarm(kSecondsAllowed);
    benchmark.run();
  });
  const bool passed = JoinChild(child);
  if (!passed) PrintRow({.figure = std::string(benchmark.name), .library = "**failed**"});
  return passed;
}

int Main(const std::vector<std::string_view>& names) {
  std::vector<Benchmark> chosen;
  for (const std::string_view name : names) {
    const auto* found = std::ranges::find(kBenchmarks, name, &Benchmark::name);
    if (found == std::end(kBenchmarks)) {
      std::fputs("usage: scripts/bench [NAME...], with names from:", stderr);
      for (const Benchmark& known : kBenchmarks) std::fprintf(stderr, " %s", known.name.data());
      std::fputs("\n", stderr);
      return kUsageError;
    }
    chosen.push_back(*found);
  }
  if (chosen.empty()) chosen.assign(std::begin(kBenchmarks), std::end(kBenchmarks));

  const sim::RaisedDescriptorLimit room;
  BeginReport();
  bool passed = true;
  for (const Benchmark& benchmark : chosen) passed &= Run(benchmark);
  return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) { return bench::Main({argv + 1, argv + argc}); }
