// How long reliable UDP waits for an acknowledgement, worked out every three seconds from the round trips
// seen and from how many resends turned out needless. One thread at a time.
#pragma once

#include <array>
#include <cstdint>

#include "nat/datagram.h"

namespace TQ_QUARVEL {

class ResendTimer {
 public:
  ResendTimer() { samples_.fill(kInitialRoundTrip); }

  uint32_t Timeout() const { return static_cast<uint32_t>(ackTimeout_); }
  bool LinkIsSlow() const { return avgAckTime_ >= kSlowRoundTrip; }

  void CountSend(bool again) { ++(again ? period_.resends : period_.firstSends); }
  void CountAck(NatTime now);
  void CountAckedSlice() { ++period_.ackedSlices; }
  // Only of slices sent once: the acknowledgement of a resent one could answer either send.
  void AddRoundTrip(uint32_t milliseconds);

  void DumpState(const char* tag) const;

 private:
  static constexpr int32_t kInitialRoundTrip = 100;
  static constexpr int32_t kSlowRoundTrip = 100;
  static constexpr int32_t kMinTimeout = 500;
  static constexpr int32_t kMaxTimeout = 3000;

  struct Period {
    int64_t acks = 0;
    int64_t ackedSlices = 0;
    int64_t firstSends = 0;
    int64_t resends = 0;
  };

  void SmoothRoundTrip();
  void AdaptCorrection();
  void EndPeriod();

  std::array<int32_t, 128> samples_{};
  uint32_t sampleCount_ = 0;
  std::array<uint32_t, 3> earlierSampleCounts_{1, 2, 3};
  int32_t avgAckTime_ = kInitialRoundTrip;
  int32_t avgAckDelta_ = 0;
  int32_t ackTimeout_ = kMinTimeout;
  int32_t deltaTimeout_ = 0;
  Period period_{.acks = 10000};  // so the first period errs towards waiting longer
  NatTime periodStart_ = 0;
};

}  // namespace TQ_QUARVEL
