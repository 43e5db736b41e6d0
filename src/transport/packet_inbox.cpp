#include "transport/packet_inbox.h"

#include <algorithm>
#include <utility>

namespace TQ_QUARVEL {
namespace {

// Enough to make the queue's cost per packet small, few enough that a flood does not starve the others.
constexpr int kFramesPerTurn = 32;

}  // namespace

void PacketInbox::SetRelay(bool relay) {
  std::lock_guard lock(mutex_);
  assembler_.SetRelay(relay);
}

size_t PacketInbox::Append(ByteView bytes, const std::function<void()>& onRoom) {
  size_t taken = 0;
  while (taken < bytes.size()) {
    const MutableByteView room = ReserveRoom(onRoom);
    if (room.empty()) break;
    const size_t count = std::min(room.size(), bytes.size() - taken);
    std::copy_n(bytes.begin() + taken, count, room.begin());
    OnData(count);
    taken += count;
  }
  if (taken > 0) Resume();
  return taken;
}

void PacketInbox::Resume() { ReadyQueue::Instance().Wake(shared_from_this()); }

MutableByteView PacketInbox::ReserveRoom(const std::function<void()>& onRoom) {
  std::lock_guard lock(mutex_);
  const MutableByteView room = assembler_.Reserve();
  if (room.empty()) onRoom_ = onRoom;
  return room;
}

bool PacketInbox::OnData(size_t count) {
  std::lock_guard lock(mutex_);
  assembler_.Commit(count);
  // A frame without the head flag is dropped unread, like noise.
  const std::optional<Frame>& frame = assembler_.Peek();
  return frame && frame->AsPacket();
}

bool PacketInbox::IsBehind() {
  std::lock_guard lock(mutex_);
  return state_ == State::kLost || (state_ == State::kOpen && assembler_.Peek());
}

void PacketInbox::OnProcess() { ReadyQueue::Instance().RunOrWake(shared_from_this()); }

void PacketInbox::OnDisconnect() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::kOpen) return;
    state_ = State::kLost;
  }
  Resume();
}

void PacketInbox::OnClose() {
  {
    std::lock_guard lock(mutex_);
    state_ = State::kFinished;
  }
  if (const auto sink = sink_.lock()) sink->OnClosed(connId_);
}

// The sink is held for one call only, so that a socket dropped inside its callback gets no further one.
template <typename Call>
bool PacketInbox::Offer(Call call) {
  try {
    const auto sink = sink_.lock();
    return !sink || call(*sink);
  } catch (...) {
    return true;  // Offering it again would only fail again.
  }
}

PacketInbox::Outcome PacketInbox::TakeTurn() noexcept {
  std::unique_lock lock(mutex_);
  for (int delivered = 0; state_ != State::kFinished; ++delivered) {
    const std::optional<Frame> frame = assembler_.Peek();
    if (!frame) return OnDrained(lock);
    if (delivered == kFramesPerTurn) return Outcome::kMore;
    lock.unlock();
    if (!Offer([&](PacketSink& sink) { return sink.OnFrame(connId_, *frame); })) return Outcome::kHeld;
    lock.lock();
    assembler_.Pop();
  }
  return Outcome::kDone;
}

PacketInbox::Outcome PacketInbox::OnDrained(std::unique_lock<std::mutex>& lock) {
  const bool lost = state_ == State::kLost;
  const std::function<void()> onRoom = std::exchange(onRoom_, nullptr);
  lock.unlock();
  if (onRoom) onRoom();
  if (!lost) return Outcome::kDone;

  if (!Offer([&](PacketSink& sink) { return sink.OnLoss(connId_); })) return Outcome::kHeld;
  lock.lock();
  state_ = State::kFinished;
  return Outcome::kDone;
}

}  // namespace TQ_QUARVEL
