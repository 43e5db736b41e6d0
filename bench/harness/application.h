// The library as an application uses it, through the public header alone. For the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "quarvel/quarvel.h"
#include "support/waiting.h"

namespace bench {

template <typename T>
VELTRA_USER UserWord(T* object) {
  return reinterpret_cast<VELTRA_USER>(object);
}

template <typename T>
T& FromUserWord(VELTRA_USER user) {
  return *reinterpret_cast<T*>(user);
}

// The library runs while it lives.
class Application {
 public:
  Application();
  ~Application();

  int32_t LogIn(uint16_t port) const;
  std::vector<int32_t> LogInMany(uint16_t port, size_t count) const;
  // Command 20.
  void GetNetCommon(int32_t loginId) const;

  // Sessions reported lost so far.
  int Losses() const { return losses_; }

 private:
  std::atomic<int> losses_ = 0;
};

// A live view whose raw callback checks that each of `packets` comes whole and in its turn, and sleeps for
// `callbackTime` on each unless that is zero.
class LiveView {
 public:
  LiveView(int32_t loginId, int32_t channel, uint64_t packets, std::chrono::microseconds callbackTime = {});
  ~LiveView();

  bool IsDone() const { return done_.IsSet(); }
  // Throws unless they all did.
  void WaitForAll() const;
  // The median of the callback's calls, sleep included.
  double CallbackMicroseconds() const;

 private:
  void OnData(const uint8_t* data, int32_t length);

  const uint64_t packets_;
  const std::chrono::microseconds callbackTime_;
  std::vector<double> callbackMicroseconds_;
  uint64_t received_ = 0;
  bool exact_ = true;
  sim::Event done_;
  int32_t handle_ = 0;
};

}  // namespace bench
