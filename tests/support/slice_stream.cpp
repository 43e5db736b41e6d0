/*
 * Carries messages in numbered slices that may get lost or overtake each other. Write cuts a
 * message up and keeps each slice until NoteAck removes it; Receive acknowledges data slices and
 * delivers their payloads in order. Resending after a timeout happens only inside Flush, so it
 * must be called again as time passes.
 */
#include "support/slice_stream.h"

#include <utility>

namespace sim {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kPayloadSize = 1388;
constexpr uint32_t kWindow = 58;
constexpr uint32_t kReorderTolerance = 2;
constexpr std::chrono::milliseconds kResendAfter{500};

}  // namespace

void SliceStream::Write(std::string_view message) {
  for (size_t at = 0; at < message.size(); at += kPayloadSize, ++nextOut_) {
    // A message of 3000 bytes becomes slices of 1388, 1388 and 224 bytes; one that fits a single
    // slice is both first and last.
    const int flags =
        kSliceData | (at == 0 ? kSliceFirst : 0) | (at + kPayloadSize >= message.size() ? kSliceLast : 0);
    outgoing_[nextOut_].slice =
        Slice(nextOut_, static_cast<uint8_t>(flags), message.substr(at, kPayloadSize));
  }
  Flush();
}

void SliceStream::Receive(const Wire& slice) {
  if (!slice.bytes.starts_with("KQIP")) return;
  const uint32_t seq = slice.Number(4);
  if (slice.Number(9, 1) & kSliceAck) return NoteAck(seq, slice.Number(8, 1));

  // Repeated slices are acknowledged too, since the earlier acknowledgement may have been lost;
  // the check below keeps them from being delivered twice.
  sendSlice_(Slice(seq, kSliceAck));
  if (seq >= nextIn_) early_.emplace(seq, slice.From(kHeaderSize));
  while (const auto next = early_.extract(nextIn_)) {
    ++nextIn_;
    deliver_(next.mapped());
  }
}

void SliceStream::NoteAck(uint32_t first, uint32_t count) {
  for (uint32_t seq = first; seq != first + count; ++seq) {
    if (const auto acked = outgoing_.extract(seq)) acknowledged_ += acked.mapped().slice.size() - kHeaderSize;
  }
  for (auto& [seq, outgoing] : outgoing_) {
    // An acknowledgement up to 10 makes waiting slices below 8 due at once. Each is hurried just
    // once and then waits for the timeout.
    if (seq + kReorderTolerance >= first + count - 1) break;
    if (!std::exchange(outgoing.hurried, true)) outgoing.due = {};
  }
  Flush();
}

void SliceStream::Flush() {
  const Clock::time_point now = Clock::now();
  for (auto& [seq, outgoing] : outgoing_) {
    // The window counts from the oldest unacknowledged slice, so one gap holds back everything 58
    // or more beyond it.
    if (seq >= outgoing_.begin()->first + kWindow) break;
    if (outgoing.due > now) continue;
    outgoing.due = now + kResendAfter;
    sendSlice_(outgoing.slice);
  }
}

void SliceStream::Reset() {
  outgoing_.clear();
  early_.clear();
  nextOut_ = nextIn_ = 0;
}

}  // namespace sim
