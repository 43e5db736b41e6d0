// The received bytes of one connection on their way to its socket's callbacks: it cuts them into frames,
// waits for its turn in the ready queue and hands them to a sink, and the loss after them. One thread at a
// time fills it; the rest is for any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "transport/packet_assembler.h"
#include "transport/ready_queue.h"
#include "transport/socket_interface.h"
#include "transport/tp_listener.h"

namespace TQ_QUARVEL {

// Called with no lock of the inbox held.
class PacketSink {
 public:
  virtual ~PacketSink() = default;

  // In the inbox's turn. False means not now: the same is offered again.
  virtual bool OnFrame(uint32_t connId, const Frame& frame) = 0;
  virtual bool OnLoss(uint32_t connId) = 0;

  // On the thread that closes the connection, perhaps more than once.
  virtual void OnClosed(uint32_t connId) = 0;

  // In the inbox's turn, once it has handed on every whole frame that it had, while the connection stands.
  virtual void OnDrained(uint32_t /*connId*/) {}
};

class PacketInbox final : public ITPListener,
                          public ReadyQueue::Item,
                          public AnswerWait::Target,
                          public std::enable_shared_from_this<PacketInbox> {
 public:
  PacketInbox(std::weak_ptr<PacketSink> sink, uint32_t connId) : sink_(std::move(sink)), connId_(connId) {}

  void SetRelay(bool relay);
  // Under kRefuse a frame over the limit ends the connection as a loss.
  void SetFrameLimit(size_t limit, PacketAssembler::Oversize oversize);
  // Whether no frame that the sink takes changes the limit for those behind it. Then a header over the limit
  // is refused in the read that brings it, also behind frames that wait for their turn; otherwise only behind
  // one that the sink holds back.
  void SetFixedLimit(bool fixed);

  // Whether a whole packet with the head flag waits to be handed on, also after a loss.
  bool HoldsPacket();

  // For a source that has the bytes already. Returns how many were taken, for the processing thread to
  // deliver; if not all, `onRoom` (unless empty) is called once there is room again.
  size_t Append(ByteView bytes, const std::function<void()>& onRoom = {});

  // Offers what the sink refused again.
  void Resume();

  // What its buffer holds, received or not; nothing while it is quiet.
  size_t Capacity() const;

  // Its bytes are read, and its turns taken, ahead of the others' while a wait lives.
  AnswerWait AwaitAnswer() { return AnswerWait(shared_from_this()); }
  bool IsUrgent() const noexcept override { return waiters_.load(std::memory_order_relaxed) > 0; }

  // Whether its connection has given it a reader; ReadAhead then reads what has come.
  bool CanReadAhead() const noexcept { return hasReadAhead_.load(std::memory_order_acquire); }
  void ReadAhead() const;

  MutableByteView ReserveRoom(const std::function<void()>& onRoom, bool datagram) override;
  MutableByteView FreeRoom() override;
  void SetReadAhead(std::function<void()> readAhead) override;
  void OnData(size_t count) override;
  bool IsRefused() override;
  std::optional<Clock::time_point> LastSignOfLife(Clock::time_point now) override;
  bool IsBehind() override;
  void OnProcess() override;
  void OnDisconnect() override;
  void OnClose() override;

 private:
  enum class State { kOpen, kLost, kFinished };

  void BeginWait() noexcept override;
  void EndWait() noexcept override;
  Outcome TakeTurn() noexcept override;
  bool IsTurnOver(int delivered, bool urgent, Clock::time_point end) const;
  Outcome OnDrained(std::unique_lock<std::mutex>& lock);
  template <typename Call>
  bool Offer(Call call);

  const std::weak_ptr<PacketSink> sink_;
  const uint32_t connId_;
  mutable std::mutex mutex_;
  PacketAssembler assembler_;
  // The source's, set at its first hold-back and never again, so that it can be called without the lock.
  std::function<void()> onRoom_;
  std::function<void()> readAhead_;  // set once, before the connection receives
  std::atomic<bool> hasReadAhead_ = false;
  bool heldBack_ = false;
  bool sinkHolds_ = false;  // its first frame, which the sink has not taken yet
  bool fixedLimit_ = false;
  Clock::time_point lastReceive_;
  std::optional<Clock::time_point> lastHeard_;  // when the last whole packet was handed on
  State state_ = State::kOpen;
  std::atomic<int> waiters_ = 0;
};

}  // namespace TQ_QUARVEL
