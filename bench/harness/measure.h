// Time, processor time, memory and allocations of this process, and medians of them. Any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "harness/report.h"

namespace bench {

inline constexpr double kMillion = 1e6;

// What the whole process has spent.
struct Cost {
  double seconds = 0;
  double processorSeconds = 0;
  double allocations = 0;  // calls of operator new, the library's too

  double PercentOfCore() const { return 100 * processorSeconds / seconds; }
};

// Runs from its construction.
class Meter {
 public:
  Cost Read() const;

 private:
  static Cost Totals();

  Cost start_ = Totals();
};

// What the process holds.
struct Footprint {
  double residentKib = 0;
  double threads = 0;

  static Footprint Now();
  // What has been added since this was taken.
  Footprint Growth() const;
};

// Of `figure`, a member or a function, over the samples.
template <typename Sample, typename Figure = std::identity>
double Median(const std::vector<Sample>& samples, Figure figure = {}) {
  std::vector<double> values;
  for (const Sample& sample : samples) values.push_back(std::invoke(figure, sample));
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// The library and its baseline take turns, so that a change in the machine's load falls on both.
template <typename Library, typename Baseline>
Pair AlternatingMedians(int rounds, Library library, Baseline baseline) {
  std::vector<Pair> samples;
  for (int round = 0; round < rounds; ++round) samples.push_back({library(), baseline()});
  return {Median(samples, &Pair::library), Median(samples, &Pair::baseline)};
}

}  // namespace bench
