// The application's callbacks of one playback or download, behind their gate. Any thread may call.
#pragma once

#include <cstdint>

#include "quarvel/playback.h"
#include "runtime/bytes.h"
#include "runtime/callback_gate.h"
#include "runtime/user_callback.h"

namespace TQ_QUARVEL {

enum class Delivery {
  kTaken,
  kRefused,  // offer the same again later
  kEnded,    // offer nothing more
};

// Any may be missing; `data` and `frame` never come together.
struct RecordingReceivers {
  UserCallback<VELTRA_PositionCallback> position;
  UserCallback<VELTRA_RecordDataCallback> data;
  UserCallback<VELTRA_RecordFrameCallback> frame;

  bool TakeStream() const { return data.function != nullptr || frame.function != nullptr; }
};

class RecordingCallbacks {
 public:
  RecordingCallbacks(int32_t handle, const RecordingReceivers& receivers)
      : handle_(handle), receivers_(receivers) {}

  const RecordingReceivers& Receivers() const { return receivers_; }

  void ReportPosition(int32_t total, int32_t position);

  // kEnded also after Shut, and when the callback throws.
  Delivery OfferData(ByteView data);
  Delivery OfferFrame(const VELTRA_StreamFrameInfo& frame);

  CallbackGate& Gate() { return gate_; }

 private:
  template <typename Call>
  Delivery Offer(Call call);

  const int32_t handle_;
  const RecordingReceivers receivers_;
  CallbackGate gate_;
};

}  // namespace TQ_QUARVEL
