#include "nat/udp_safe_send.h"

#include "nat/kp_print.h"

namespace TQ_QUARVEL {
namespace {

constexpr const char* kTag = "CUdpSafeSendHelper";
constexpr size_t kSlowLinkBurst = 9;
constexpr uint32_t kReorderTolerance = 2;

}  // namespace

size_t CUdpSafeSendHelper::PutMessage(ByteView bytes, bool first, bool last) {
  if (!ring_) {
    kp_print_info(kTag, "CUdpSafeSendHelper::init m_bufSize=[%zu],m_MTUSize=[%zu]\n", bufSize_, mtuSize_);
    ring_.emplace(bufSize_, 2 * mtuSize_);
  }
  size_t taken = 0;
  while (taken < bytes.size()) {
    const ByteView payload =
        bytes.subspan(taken, std::min(mtuSize_ - SliceHeader::kSize, bytes.size() - taken));
    const MutableByteView slice = ring_->Allocate(SliceHeader::kSize + payload.size());
    if (slice.empty()) break;

    SliceHeader header{.seq = nextSeq_++, .flags = SliceHeader::kData};
    if (first && taken == 0) header.flags |= SliceHeader::kFirst;
    taken += payload.size();
    if (last && taken == bytes.size()) header.flags |= SliceHeader::kLast;
    header.Write(slice);
    std::ranges::copy(payload, slice.begin() + SliceHeader::kSize);
    slices_.push_back({.bytes = slice, .seq = header.seq});
  }
  return taken;
}

ByteView CUdpSafeSendHelper::GetSlice(NatTime now) {
  for (Slice& slice : slices_) {
    if (slice.acked || (!slice.due && Elapsed(slice.sentAt, now) < timer_.Timeout())) continue;
    slice.sent = slice.sent == Sent::kNever ? Sent::kOnce : Sent::kAgain;
    slice.sentAt = now;
    slice.due = false;
    timer_.CountSend(slice.sent == Sent::kAgain);
    return slice.bytes;
  }
  return {};
}

std::vector<ByteView> CUdpSafeSendHelper::GetSlices(NatTime now) {
  std::vector<ByteView> due;
  while (!timer_.LinkIsSlow() || due.size() < kSlowLinkBurst) {
    const ByteView slice = GetSlice(now);
    if (slice.empty()) break;
    due.push_back(slice);
  }
  return due;
}

void CUdpSafeSendHelper::OnAck(uint32_t seq, uint32_t count, NatTime now) {
  timer_.CountAck(now);
  for (Slice& slice : slices_) {
    if (slice.acked) continue;
    if (SeqCompare(slice.seq, seq) < 0) {
      // Overtaken by more than reordering explains: resend without waiting, but only once.
      const bool overtaken = count > kReorderTolerance || SeqCompare(slice.seq + kReorderTolerance, seq) < 0;
      if (overtaken && slice.sent == Sent::kOnce) {
        slice.sent = Sent::kAgain;
        slice.due = true;
      }
    } else if (SeqCompare(slice.seq, seq + count - 1) <= 0) {
      slice.acked = true;
      timer_.CountAckedSlice();
      if (slice.sent == Sent::kOnce) timer_.AddRoundTrip(Elapsed(slice.sentAt, now));
    }
  }
  ReleaseAcked();
}

void CUdpSafeSendHelper::ReleaseAcked() {
  for (; !slices_.empty() && slices_.front().acked; slices_.pop_front())
    ring_->Release(slices_.front().bytes);
}

void CUdpSafeSendHelper::RequestReset() {
  slices_.clear();
  ring_.reset();
  nextSeq_ = 0;
  timer_ = {};
}

void CUdpSafeSendHelper::DumpState() const {
  kp_print_info(kTag, "Todo ======>\n");
  kp_print_info(kTag, "listsize[%zu]uSeq[%u]MTUSize[%zu],bufSize[%zu]\n", slices_.size(), nextSeq_, mtuSize_,
                bufSize_);
  timer_.DumpState(kTag);
  for (const Slice& slice : slices_) {
    kp_print_info(kTag, "seq[%u] ackflag[%d] waitflag[%d] length[%zu] timestamp[%u]======>\n", slice.seq,
                  slice.acked, static_cast<int>(slice.sent), slice.bytes.size(), slice.sentAt);
  }
}

}  // namespace TQ_QUARVEL
