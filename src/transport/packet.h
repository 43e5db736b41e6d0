// The packet that carries every message between the library and a device, and its relayed form.
// Plain values and pure functions: any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/bytes.h"
#include "transport/message_id.h"

namespace TQ_QUARVEL {

struct PacketHeader {
  static constexpr size_t kSize = 20;
  static constexpr uint8_t kHeadFlag = 0xFF;

  uint8_t headFlag = kHeadFlag;
  uint8_t argument = 0;  // of the header-only control requests
  uint32_t sessionId = 0;
  uint32_t sequence = 0;
  uint8_t totalPackets = 0;   // in stream data: the channel number
  uint8_t currentPacket = 0;  // in stream data: not 0 ends the stream
  MessageId messageId{};
  uint32_t bodyLength = 0;

  // `bytes` holds at least kSize bytes.
  static PacketHeader Parse(ByteView bytes);
};

// The header of a relay's own messages.
struct RelayHeader {
  static constexpr size_t kSize = 12;
  static constexpr std::string_view kTag = "QVRX";

  enum class Type : uint16_t { kLogin = 105, kSession = 202 };

  Type type{};
  uint16_t payloadLength = 0;

  // `bytes` holds at least kSize bytes.
  static RelayHeader Parse(ByteView bytes);
};

// What stands before a PacketHeader on a relayed session: a session RelayHeader without payload, then zeros.
struct RelayPrefix {
  static constexpr size_t kSize = 16;
};

// A received packet, the same whether it came plain or relayed. The body is lent and has no terminator.
struct Packet {
  PacketHeader header;
  ByteView body;
};

// Header and body. The header's bodyLength is taken from the body.
Bytes FramePacket(const PacketHeader& header, ByteView body = {});

// The same behind a RelayPrefix.
Bytes FrameRelayedPacket(const PacketHeader& header, ByteView body = {});

// A RelayHeader and its payload of less than 64 KiB.
Bytes FrameRelayMessage(RelayHeader::Type type, ByteView payload);

}  // namespace TQ_QUARVEL
