// The application's side of one upgrade: its handle, its state and its callback. Any thread may call.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include "quarvel/upgrade.h"
#include "runtime/callback_gate.h"
#include "runtime/handles.h"
#include "runtime/user_callback.h"

namespace TQ_QUARVEL {

using UpgradeCallback = UserCallback<VELTRA_UpgradeCallback>;

class UpgradeContext {
 public:
  UpgradeContext(int32_t loginId, UpgradeCallback callback) : loginId_(loginId), callback_(callback) {}

  int32_t LoginId() const { return loginId_; }
  int32_t Handle() const { return handle_; }
  VELTRA_UpgradeState State() const { return state_; }

  // Reports reach the callback in order and one at a time. A thread that finds another one reporting leaves
  // its report to that one: the delivery thread must not wait for a callback that may be waiting for it.
  void ReportProgress(int32_t total, int32_t value) { Post({VELTRA_UPGRADE_RUNNING, total, value}); }
  void ReportDone() { Post({VELTRA_UPGRADE_DONE, VELTRA_UPGRADE_ENDED, VELTRA_UPGRADE_END_DONE}); }
  void ReportFailure(int32_t code = VELTRA_UPGRADE_END_FAILED) {
    Post({VELTRA_UPGRADE_FAILED, VELTRA_UPGRADE_ENDED, code});
  }

  // No callback runs after this.
  void Shut() { gate_.Shut(); }

 private:
  struct Report {
    VELTRA_UpgradeState state;
    int32_t total;
    int32_t value;
  };

  void Post(Report report);
  void Deliver(const Report& report);

  const int32_t loginId_;
  const int32_t handle_ = NextHandle();
  const UpgradeCallback callback_;
  std::atomic<VELTRA_UpgradeState> state_ = VELTRA_UPGRADE_RUNNING;
  CallbackGate gate_;

  std::mutex mutex_;
  std::deque<Report> pending_;
  bool reporting_ = false;
};

}  // namespace TQ_QUARVEL
