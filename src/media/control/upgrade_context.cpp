#include "media/control/upgrade_context.h"

#include "runtime/os_thread.h"

namespace TQ_QUARVEL {
namespace {

// Only a device that floods a blocked callback gets this far; its oldest reports then give way.
constexpr size_t kMostPendingReports = 4096;

}  // namespace

void UpgradeContext::Post(Report report) {
  std::unique_lock lock(mutex_);
  if (pending_.size() == kMostPendingReports) pending_.pop_front();
  pending_.push_back(report);
  if (reporting_) return;

  reporting_ = true;
  while (!pending_.empty()) {
    const Report next = pending_.front();
    pending_.pop_front();
    lock.unlock();
    RunGuarded([&] { Deliver(next); });
    lock.lock();
  }
  reporting_ = false;
}

void UpgradeContext::Deliver(const Report& report) {
  state_ = report.state;
  if (!callback_.function) return;
  gate_.Pass([&] { callback_.function(loginId_, handle_, report.total, report.value, callback_.user); });
}

}  // namespace TQ_QUARVEL
