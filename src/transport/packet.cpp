#include "transport/packet.h"

#include <algorithm>

namespace TQ_QUARVEL {
namespace {

// Offsets in a PacketHeader.
constexpr size_t kHeadFlagAt = 0;
constexpr size_t kArgumentAt = 2;
constexpr size_t kSessionIdAt = 4;
constexpr size_t kSequenceAt = 8;
constexpr size_t kTotalPacketsAt = 12;
constexpr size_t kCurrentPacketAt = 13;
constexpr size_t kMessageIdAt = 14;
constexpr size_t kBodyLengthAt = 16;

// Offsets in a RelayHeader.
constexpr size_t kRelayTypeAt = 4;
constexpr size_t kRelayFlagsAt = 6;
constexpr size_t kPayloadLengthAt = 10;
constexpr uint8_t kRelayFlags[] = {1, 0, 1, 1};

void StorePacket(MutableByteView out, const PacketHeader& header, ByteView body) {
  out[kHeadFlagAt] = header.headFlag;
  out[kArgumentAt] = header.argument;
  StoreLittleEndian(out, kSessionIdAt, header.sessionId);
  StoreLittleEndian(out, kSequenceAt, header.sequence);
  out[kTotalPacketsAt] = header.totalPackets;
  out[kCurrentPacketAt] = header.currentPacket;
  StoreLittleEndian(out, kMessageIdAt, static_cast<uint16_t>(header.messageId));
  StoreLittleEndian(out, kBodyLengthAt, static_cast<uint32_t>(body.size()));
  std::copy(body.begin(), body.end(), out.begin() + PacketHeader::kSize);
}

void StoreRelayMessage(MutableByteView out, RelayHeader::Type type, ByteView payload) {
  std::copy(RelayHeader::kTag.begin(), RelayHeader::kTag.end(), out.begin());
  StoreLittleEndian(out, kRelayTypeAt, static_cast<uint16_t>(type));
  std::copy(std::begin(kRelayFlags), std::end(kRelayFlags), out.begin() + kRelayFlagsAt);
  StoreLittleEndian(out, kPayloadLengthAt, static_cast<uint16_t>(payload.size()));
  std::copy(payload.begin(), payload.end(), out.begin() + RelayHeader::kSize);
}

}  // namespace

PacketHeader PacketHeader::Parse(ByteView bytes) {
  return {.headFlag = bytes[kHeadFlagAt],
          .argument = bytes[kArgumentAt],
          .sessionId = LoadLittleEndian<uint32_t>(bytes, kSessionIdAt),
          .sequence = LoadLittleEndian<uint32_t>(bytes, kSequenceAt),
          .totalPackets = bytes[kTotalPacketsAt],
          .currentPacket = bytes[kCurrentPacketAt],
          .messageId = MessageId{LoadLittleEndian<uint16_t>(bytes, kMessageIdAt)},
          .bodyLength = LoadLittleEndian<uint32_t>(bytes, kBodyLengthAt)};
}

RelayHeader RelayHeader::Parse(ByteView bytes) {
  return {.type = Type{LoadLittleEndian<uint16_t>(bytes, kRelayTypeAt)},
          .payloadLength = LoadLittleEndian<uint16_t>(bytes, kPayloadLengthAt)};
}

Bytes FramePacket(const PacketHeader& header, ByteView body) {
  Bytes packet(PacketHeader::kSize + body.size());
  StorePacket(packet, header, body);
  return packet;
}

Bytes FrameRelayedPacket(const PacketHeader& header, ByteView body) {
  Bytes packet(RelayPrefix::kSize + PacketHeader::kSize + body.size());
  StoreRelayMessage(packet, RelayHeader::Type::kSession, {});
  StorePacket(MutableByteView(packet).subspan(RelayPrefix::kSize), header, body);
  return packet;
}

Bytes FrameRelayMessage(RelayHeader::Type type, ByteView payload) {
  Bytes message(RelayHeader::kSize + payload.size());
  StoreRelayMessage(message, type, payload);
  return message;
}

}  // namespace TQ_QUARVEL
