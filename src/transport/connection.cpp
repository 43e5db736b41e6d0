#include "transport/connection.h"

#include <algorithm>
#include <utility>

namespace TQ_QUARVEL {
namespace {

// What one turn delivers of a stream, and what is still in the processor's cache when it does.
constexpr size_t kLongestRead = size_t{256} * 1024;

}  // namespace

void Connection::SetListener(std::shared_ptr<ITPListener> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
  onRoom_ = Weakly(&Connection::OnRoom);
  listener_->SetReadAhead(Weakly(&Connection::ReadAhead));
}

void Connection::CountSilenceFromOpen() {
  std::lock_guard lock(mutex_);
  silentFromOpen_ = true;
}

void Connection::Start() {
  std::lock_guard lock(mutex_);
  if (state_ == State::kOpening && StartOpen()) BeginReceiving();
}

void Connection::ReadWhatHasCome() {
  if (ReadsBeforeWaiting()) {
    ReceiveOrLose(/*besideTheWait=*/false);
  } else if (!ReadsDatagrams()) {
    ReadAhead();
  }
}

Connection::State Connection::GetState() const {
  std::lock_guard lock(mutex_);
  return state_;
}

bool Connection::WaitOpened(Milliseconds timeout) {
  std::unique_lock lock(mutex_);
  stateChanged_.wait_for(lock, timeout, [this] { return state_ != State::kOpening; });
  return opened_;
}

bool Connection::IsSpent() const {
  std::lock_guard lock(mutex_);
  return state_ == State::kEnded && !listener_->IsBehind();
}

int32_t Connection::Send(ByteView bytes) {
  if (bytes.empty()) return kSocketFailed;
  std::lock_guard lock(mutex_);
  if (state_ != State::kOpen || sendFailed_) return kSocketNotConnected;
  if (sendQueue_.Full()) return kSocketQueueFull;
  if (!sendQueue_.Empty()) {
    sendQueue_.Push(bytes);
    return kSocketOk;
  }
  const Transfer written = TryWrite(bytes);
  if (written.failed) {
    OnSendFailed();
    return kSocketFailed;
  }
  if (written.count < bytes.size()) {
    // Part of the packet is out: without its rest, nothing that follows would be read right.
    try {
      sendQueue_.Push(bytes.subspan(written.count));
    } catch (...) {
      OnSendFailed();
      return kSocketFailed;
    }
    WriteFront();
  }
  return kSocketOk;
}

void Connection::RestartSilence() {
  std::lock_guard lock(mutex_);
  silentSince_ = Clock::now();
}

Clock::duration Connection::Silence(Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  if (state_ != State::kOpen) return {};
  std::optional<Clock::time_point> since = listener_->LastSignOfLife(now);
  if (silentSince_ && (!since || *since < *silentSince_)) since = silentSince_;
  return since && *since < now ? now - *since : Clock::duration{};
}

void Connection::Lose() {
  std::lock_guard lock(mutex_);
  if (state_ != State::kOpen) return;
  End();
  listener_->OnDisconnect();
}

void Connection::Close() {
  std::unique_lock lock(mutex_);
  End();
  const std::shared_ptr<ITPListener> listener = listener_;
  lock.unlock();
  if (listener) listener->OnClose();
}

void Connection::OnOpened(bool success) {
  if (!success) return Close();
  std::unique_lock lock(mutex_);
  try {
    if (state_ == State::kOpening) BeginReceiving();
  } catch (...) {
    lock.unlock();
    Lose();
  }
}

void Connection::BeginReceiving() {
  state_ = State::kOpen;
  opened_ = true;
  if (silentFromOpen_) silentSince_ = Clock::now();
  if (!ReadsBeforeWaiting()) StartWaitReadable();
  stateChanged_.notify_all();
}

// The system is never lent the listener's buffer: a stream waits for readiness and then reads, or receives
// into a small buffer of its own. So the listener is free to reuse or drop its buffer between two reads.
void Connection::OnReadable() {
  ReadAheadForWaitingCallers();
  ReceiveOrLose(/*besideTheWait=*/false);
}

// The wait for readiness stays armed, and it finds whatever this read leaves, such as the end.
void Connection::ReadAhead() { ReceiveOrLose(/*besideTheWait=*/true); }

// Should its bytes find no memory, or its next wait for readiness fail to be armed, nothing would ever read
// the connection again: it is lost instead, and its owner hears of that.
void Connection::ReceiveOrLose(bool besideTheWait) {
  try {
    Receive(besideTheWait);
  } catch (...) {
    Lose();
  }
}

void Connection::Receive(bool besideTheWait) {
  std::unique_lock lock(mutex_);
  if (state_ != State::kOpen) return;
  const MutableByteView room =
      besideTheWait ? listener_->FreeRoom() : listener_->ReserveRoom(onRoom_, ReadsDatagrams());
  // Its descriptor is not kept for what it may not send, nor is more of it read.
  if (room.empty()) {
    if (listener_->IsRefused()) {
      lock.unlock();
      Lose();
    }
    return;
  }

  const Transfer read = TryRead(room.first(std::min(room.size(), kLongestRead)));
  if (read.failed) {
    lock.unlock();
    return Lose();
  }
  // Before the next wait is armed: should that fail, what was read is still handed on ahead of the loss. No
  // bytes give a quiet connection's buffer back.
  listener_->OnData(read.count);
  if (read.count > 0 && listener_->IsRefused()) {
    lock.unlock();
    return Lose();
  }
  if (!besideTheWait) StartWaitReadable();
  if (read.count == 0) return;
  lock.unlock();
  listener_->OnProcess();
}

void Connection::OnWritten(Transfer written) {
  std::lock_guard lock(mutex_);
  if (state_ != State::kOpen) return;
  if (written.failed) return OnSendFailed();
  sendQueue_.Advance(written.count);
  if (!sendQueue_.Empty()) WriteFront();
}

// Under the lock. A write that cannot be started would leave the queue waiting for ever: it fails the
// connection's sending instead, as a failed write does.
void Connection::WriteFront() {
  try {
    StartWrite(sendQueue_.FrontBuffer(), sendQueue_.Front());
  } catch (...) {
    OnSendFailed();
  }
}

// The time that the connection was held back is no sign of life: a peer that only sends noise fills the room
// again and again.
void Connection::OnRoom() {
  std::unique_lock lock(mutex_);
  if (state_ != State::kOpen) return;
  try {
    StartWaitReadable();
  } catch (...) {
    lock.unlock();
    Lose();
  }
}

// The receiving side reports the loss, after what the peer still sent.
void Connection::OnSendFailed() {
  sendFailed_ = true;
  sendQueue_.Clear();
  ShutDownSocket();
}

void Connection::End() {
  state_ = State::kEnded;
  sendQueue_.Clear();
  CloseSocket();
  stateChanged_.notify_all();
}

}  // namespace TQ_QUARVEL
