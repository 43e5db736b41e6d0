// Something that the stress test starts, that calls back, and that is ended in one of several ways, some of
// them from inside its callbacks and twice at once. It checks what the library promises about stops. Any
// thread may call it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "e2e/library_fixture.h"

namespace e2e {

// How often each thing has happened.
class Tally {
 public:
  void Add(const std::string& subject, const std::string& event) {
    const std::lock_guard lock(mutex_);
    ++counts_[subject + ": " + event];
  }

  std::map<std::string, int> Counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int> counts_;
};

struct Login {
  int32_t id = 0;
  bool steady = false;                   // its device never misbehaves
  std::atomic<int32_t> lastChannel = 0;  // each stream takes a new one, and so meets no earlier one's bytes
  std::atomic<bool> ended = false;

  bool LogOut() {
    const bool done = VELTRA_Logout(id);
    EXPECT_FALSE(done && loggedOut_.exchange(true)) << "two logouts of one session succeeded";
    ended = true;
    return done;
  }

 private:
  std::atomic<bool> loggedOut_ = false;
};

// What is done to an activity, by its thread or by its callback.
enum class Ending { kNone, kStop, kLogOut };

struct Activity {
  using Stop = std::function<bool(const Activity&)>;

  Activity(std::string itsName, Tally& itsTally, Login& itsLogin, Ending ending, bool isExclusive,
           Stop itsStop)
      : name(std::move(itsName)),
        tally(&itsTally),
        login(&itsLogin),
        inCallback(ending),
        exclusive(isExclusive),
        stop(std::move(itsStop)) {}

  const std::string name;
  Tally* const tally;
  Login* const login;
  const Ending inCallback;
  // Its handle is nobody else's: one stop at most succeeds, and no callback follows that.
  const bool exclusive;
  const Stop stop;

  std::atomic<int32_t> handle = 0;  // set once the start has returned
  std::atomic<uint32_t> calls = 0;  // callbacks that have been completed since
  std::atomic<int> stops = 0;
  std::atomic<bool> silenced = false;
  std::atomic<size_t> bytes = 0;

  // Each callback passes its user word here.
  static Activity& Called(VELTRA_USER user) {
    auto& self = FromUserWord<Activity>(user);
    if (self.handle != 0) {
      if (self.End(self.inCallback)) self.tally->Add(self.name, Told(self.inCallback));
      ++self.calls;
    }
    EXPECT_FALSE(self.silenced) << self.name << ": a callback ran after the stop had returned";
    return self;
  }

  static const char* Told(Ending ending) {
    return ending == Ending::kStop ? "stopped from its callback" : "logged out from its callback";
  }

  bool End(Ending ending) {
    if (ending == Ending::kLogOut) return login->LogOut();
    if (ending == Ending::kNone || !stop(*this)) return false;
    EXPECT_FALSE(++stops > 1 && exclusive) << name << ": two stops succeeded";
    return true;
  }

  void EndFromOutside(Ending ending) {
    if (End(ending) && ending == Ending::kStop && exclusive) silenced = true;
  }
};

}  // namespace e2e
