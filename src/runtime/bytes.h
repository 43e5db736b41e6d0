// Lent bytes and the little-endian fields of the wire. Callers check the length before they load or store.
#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TQ_QUARVEL {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;
using MutableByteView = std::span<uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The bytes of a fixed-layout record, as the application sees them.
template <typename Record>
ByteView RecordBytes(const Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <typename Record>
MutableByteView MutableRecordBytes(Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  return {reinterpret_cast<uint8_t*>(&record), sizeof record};
}

template <std::integral T>
T LoadLittleEndian(ByteView bytes, size_t offset) {
  assert(offset + sizeof(T) <= bytes.size());
  uint64_t value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{bytes[offset + i]} << (8 * i);
  return static_cast<T>(value);
}

template <std::integral T>
void StoreLittleEndian(MutableByteView bytes, size_t offset, T value) {
  assert(offset + sizeof(T) <= bytes.size());
  for (size_t i = 0; i < sizeof(T); ++i) {
    bytes[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  }
}

}  // namespace TQ_QUARVEL
