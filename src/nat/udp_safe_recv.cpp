#include "nat/udp_safe_recv.h"

#include <bit>

#include "nat/kp_print.h"

namespace TQ_QUARVEL {
namespace {

constexpr const char* kTag = "UdpSafeRecvHelper";
constexpr uint32_t kAckRunLimit = 16;

bool Reject(const char* reason) {
  kp_print_error(kTag, "PutSlice failed,%s\n", reason);
  return false;
}

}  // namespace

bool UdpSafeRecvHelper::PutSlice(ByteView slice) {
  if (slots_.empty()) {
    kp_print_info(kTag, "UdpSafeRecvHelper::init m_bufSize=[%zu],m_MTUSize=[%zu]\n", bufSize_, mtuSize_);
    slots_.resize(bufSize_ / mtuSize_ + 1);  // the window includes both of its limits
  }
  if (slice.size() < SliceHeader::kSize || slice.size() > mtuSize_) return Reject("Invalid Args1 ");
  const auto header = SliceHeader::Read(slice);
  if (!header) return Reject("Invalid Date_1");
  if (header->Has(SliceHeader::kAck) || !header->Has(SliceHeader::kData)) return Reject("Invalid Date_2");

  if (SeqCompare(header->seq, leftLimit_) < 0) {
    // A slice that was delivered already shows that acknowledgements were lost: repeat all since.
    QueueAck(header->seq, static_cast<uint8_t>(leftLimit_ - header->seq));
    return true;
  }
  const uint32_t distance = header->seq - leftLimit_;
  if (distance >= slots_.size()) {
    kp_print_info(kTag, "out of right range seq=[%u],leftLimit=[%u],rightLimit=[%u]\n", header->seq,
                  leftLimit_, RightLimit());
    return true;
  }
  if (Slot& slot = slots_[SlotIndex(distance)]; !slot.header) {
    slot.payload.assign(slice.begin() + SliceHeader::kSize, slice.end());
    slot.header = header;
  }
  AddAck(header->seq);
  return true;
}

void UdpSafeRecvHelper::AddAck(uint32_t seq) {
  uint8_t count = 1;
  if (SeqCompare(seq, ackMax_) > 0) {
    const uint32_t advance = seq - ackMax_;
    ackBits_ = static_cast<uint16_t>((advance < kAckRunLimit ? ackBits_ << advance : 0) | 1);
    ackMax_ = seq;
    count = static_cast<uint8_t>(std::countr_one(ackBits_));
  } else if (ackMax_ - seq < kAckRunLimit) {
    ackBits_ |= 1U << (ackMax_ - seq);
  }
  QueueAck(seq + 1 - count, count);
}

void UdpSafeRecvHelper::QueueAck(uint32_t first, uint8_t count) {
  uint8_t& pending = pendingAcks_[first];
  pending = std::max(pending, count);
}

std::optional<UdpSafeRecvHelper::AckPacket> UdpSafeRecvHelper::GetAckPacket() {
  if (IsAckEmpty()) return std::nullopt;
  const auto lowest = pendingAcks_.extract(pendingAcks_.begin());
  AckPacket packet{};
  SliceHeader{lowest.key(), lowest.mapped(), SliceHeader::kAck}.Write(packet);
  return packet;
}

bool UdpSafeRecvHelper::IsBroken() const {
  if (slots_.empty() || insideMessage_) return false;
  const auto& next = slots_[leftSlot_].header;
  return next && !next->Has(SliceHeader::kFirst);
}

size_t UdpSafeRecvHelper::DeliverableSlices() const {
  if (IsBroken()) return 0;
  for (size_t distance = 0; distance < slots_.size(); ++distance) {
    const auto& header = slots_[SlotIndex(distance)].header;
    if (!header) return 0;
    if (header->Has(SliceHeader::kLast)) return distance + 1;
  }
  return slots_.size();
}

std::optional<Bytes> UdpSafeRecvHelper::GetWholeMessage() {
  const size_t count = DeliverableSlices();
  if (count == 0) return std::nullopt;
  Bytes message;
  message.reserve(count * mtuSize_);
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots_[leftSlot_];
    message.insert(message.end(), slot.payload.begin(), slot.payload.end());
    insideMessage_ = !slot.header->Has(SliceHeader::kLast);
    slot.header.reset();
    leftSlot_ = SlotIndex(1);
    ++leftLimit_;
  }
  return message;
}

void UdpSafeRecvHelper::RequestReset() {
  UdpSafeRecvHelper fresh;
  fresh.mtuSize_ = mtuSize_;
  fresh.bufSize_ = bufSize_;
  *this = std::move(fresh);
}

void UdpSafeRecvHelper::DumpState() const {
  kp_print_info(kTag, "Todo ======>\n");
  kp_print_info(kTag, "m_leftLimit[%u] m_curSeq[%u] m_rightLimit[%u] ======>\n", leftLimit_, ackMax_,
                RightLimit());
  for (size_t distance = 0; distance < slots_.size(); ++distance) {
    const Slot& slot = slots_[SlotIndex(distance)];
    if (!slot.header) continue;
    kp_print_info(kTag, "seq[%u] sflag[%d] eflag[%d] length[%zu] pos[%zu]======>\n", slot.header->seq,
                  slot.header->Has(SliceHeader::kFirst), slot.header->Has(SliceHeader::kLast),
                  slot.payload.size(), SlotIndex(distance));
  }
}

}  // namespace TQ_QUARVEL
