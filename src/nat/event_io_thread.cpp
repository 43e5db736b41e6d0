#include "nat/event_io_thread.h"

#include "runtime/clock.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kTimerInterval{50};
constexpr Milliseconds kIdleWait{60'000};

}  // namespace

bool CEventIOThread::Start() {
  return thread_.Start("EventIOThread", [this] { ThreadProc(); });
}

void CEventIOThread::Stop() {
  stop_.request_stop();
  loop_.Wake();
  thread_.Join();
  const std::lock_guard lock(mutex_);
  contexts_.clear();
}

bool CEventIOThread::Register(const std::shared_ptr<CEventContext>& context, UdpSender& socket) {
  const std::lock_guard lock(mutex_);
  if (stop_.stop_requested()) return false;
  contexts_.push_back(context);
  socket.Listen(context);
  Notify();
  return true;
}

void CEventIOThread::Notify() {
  if (!notified_.exchange(true)) loop_.Wake();
}

// The timers are looked at after every socket served, so a busy peer cannot hold up anyone's resends.
void CEventIOThread::ThreadProc() {
  Clock::time_point timersDue = Clock::now();
  while (!stop_.stop_requested()) {
    const Clock::time_point now = Clock::now();
    if (notified_.exchange(false) || now >= timersDue) {
      timersDue = now + (RunTimers(OsTickCount()) ? kTimerInterval : kIdleWait);
    }
    loop_.RunOnce(std::chrono::ceil<Milliseconds>(timersDue - now));
  }
}

bool CEventIOThread::RunTimers(NatTime now) {
  std::unique_lock lock(mutex_);
  const auto served = contexts_;
  lock.unlock();
  for (const auto& context : served) RunGuarded([&] { context->OnEvent(now); });
  lock.lock();
  std::erase_if(contexts_, [](const auto& context) { return context->IsFinished(); });
  return !contexts_.empty();
}

}  // namespace TQ_QUARVEL
