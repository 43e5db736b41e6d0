// The request that starts a stream, for streams whose other requests a device may leave unanswered.
//
// Answers carry no number and go to the oldest request, so an unanswered pause or stop takes the start's.
// Therefore the last answer that went to such an older request stands in for the start's own: at once when it
// is a success and the stream has begun, otherwise when the wait has run out. Two starts that wait at the
// same time could swap their answers, so callers take turns.
//
// Any thread may call; only Outcome waits, and not on the delivery thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "quarvel/errors.h"
#include "session/request_channel.h"

namespace TQ_QUARVEL {

class StartRequest final : public CDvrControlChannel {
 public:
  // CDvrDevice::OpenRequest sends it.
  StartRequest(const DevicePtr& device, const Request& request, Milliseconds wait);

  void OnStreamBegun();
  void OnAnswerToAnother(const Packet& packet) override;

  // 0, the device's refusal, or VELTRA_ERROR_TIMEOUT.
  int32_t Outcome();
  // Afterwards: whether the outcome is a success that rests on nothing but another request's answer.
  bool IsInDoubt() const { return !answered_ && !proven_ && lastOutcome_ == VELTRA_OK; }

 private:
  void Note(const Packet& answer);
  void EndWaitIfProven();

  std::atomic<int32_t> lastOutcome_ = VELTRA_ERROR_TIMEOUT;
  std::atomic<bool> answered_ = false;
  std::atomic<bool> begun_ = false;
  std::atomic<bool> proven_ = false;
};

}  // namespace TQ_QUARVEL
