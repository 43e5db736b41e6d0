#include "media/playback/recording_callbacks.h"

#include <functional>

#include "runtime/os_thread.h"

namespace TQ_QUARVEL {
namespace {

constexpr int32_t kStreamDataKind = 0;

}  // namespace

template <typename Call>
Delivery RecordingCallbacks::Offer(Call call) {
  int32_t answer = -1;
  const auto pass = [&] { gate_.Pass([&] { answer = call(); }); };
  RunGuarded(std::cref(pass));
  if (answer == 0) return Delivery::kRefused;
  return answer > 0 ? Delivery::kTaken : Delivery::kEnded;
}

void RecordingCallbacks::ReportPosition(int32_t total, int32_t position) {
  const auto& callback = receivers_.position;
  if (callback.function == nullptr) return;
  const auto pass = [&] { gate_.Pass([&] { callback.function(handle_, total, position, callback.user); }); };
  RunGuarded(std::cref(pass));
}

Delivery RecordingCallbacks::OfferData(ByteView data) {
  return Offer([&] {
    return receivers_.data.function(handle_, kStreamDataKind, data.data(), static_cast<int32_t>(data.size()),
                                    receivers_.data.user);
  });
}

Delivery RecordingCallbacks::OfferFrame(const VELTRA_StreamFrameInfo& frame) {
  return Offer([&] { return receivers_.frame.function(handle_, &frame, receivers_.frame.user); });
}

}  // namespace TQ_QUARVEL
