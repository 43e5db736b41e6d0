// The Markdown table that the benchmarks fill. For the main thread.
#pragma once

#include <optional>
#include <string>

namespace bench {

struct Row {
  std::string figure;
  std::string library;
  std::string baseline;
  std::string ratio;
  std::string target;
};

struct Unit {
  const char* name;
  int decimals;
};

inline constexpr Unit kCount{"", 0};
inline constexpr Unit kMicroseconds{" µs", 0};
inline constexpr Unit kKibibytes{" KiB", 1};
inline constexpr Unit kMegabytesPerSecond{" MB/s", 0};
inline constexpr Unit kPerSecond{"/s", 0};
inline constexpr Unit kPercentOfCore{" %", 2};

// A bound on the library's figure, or on its ratio to the baseline.
struct Target {
  enum Kind { kAtMost, kRatioAtMost, kRatioAtLeast };

  Kind kind;
  double bound;
};

// One figure, of the library and of what it is compared with.
struct Pair {
  double library = 0;
  double baseline = 0;
};

// Prints the table's head. From then on the library's own traces, which go to standard output, are dropped.
void BeginReport();

void PrintRow(const Row& row);
void Report(const std::string& figure, Pair values, Unit unit, std::optional<Target> target = {});

}  // namespace bench
