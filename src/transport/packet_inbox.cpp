#include "transport/packet_inbox.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "runtime/immortal.h"

namespace TQ_QUARVEL {
namespace {

// Enough to make the queue's cost per packet small, few and short enough that a flood, or a callback that
// takes long, does not hold up the others: each waits about one callback of every busy connection.
constexpr int kFramesPerTurn = 32;
constexpr std::chrono::microseconds kTurnTime{200};
// A connection that has received nothing for this long gives its buffer back.
constexpr Milliseconds kQuietTime{100};
// What a worker reads of a stream at a time while a caller waits on another connection. Before each read a
// worker looks for the answer, so the less it reads of each stream, the sooner it finds the answer. Streams
// pay for the short reads only while an answer is awaited.
constexpr size_t kReadBesideAnswer = size_t{16} * 1024;
// How many of the connections that callers wait on a worker reads ahead: the longest awaited of those that it
// can read. Each costs a read that mostly finds nothing.
constexpr size_t kMostReadAhead = 4;

// The inboxes that callers wait on, in the order their waits began. Each is kept alive by its waits.
struct Awaited {
  std::mutex mutex;
  std::vector<const PacketInbox*> inboxes;
};

Awaited& TheAwaited() {
  static Immortal<Awaited> awaited;
  return *awaited;
}

}  // namespace

void ReadAheadForWaitingCallers() {
  if (!AnswerWait::AnyLives()) return;
  std::array<std::shared_ptr<const PacketInbox>, kMostReadAhead> inboxes;
  {
    Awaited& awaited = TheAwaited();
    const std::lock_guard lock(awaited.mutex);
    auto next = inboxes.begin();
    for (const PacketInbox* inbox : awaited.inboxes) {
      if (next == inboxes.end()) break;
      if (inbox->CanReadAhead()) *next++ = inbox->shared_from_this();
    }
  }
  for (const auto& inbox : inboxes) {
    if (inbox) inbox->ReadAhead();
  }
}

void PacketInbox::BeginWait() noexcept {
  Awaited& awaited = TheAwaited();
  const std::lock_guard lock(awaited.mutex);
  if (waiters_.fetch_add(1, std::memory_order_relaxed) > 0) return;
  try {
    awaited.inboxes.push_back(this);
  } catch (const std::bad_alloc&) {
    // Its answer is then read in its turn, only later.
  }
}

void PacketInbox::EndWait() noexcept {
  Awaited& awaited = TheAwaited();
  const std::lock_guard lock(awaited.mutex);
  if (waiters_.fetch_sub(1, std::memory_order_relaxed) == 1) std::erase(awaited.inboxes, this);
}

void PacketInbox::SetReadAhead(std::function<void()> readAhead) {
  readAhead_ = std::move(readAhead);
  hasReadAhead_.store(true, std::memory_order_release);
}

void PacketInbox::ReadAhead() const {
  if (CanReadAhead()) readAhead_();
}

void PacketInbox::SetRelay(bool relay) {
  std::lock_guard lock(mutex_);
  assembler_.SetRelay(relay);
}

size_t PacketInbox::Append(ByteView bytes, const std::function<void()>& onRoom) {
  size_t taken = 0;
  while (taken < bytes.size()) {
    const MutableByteView room = ReserveRoom(onRoom, /*datagram=*/false);
    if (room.empty()) break;
    const size_t count = std::min(room.size(), bytes.size() - taken);
    std::copy_n(bytes.begin() + taken, count, room.begin());
    OnData(count);
    taken += count;
  }
  if (taken > 0) Resume();
  return taken;
}

size_t PacketInbox::Capacity() const {
  std::lock_guard lock(mutex_);
  return assembler_.Capacity();
}

void PacketInbox::Resume() { ReadyQueue::Instance().Wake(shared_from_this()); }

MutableByteView PacketInbox::ReserveRoom(const std::function<void()>& onRoom, bool datagram) {
  std::lock_guard lock(mutex_);
  const MutableByteView room = assembler_.Reserve();
  if (room.empty()) {
    heldBack_ = true;
    if (!onRoom_) onRoom_ = onRoom;  // A copy would allocate at every hold-back.
  }
  if (!datagram && AnswerWait::AnyLives() && !IsUrgent()) {
    return room.first(std::min(room.size(), kReadBesideAnswer));
  }
  return room;
}

MutableByteView PacketInbox::FreeRoom() {
  std::lock_guard lock(mutex_);
  return assembler_.Reserve();
}

void PacketInbox::SetFrameLimit(size_t limit, PacketAssembler::Oversize oversize) {
  std::lock_guard lock(mutex_);
  assembler_.SetFrameLimit(limit, oversize);
}

void PacketInbox::SetFixedLimit(bool fixed) {
  std::lock_guard lock(mutex_);
  fixedLimit_ = fixed;
}

bool PacketInbox::HoldsPacket() {
  std::lock_guard lock(mutex_);
  if (state_ == State::kFinished) return false;
  const std::optional<Frame>& frame = assembler_.Peek();
  return frame && frame->AsPacket();
}

void PacketInbox::OnData(size_t count) {
  std::lock_guard lock(mutex_);
  assembler_.Commit(count);
  if (count > 0) lastReceive_ = Clock::now();
}

// Looking at the headers that have come is what refuses them; Reserve would do it only at the next read.
bool PacketInbox::IsRefused() {
  std::lock_guard lock(mutex_);
  assembler_.Peek();
  if (sinkHolds_ || fixedLimit_) assembler_.LookAhead();
  return assembler_.IsRefused();
}

std::optional<Clock::time_point> PacketInbox::LastSignOfLife(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (state_ == State::kOpen) {
    const std::optional<Frame>& frame = assembler_.Peek();
    if (frame && frame->AsPacket()) return now;
  }
  return lastHeard_;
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
  const bool urgent = IsUrgent();
  const Clock::time_point end = Clock::now() + kTurnTime;
  std::unique_lock lock(mutex_);
  for (int delivered = 0; state_ != State::kFinished;) {
    const std::optional<Frame> frame = assembler_.Peek();
    if (!frame) return OnDrained(lock);
    // A plain frame without the head flag is for nobody. Dropped here, a flood of it costs little more than
    // its reading, and a connection that ends after one is soon done.
    const bool packet = frame->AsPacket().has_value();
    if (!packet && frame->form == Frame::Form::kPlain) {
      assembler_.Pop();
      continue;
    }
    if (IsTurnOver(delivered, urgent, end)) return Outcome::kMore;
    lock.unlock();
    const bool taken = Offer([&](PacketSink& sink) { return sink.OnFrame(connId_, *frame); });
    lock.lock();
    sinkHolds_ = !taken;
    if (!taken) {
      // A stream that has broken its rules forfeits what its sink holds back: its loss goes ahead.
      assembler_.LookAhead();
      if (!assembler_.IsRefused()) return Outcome::kHeld;
      assembler_.Forfeit();
      return OnDrained(lock);
    }
    if (packet) lastHeard_ = Clock::now();
    assembler_.Pop();
    ++delivered;
  }
  return Outcome::kDone;
}

bool PacketInbox::IsTurnOver(int delivered, bool urgent, Clock::time_point end) const {
  if (delivered == 0) return false;
  return delivered == kFramesPerTurn || (!urgent && ReadyQueue::Instance().UrgentWaiting()) ||
         Clock::now() >= end;
}

// A connection that still holds a buffer is looked at again until it has been quiet long enough to give it
// back. One that sent a frame over its limit ends here, as a loss.
PacketInbox::Outcome PacketInbox::OnDrained(std::unique_lock<std::mutex>& lock) {
  if (assembler_.IsRefused() && state_ == State::kOpen) state_ = State::kLost;
  const bool lost = state_ == State::kLost;
  const bool resume = std::exchange(heldBack_, false) && onRoom_;
  const bool quiet = Clock::now() - lastReceive_ >= kQuietTime;
  if (quiet) assembler_.Release();
  const bool holding = !quiet && assembler_.Capacity() > 0;
  lock.unlock();
  if (resume) onRoom_();
  if (!lost) {
    Offer([&](PacketSink& sink) {
      sink.OnDrained(connId_);
      return true;
    });
    return holding ? Outcome::kHeld : Outcome::kDone;
  }

  if (!Offer([&](PacketSink& sink) { return sink.OnLoss(connId_); })) return Outcome::kHeld;
  lock.lock();
  state_ = State::kFinished;
  return Outcome::kDone;
}

}  // namespace TQ_QUARVEL
