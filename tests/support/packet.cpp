/*
 * Writes packets as bytes and reads them back, with or without the relay prefix, and converts
 * their JSON bodies. Packet::Bytes and CutPacket mirror each other, so a change to the field order
 * or widths in one must be made in the other. The accessors build on one another, from Json
 * through Name and Record to Action, and parse the body anew on each call.
 */
#include "support/packet.h"

#include <json/reader.h>
#include <json/writer.h>

#include <iomanip>
#include <memory>
#include <sstream>

namespace sim {
namespace {

constexpr size_t kHeaderSize = 20;
constexpr size_t kRelayHeaderSize = 12;
constexpr size_t kRelayPrefixSize = 16;
constexpr std::string_view kRelayTag = "QVRX";
constexpr uint16_t kRelayLoginType = 105;
constexpr uint16_t kRelaySessionType = 202;

void Append(std::string& bytes, uint64_t value, size_t width) {
  // Low byte first: 1000 in two bytes becomes 0xE8 0x03.
  for (size_t i = 0; i < width; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

template <typename T>
T Read(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  // Goes from the last byte to the first, as the low byte comes first. T may have at most four
  // bytes, and the caller must have checked that they are there.
  for (size_t i = sizeof(T); i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return static_cast<T>(value);
}

// Both relay packets that a device sends are a relay header and one word.
std::string RelayPacket(uint16_t type, uint16_t payloadLength, uint32_t word) {
  // Tag 4, type 2, fixed bytes 4, length 2 and word 4 make the 16 bytes of kRelayPrefixSize.
  std::string bytes(kRelayTag);
  Append(bytes, type, 2);
  bytes.append({1, 0, 1, 1});
  Append(bytes, payloadLength, 2);
  Append(bytes, word, 4);
  return bytes;
}

size_t CutRelayLogin(std::string_view bytes, Packet& packet) {
  const size_t length = Read<uint16_t>(bytes, 10);
  if (bytes.size() < kRelayHeaderSize + length) return 0;
  packet = {.messageId = kRelayLogin, .body = std::string(bytes.substr(kRelayHeaderSize, length))};
  return kRelayHeaderSize + length;
}

Json::Value Member(const Json::Value& object, const std::string& key) {
  // Looking up a key in an array, string or number is an error in JsonCpp, so these give null, as
  // a missing key does.
  return object.isObject() ? object[key] : Json::Value();
}

std::string Text(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

}  // namespace

std::string Packet::Bytes() const {
  std::string bytes = relayed ? RelayPacket(kRelaySessionType, 0, 0) : std::string();
  bytes.reserve(bytes.size() + kHeaderSize + body.size());
  bytes.append({'\xFF', 0, static_cast<char>(argument), 0});
  Append(bytes, sessionId, 4);
  Append(bytes, sequence, 4);
  Append(bytes, totalPackets, 1);
  Append(bytes, currentPacket, 1);
  Append(bytes, messageId, 2);
  Append(bytes, body.size(), 4);
  bytes += body;
  return bytes;
}

Json::Value Packet::Json() const { return ParseJson(body); }

std::string Packet::Name() const { return Text(Member(Json(), "Name")); }

Json::Value Packet::Record() const { return Member(Json(), Name()); }

std::string Packet::Action() const { return Text(Member(Record(), "Action")); }

size_t CutPacket(std::string_view bytes, Packet& packet) {
  // No packet is shorter than a relay header, and these 12 bytes cover the tag, the type and the
  // login's length that are read next.
  if (bytes.size() < kRelayHeaderSize) return 0;
  const bool relayed = bytes.starts_with(kRelayTag);
  if (relayed && Read<uint16_t>(bytes, 4) == kRelayLoginType) return CutRelayLogin(bytes, packet);

  const size_t start = relayed ? kRelayPrefixSize : 0;
  if (bytes.size() < start + kHeaderSize) return 0;
  bytes.remove_prefix(start);
  const size_t length = Read<uint32_t>(bytes, 16);
  if (bytes.size() < kHeaderSize + length) return 0;
  // Assigned only once the whole body is there, so an incomplete packet leaves the caller's
  // untouched. With a body of 100 bytes the result is 120, or 136 if relayed.
  packet = {.messageId = Read<uint16_t>(bytes, 14),
            .sessionId = Read<uint32_t>(bytes, 4),
            .sequence = Read<uint32_t>(bytes, 8),
            .argument = Read<uint8_t>(bytes, 2),
            .totalPackets = Read<uint8_t>(bytes, 12),
            .currentPacket = Read<uint8_t>(bytes, 13),
            .relayed = relayed,
            .body = std::string(bytes.substr(kHeaderSize, length))};
  return start + kHeaderSize + length;
}

std::string RelayLoginReply(uint32_t code) { return RelayPacket(kRelayLoginType, sizeof code, code); }

Json::Value ParseJson(std::string_view text) {
  static const Json::CharReaderBuilder kBuilder;
  const std::unique_ptr<Json::CharReader> reader(kBuilder.newCharReader());
  Json::Value value;
  // Returns a fresh null, as a failed parse may leave part of the text in value.
  if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) return {};
  return value;
}

std::string JsonText(const Json::Value& value) {
  static const auto kBuilder = [] {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return builder;
  }();
  return Json::writeString(kBuilder, value) + "\n";
}

std::string HexWord(uint32_t value) {
  std::ostringstream text;
  // setw holds for the next output only, so it must stand directly before the value.
  text << "0x" << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << value;
  return text.str();
}

}  // namespace sim
