// Turns the messages of nat/messages.h into datagrams and back. A message lists its fields once, for both
// directions; a datagram too short for any of them does not decode. Any thread.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

// The first four bytes of every datagram; the values are in nat/messages.h.
enum class MessageWord : uint32_t;
inline constexpr size_t kWordSize = sizeof(uint32_t);

// A datagram too short to hold a word gives 0, which no message has.
inline MessageWord WordOf(ByteView datagram) {
  return MessageWord{datagram.size() < kWordSize ? 0 : LoadLittleEndian<uint32_t>(datagram, 0)};
}

class MessageWriter {
 public:
  explicit MessageWriter(MessageWord word) { Number(0, static_cast<uint32_t>(word)); }

  template <std::integral T>
  void Number(size_t offset, T value) {
    StoreLittleEndian(Field(offset, sizeof(T)), 0, value);
  }
  template <std::integral T>
  void OptionalNumber(size_t offset, T value) {
    Number(offset, value);
  }
  // Cut to leave room for the terminating zero.
  void Text(size_t offset, size_t size, std::string_view text) {
    std::ranges::copy(text.substr(0, size - 1), Field(offset, size).begin());
  }
  void TextList(size_t offset, size_t entrySize, const std::vector<std::string>& texts) {
    Number(offset, static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts) Text(bytes_.size(), entrySize, text);
  }
  void Rest(size_t offset, ByteView rest) { std::ranges::copy(rest, Field(offset, rest.size()).begin()); }

  Bytes Take() { return std::move(bytes_); }

 private:
  MutableByteView Field(size_t offset, size_t size) {
    bytes_.resize(std::max(bytes_.size(), offset + size));
    return MutableByteView(bytes_).subspan(offset, size);
  }

  Bytes bytes_;
};

class MessageReader {
 public:
  explicit MessageReader(ByteView datagram) : datagram_(datagram) {}

  template <std::integral T>
  void Number(size_t offset, T& value) {
    if (Require(offset, sizeof(T))) value = LoadLittleEndian<T>(datagram_, offset);
  }
  // Left as it is when the datagram ends before it.
  template <std::integral T>
  void OptionalNumber(size_t offset, T& value) {
    if (Holds(offset, sizeof(T))) Number(offset, value);
  }
  void Text(size_t offset, size_t size, std::string& text) {
    if (!Require(offset, size)) return;
    const std::string_view field = AsText(datagram_.subspan(offset, size));
    text = field.substr(0, field.find('\0'));
  }
  // A count and its entries, of which only those wholly inside the datagram are taken.
  void TextList(size_t offset, size_t entrySize, std::vector<std::string>& texts) {
    uint32_t count = 0;
    Number(offset, count);
    for (offset += sizeof count; texts.size() < count && Holds(offset, entrySize); offset += entrySize) {
      Text(offset, entrySize, texts.emplace_back());
    }
  }
  // Points into the datagram.
  void Rest(size_t offset, ByteView& rest) {
    if (Require(offset, 0)) rest = datagram_.subspan(offset);
  }

  bool Complete() const { return complete_; }

 private:
  bool Holds(size_t offset, size_t size) const { return offset + size <= datagram_.size(); }
  bool Require(size_t offset, size_t size) { return complete_ = complete_ && Holds(offset, size); }

  ByteView datagram_;
  bool complete_ = true;
};

// A message that is only its word.
inline Bytes Encode(MessageWord word) { return MessageWriter(word).Take(); }

template <typename Message>
Bytes Encode(Message message) {
  MessageWriter writer(Message::kWord);
  message.Fields(writer);
  return writer.Take();
}

// Nothing for another message or a datagram cut short.
template <typename Message>
std::optional<Message> Decode(ByteView datagram) {
  if (WordOf(datagram) != Message::kWord) return std::nullopt;
  MessageReader reader(datagram);
  Message message;
  message.Fields(reader);
  if (!reader.Complete()) return std::nullopt;
  return message;
}

}  // namespace TQ_QUARVEL
