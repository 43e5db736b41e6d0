// The channel on which one request waits for its answer. Services use session/request.h instead; the kinds of
// channel (control, configuration, search) differ only in which packets they take for theirs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "session/request.h"

namespace TQ_QUARVEL {

// The meeting of one waiting thread and the delivery thread.
class SyncWaitContext {
 public:
  explicit SyncWaitContext(AnswerHandler handler) : handler_(std::move(handler)) {}

  // Hands the packet to the handler. True when nothing more is awaited.
  bool Deliver(const Packet& packet);
  // Ends the wait without an answer.
  void Abandon();
  // Whether the whole answer came. Afterwards the handler is gone.
  bool WaitUntil(Clock::time_point deadline);

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  AnswerHandler handler_;
  bool answered_ = false;
};

class CDvrRequestChannel : public CDvrChannel {
 public:
  // How well a packet fits as the answer. The best fit gets it, and among equals the oldest request.
  enum class Fit { kNone, kPossible, kByMessageId, kExact };

  CDvrRequestChannel(const DevicePtr& device, ChannelType type, const Request& request, AnswerHandler handler,
                     Clock::time_point deadline);

  virtual Fit FitOf(const PacketHeader& reply) const = 0;

  // Takes the request's number before the channel is filed, and gives the sequence to send.
  uint32_t Number(uint32_t requestNumber);
  bool IsExpired(Clock::time_point now) const { return now > deadline_; }

  virtual void OnAnswer(const Packet& packet);
  // A packet that fits this request has gone to an older one, or one that it fits better.
  virtual void OnAnswerToAnother(const Packet& /*packet*/) {}
  void Abandon() { wait_.Abandon(); }
  bool Wait() { return wait_.WaitUntil(deadline_); }

 protected:
  // Replies are numbered one above their request.
  bool IsReplyId(MessageId id) const;
  // A relay does not keep the numbers, so there any will do.
  bool HasNumber(const PacketHeader& reply) const { return relayed_ || reply.sequence == sequence_; }
  ReplyRoute Route() const { return route_; }
  uint32_t RequestNumber() const { return requestNumber_; }

 private:
  const MessageId requestId_;
  const ReplyRoute route_;
  const bool relayed_;
  const Clock::time_point deadline_;
  uint32_t requestNumber_ = 0;
  uint32_t sequence_ = 0;
  SyncWaitContext wait_;
};

class CDvrControlChannel : public CDvrRequestChannel {
 public:
  using CDvrRequestChannel::CDvrRequestChannel;

  Fit FitOf(const PacketHeader& reply) const override {
    return IsReplyId(reply.messageId) ? Fit::kByMessageId : Fit::kNone;
  }
};

using RequestChannelPtr = std::shared_ptr<CDvrRequestChannel>;

RequestChannelPtr MakeRequestChannel(const DevicePtr& device, const Request& request, AnswerHandler handler,
                                     Clock::time_point deadline);

}  // namespace TQ_QUARVEL
