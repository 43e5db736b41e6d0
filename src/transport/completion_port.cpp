#include "transport/completion_port.h"

#include <asio/executor_work_guard.hpp>
#include <tuple>
#include <utility>

#include "runtime/clock.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kLastCompletionWait{500};

}  // namespace

// Destroying a context waits without limit for the operations of its closed sockets, and Wine can lose
// the completion of a read whose data arrives just as another thread closes the socket. Such a context is
// given up rather than hang the host.
CompletionPort::~CompletionPort() {
  context_->restart();
  RunGuarded([this] { context_->run_for(kLastCompletionWait); });
  if (!context_->stopped()) std::ignore = context_.release();
}

void CompletionPort::Work() {
  const auto idleIsFine = asio::make_work_guard(*context_);
  while (!context_->stopped()) RunGuarded([this] { context_->run(); });
}

void CompletionPort::Relieve() {
  while (relief_.WaitUntilNeeded()) {
    RunGuarded([this] { context_->poll(); });
    relief_.StepOut();
  }
}

void CompletionPort::Stop() {
  std::unique_lock lock(mutex_);
  stopped_ = true;
  const auto handles = std::exchange(handles_, {});
  lock.unlock();
  for (const auto& [key, weak] : handles) {
    if (const auto handle = weak.lock()) handle->Close();
  }
  context_->stop();
  relief_.Stop();
}

bool CompletionPort::Register(CPerHandleData& handle) {
  std::lock_guard lock(mutex_);
  if (!stopped_) handles_.emplace(&handle, handle.weak_from_this());
  return !stopped_;
}

void CompletionPort::Unregister(const CPerHandleData& handle) {
  std::lock_guard lock(mutex_);
  handles_.erase(&handle);
}

CPerHandleData::~CPerHandleData() { port_->Unregister(*this); }

bool CPerHandleData::IocpRegister() { return port_->Register(*this); }

}  // namespace TQ_QUARVEL
