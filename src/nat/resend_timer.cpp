#include "nat/resend_timer.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "nat/kp_print.h"

namespace TQ_QUARVEL {
namespace {

constexpr uint32_t kPeriod = 3000;
constexpr uint32_t kMinSample = 50;
constexpr uint32_t kMaxSample = 3000;
constexpr int32_t kMinCorrection = -100;
constexpr int32_t kMaxCorrection = 1000;
constexpr int32_t kLargeStep = 50;
constexpr int32_t kSmallStep = 10;
constexpr int64_t kManyResends = 20;

}  // namespace

void ResendTimer::CountAck(NatTime now) {
  ++period_.acks;
  if (now - periodStart_ < kPeriod) return;
  EndPeriod();
  periodStart_ = now;
}

void ResendTimer::AddRoundTrip(uint32_t milliseconds) {
  samples_[sampleCount_++ % samples_.size()] =
      static_cast<int32_t>(std::clamp(milliseconds, kMinSample, kMaxSample));
}

void ResendTimer::SmoothRoundTrip() {
  const auto count = static_cast<int32_t>(samples_.size());
  const int32_t mean = std::accumulate(samples_.begin(), samples_.end(), 0) / count;
  int32_t deviations = 0;
  for (int32_t sample : samples_) deviations += std::abs(sample - mean);
  avgAckTime_ = (avgAckTime_ * 7 + mean) / 8;
  avgAckDelta_ = (avgAckDelta_ * 5 + deviations / count) / 6;
}

// Acknowledgements that bring nothing new mean that slices were sent again too early.
void ResendTimer::AdaptCorrection() {
  const auto usefulBelow = [this](int percent) { return period_.ackedSlices < period_.acks * percent / 100; };
  if (usefulBelow(80)) {
    deltaTimeout_ += kLargeStep;
  } else if (usefulBelow(90)) {
    deltaTimeout_ += kSmallStep;
  } else if (!usefulBelow(100)) {
    deltaTimeout_ -= kLargeStep;
  }
  deltaTimeout_ = std::clamp(deltaTimeout_, kMinCorrection, kMaxCorrection);
  if (period_.resends > std::max(period_.firstSends, kManyResends)) {
    deltaTimeout_ = deltaTimeout_ > 0 ? deltaTimeout_ * 2 : deltaTimeout_ / 2;
  }
}

void ResendTimer::EndPeriod() {
  SmoothRoundTrip();
  AdaptCorrection();
  ackTimeout_ = std::clamp(avgAckTime_ + 4 * avgAckDelta_ + deltaTimeout_, kMinTimeout, kMaxTimeout);

  // No slice has been acknowledged at its first send for three periods: the time-out is too short.
  if (std::ranges::all_of(earlierSampleCounts_, [this](uint32_t count) { return count == sampleCount_; })) {
    deltaTimeout_ = kMaxTimeout - ackTimeout_;
    ackTimeout_ = kMaxTimeout;
  }
  earlierSampleCounts_ = {earlierSampleCounts_[1], earlierSampleCounts_[2], sampleCount_};
  period_ = {};
}

void ResendTimer::DumpState(const char* tag) const {
  kp_print_info(tag, "m_ackTimeout[%d]m_deltaTimeout[%d]m_avgAckTime[%d]m_avgAckDelta[%d],m_timeIndex[%u]\n",
                ackTimeout_, deltaTimeout_, avgAckTime_, avgAckDelta_, sampleCount_);
  kp_print_info(tag, "ackValidCnt=[%d]ackTotalCnt=[%d]cntNew=[%d],cntRetry=[%d]\n",
                static_cast<int>(period_.ackedSlices), static_cast<int>(period_.acks),
                static_cast<int>(period_.firstSends), static_cast<int>(period_.resends));
}

}  // namespace TQ_QUARVEL
