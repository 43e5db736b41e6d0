#include "transport/packet_assembler.h"

#include <algorithm>
#include <cstring>

namespace TQ_QUARVEL {
namespace {

// What the headers at the start of a frame say.
struct Announcement {
  Frame::Form form;
  uint64_t size;
  bool credible;  // the size comes from what looks like a header
};

size_t PacketOffset(Frame::Form form) { return form == Frame::Form::kRelayed ? RelayPrefix::kSize : 0; }

// None while the headers are incomplete.
std::optional<Announcement> ReadAnnouncement(ByteView bytes, bool relay) {
  auto form = Frame::Form::kPlain;
  if (relay && bytes.size() >= RelayHeader::kSize && AsText(bytes).front() == RelayHeader::kTag.front()) {
    const RelayHeader header = RelayHeader::Parse(bytes);
    if (header.type != RelayHeader::Type::kSession || header.payloadLength != 0) {
      return Announcement{Frame::Form::kRelayMessage, RelayHeader::kSize + header.payloadLength, true};
    }
    form = Frame::Form::kRelayed;
  }
  const uint64_t bodyOffset = PacketOffset(form) + PacketHeader::kSize;
  if (bytes.size() < bodyOffset) return std::nullopt;
  const PacketHeader header = PacketHeader::Parse(bytes.subspan(PacketOffset(form)));
  return Announcement{form, bodyOffset + header.bodyLength, header.headFlag == PacketHeader::kHeadFlag};
}

}  // namespace

std::optional<Packet> Frame::AsPacket() const {
  if (form == Form::kRelayMessage) return std::nullopt;
  const ByteView packet = bytes.subspan(PacketOffset(form));
  const PacketHeader header = PacketHeader::Parse(packet);
  if (header.headFlag != PacketHeader::kHeadFlag) return std::nullopt;
  return Packet{header, packet.subspan(PacketHeader::kSize)};
}

void PacketAssembler::SetFrameLimit(size_t limit, Oversize oversize) {
  limit_ = std::min(limit, kFrameLimit);
  baseCapacity_ = std::min(kStreamCapacity, limit_ + kLeastRoom);
  oversize_ = oversize;
  lookedAheadTo_ = 0;
}

namespace {

bool IsRefusal(const Announcement& next, size_t limit, PacketAssembler::Oversize oversize) {
  return next.size >= limit && next.credible && oversize == PacketAssembler::Oversize::kRefuse;
}

}  // namespace

MutableByteView PacketAssembler::Reserve() {
  lent_ = false;
  // Only an incomplete frame is ever moved: nobody has borrowed it, and no byte is moved twice. Peek may
  // refuse what has come, and then nothing more is taken.
  if (!Peek() && !IsRefused()) Refit();
  if (IsRefused()) return {};
  if (capacity_ - write_ < kLeastRoom) return {};
  lent_ = true;
  return {storage_.get() + write_, capacity_ - write_};
}

// Moves the unfinished frame to the start of a buffer that leaves room for its rest. Only a frame under the
// limit is ever kept whole, so only such a frame may widen the buffer: what a header announces beyond it is
// never reserved.
void PacketAssembler::Refit() {
  const ByteView unread = Unread();
  const std::optional<Announcement> next = ReadAnnouncement(unread, relay_);
  const size_t needed = next && next->size < limit_ && next->size + kLeastRoom > baseCapacity_
                            ? static_cast<size_t>(next->size) + kLeastRoom
                            : baseCapacity_;
  if (needed != capacity_) {
    auto storage = std::make_unique_for_overwrite<uint8_t[]>(needed);
    std::ranges::copy(unread, storage.get());
    storage_ = std::move(storage);
    capacity_ = needed;
  } else if (read_ > 0) {
    std::memmove(storage_.get(), unread.data(), unread.size());
  }
  lookedAheadTo_ = lookedAheadTo_ > read_ ? lookedAheadTo_ - read_ : 0;
  write_ = unread.size();
  read_ = 0;
}

void PacketAssembler::Release() {
  if (lent_ || first_ || read_ != write_) return;
  storage_.reset();
  capacity_ = read_ = write_ = lookedAheadTo_ = 0;
}

const std::optional<Frame>& PacketAssembler::Peek() {
  while (!first_ && !AtRefusal()) {
    Skip();
    const std::optional<Announcement> next = ReadAnnouncement(Unread(), relay_);
    if (!next) break;
    if (IsRefusal(*next, limit_, oversize_)) {
      refusedAt_ = read_;
    } else if (next->size >= limit_) {
      // After noise the best guess for the next header is the start of the next receive.
      toSkip_ = next->credible ? next->size : Unread().size();
    } else if (next->size <= Unread().size()) {
      first_ = Frame{next->form, Unread().first(next->size)};
    } else {
      break;
    }
  }
  return first_;
}

// Each header is read once. Noise that is skipped ends the look, as what follows it is cut afresh.
void PacketAssembler::LookAhead() {
  if (!Peek() || oversize_ != Oversize::kRefuse || IsRefused()) return;
  size_t at = std::max(lookedAheadTo_, read_ + first_->bytes.size());
  while (const std::optional<Announcement> next =
             ReadAnnouncement({storage_.get() + at, write_ - at}, relay_)) {
    if (IsRefusal(*next, limit_, oversize_)) {
      refusedAt_ = at;
      break;
    }
    if (next->size >= limit_ || next->size > write_ - at) break;
    at += static_cast<size_t>(next->size);
  }
  lookedAheadTo_ = at;
}

void PacketAssembler::Pop() {
  if (first_) read_ += first_->bytes.size();
  first_.reset();
}

void PacketAssembler::Skip() {
  const uint64_t count = std::min<uint64_t>(toSkip_, Unread().size());
  read_ += count;
  toSkip_ -= count;
}

}  // namespace TQ_QUARVEL
