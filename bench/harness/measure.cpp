#include "harness/measure.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>

#include "support/process_counts.h"

namespace bench {
namespace {

std::atomic<uint64_t> allocations = 0;

double Seconds(clockid_t clock) {
  constexpr double kNanosecond = 1e-9;
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * kNanosecond;
}

double ResidentKib() {
  constexpr double kBytesPerKib = 1024;
  double mappedPages = 0;
  double residentPages = 0;
  double filePages = 0;  // the program's code, which comes in as it is first used
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages >> filePages;
  return (residentPages - filePages) * getpagesize() / kBytesPerKib;
}

}  // namespace

Cost Meter::Totals() {
  return {Seconds(CLOCK_MONOTONIC), Seconds(CLOCK_PROCESS_CPUTIME_ID), static_cast<double>(allocations)};
}

Cost Meter::Read() const {
  const Cost now = Totals();
  return {now.seconds - start_.seconds, now.processorSeconds - start_.processorSeconds,
          now.allocations - start_.allocations};
}

Footprint Footprint::Now() { return {ResidentKib(), static_cast<double>(sim::ThreadCount())}; }

Footprint Footprint::Growth() const {
  const Footprint now = Now();
  return {now.residentKib - residentKib, now.threads - threads};
}

}  // namespace bench

// The program's definitions stand for the shared libraries too.
void* operator new(size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size)) return block;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }

[[gnu::noinline]] void operator delete(void* block, size_t /*size*/) noexcept { std::free(block); }
