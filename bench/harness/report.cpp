#include "harness/report.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <thread>

#include "harness/require.h"

namespace bench {
namespace {

constexpr Unit kRatio{"", 2};

int table = STDOUT_FILENO;

std::string Text(double value, Unit unit) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(unit.decimals) << value << unit.name;
  return text.str();
}

std::string Verdict(Target target, Pair values, Unit unit) {
  const bool ofRatio = target.kind != Target::kAtMost;
  const bool atLeast = target.kind == Target::kRatioAtLeast;
  const double value = ofRatio ? values.library / values.baseline : values.library;
  const bool met = atLeast ? value >= target.bound : value <= target.bound;
  std::ostringstream text;
  text << (ofRatio ? "ratio " : "") << (atLeast ? "≥ " : "≤ ") << target.bound << (ofRatio ? "" : unit.name)
       << (met ? ": met" : ": **missed**");
  return text.str();
}

}  // namespace

void BeginReport() {
  table = dup(STDOUT_FILENO);
  Require(std::freopen("/dev/null", "w", stdout) != nullptr, "a place for the traces");
  double load = 0;
  getloadavg(&load, 1);
  dprintf(table, "%u processors, load average %.1f at the start.\n\n", std::thread::hardware_concurrency(),
          load);
  PrintRow({"figure", "library", "baseline", "ratio", "target"});
  PrintRow({"---", "--:", "--:", "--:", "---"});
}

void PrintRow(const Row& row) {
  dprintf(table, "| %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.library.c_str(),
          row.baseline.c_str(), row.ratio.c_str(), row.target.c_str());
}

void Report(const std::string& figure, Pair values, Unit unit, std::optional<Target> target) {
  const double smallestShown = std::pow(10, -unit.decimals);
  // What has a bound of its own is next to nothing for a bare socket, so a ratio would only show noise.
  const bool compared = values.baseline >= smallestShown && !(target && target->kind == Target::kAtMost);
  PrintRow({figure, Text(values.library, unit), Text(values.baseline, unit),
            compared ? Text(values.library / values.baseline, kRatio) : "",
            target ? Verdict(*target, values, unit) : ""});
}

}  // namespace bench
