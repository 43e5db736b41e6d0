// One life of a TCP or UDP socket: receiving into its listener, sending through its queue, and its end. The
// system calls are left to a subclass. Private to this layer; any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "runtime/bytes.h"
#include "runtime/clock.h"
#include "transport/endpoint.h"
#include "transport/handle_data.h"
#include "transport/iocp_listener.h"
#include "transport/send_queue.h"
#include "transport/tp_listener.h"

namespace TQ_QUARVEL {

class Connection : public CPerHandleData, protected IOCPListener {
 public:
  enum class State { kOpening, kOpen, kEnded };

  using CPerHandleData::CPerHandleData;

  // Once, before Start.
  void SetListener(std::shared_ptr<ITPListener> listener);
  // Before Start: the peer is silent from the moment it is open, not only once it has spoken.
  void CountSilenceFromOpen();
  // Counts its silence from now, as if the peer had just spoken: for a peer that has been waiting for us.
  void RestartSilence();

  // Connects, where that is still to do, and then receives.
  void Start();
  // For a stream that was open before it started, as an accepted one is: reads at once what has come, and
  // may hand it on, on this thread. Its first readiness would wait behind every completion that the port has
  // queued before it. A stream that reads before waiting is read only once this has been called.
  void ReadWhatHasCome();

  State GetState() const;
  // True when it opened, even if it has ended since.
  bool WaitOpened(Milliseconds timeout);
  // Ended, and the listener has passed on all there was.
  bool IsSpent() const;

  // Writes on this thread what the system takes at once, and queues the rest.
  int32_t Send(ByteView bytes);

  // How long the peer has sent no whole packet. Zero if it never did (unless counted from the open), or while
  // we are the ones who are behind.
  Clock::duration Silence(Clock::time_point now) const;

  // Ends it as a loss.
  void Lose();
  void Close() final;

 protected:
  void OnOpened(bool success) final;
  void OnReadable() final;
  void OnWritten(Transfer written) final;

 private:
  // Called under the lock, as sockets are not thread-safe. None of them blocks.
  virtual bool StartOpen() { return true; }  // true when it is open at once
  virtual bool ReadsDatagrams() const { return false; }
  // Whether it waits to be read only after the first read that ReadWhatHasCome makes, rather than from its
  // start: a read beside a receive that the system holds could take bytes ahead of those in it.
  virtual bool ReadsBeforeWaiting() const { return false; }
  virtual void StartWaitReadable() = 0;
  virtual void StartWrite(CTPAutoBuffer::Ref buffer, ByteView bytes) = 0;
  virtual Transfer TryRead(MutableByteView room) = 0;
  virtual Transfer TryWrite(ByteView bytes) = 0;
  virtual void ShutDownSocket() = 0;
  virtual void CloseSocket() = 0;

  void BeginReceiving();
  // Reads once: after readiness, and arms the next wait for it, or beside that wait.
  void Receive(bool besideTheWait);
  void ReceiveOrLose(bool besideTheWait);
  void ReadAhead();
  void OnRoom();
  void WriteFront();
  void OnSendFailed();
  void End();

  mutable std::mutex mutex_;
  std::condition_variable stateChanged_;
  State state_ = State::kOpening;
  bool opened_ = false;
  bool sendFailed_ = false;
  bool silentFromOpen_ = false;
  std::shared_ptr<ITPListener> listener_;
  std::function<void()> onRoom_;
  SendQueue sendQueue_;
  std::optional<Clock::time_point> silentSince_;  // silence counts from here at the earliest
};

}  // namespace TQ_QUARVEL
