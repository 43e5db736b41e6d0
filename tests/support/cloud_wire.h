// The cloud's datagrams as the simulators and tests write and read them, independently of the library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// The values travel lowest byte first: kHello is 12 20 D0 07 on the wire.
enum CloudWord : uint32_t {
  kWanIpRequest = 0x03E82012,
  kWanIpAnswer = 0x03E92012,
  kRegisterRequest = 0x03EA2012,
  kRegisterAnswer = 0x03EB2012,
  kConnectRequest = 0x03EC2012,
  kConnectAnswer = 0x03ED2012,
  kOutNetRequest = 0x03F22012,
  kOutNetAnswer = 0x03F32012,
  kServerListRequest = 0x05F02012,
  kServerListAnswer = 0x05F12012,
  kAddressRequest = 0x05F42014,
  kAddressAnswer = 0x05F52014,
  kHello = 0x07D02012,
  kHelloAnswer = 0x07D12012,
  kHeartbeat = 0x07D22012,
  kPeerData = 0x07D32012,
  kPeerClose = 0x07D42012,
  kGoIdle = 0x07D52014,
  kWakeUp = 0x07D62014,
  kWakeUpAnswer = 0x07D72014,
  kProxyRequest = 0x0BB92012,
  kProxyAnswer = 0x0BBA2012,
  kProxyFull = 0x0BBA2013,
  kConeTestRequest = 0x11202014,
  kConeTestAnswer = 0x11212014,
  kPortTestRequest = 0x11222014,
  kPortTestAnswer = 0x11232014,
  kCheckUuidRequest = 0xB0002015,
  kCheckUuidAnswer = 0xB0012015,
};

// A datagram with fields at offsets. Writing beyond its end grows it; reading there gives zeros.
struct Wire {
  std::string bytes;

  static Wire Of(uint32_t word, size_t size = 4) { return Wire{std::string(size, '\0')}.Put(0, word); }

  Wire& PutText(size_t offset, std::string_view text) {
    bytes.resize(std::max(bytes.size(), offset + text.size()));
    // A shorter text leaves the rest of an old field as it was, so clearing a field takes explicit
    // zeros.
    bytes.replace(offset, text.size(), text);
    return *this;
  }
  Wire& Put(size_t offset, uint32_t value, size_t size = 4) {
    std::string field;
    // Lowest byte first: 0x0102 in two bytes becomes 02 01, and higher bytes are cut off. The size
    // may be 4 at most, as a 32-bit value must not be shifted by 32.
    for (size_t i = 0; i < size; ++i) field += static_cast<char>(value >> (8 * i));
    return PutText(offset, field);
  }

  // substr throws for an offset past the end, hence the limit.
  std::string From(size_t offset) const { return bytes.substr(std::min(offset, bytes.size())); }
  // c_str ends the text at the first zero byte, which drops a field's padding; binary data needs
  // From.
  std::string Text(size_t offset, size_t size) const { return From(offset).substr(0, size).c_str(); }
  uint32_t Number(size_t offset, size_t size = 4) const {
    uint32_t value = 0;
    for (size_t i = 0; i < size && offset + i < bytes.size(); ++i) {
      // Through uint8_t, since a negative char would set all the higher bits.
      value |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
    }
    return value;
  }
  uint32_t Word() const { return Number(0); }
};

enum SliceFlag : uint8_t { kSliceAck = 1, kSliceData = 2, kSliceFirst = 4, kSliceLast = 8 };
inline constexpr uint8_t kWholeMessage = kSliceData | kSliceFirst | kSliceLast;

inline std::string Slice(uint32_t seq, uint8_t flags, std::string_view payload = {}, uint8_t count = 1) {
  // The flags take three bytes, so 10 and 11 are zero and the payload starts at 12.
  return Wire{"KQIP"}.Put(4, seq).Put(8, count, 1).Put(9, flags, 3).PutText(12, payload).bytes;
}

inline Wire PeerData(std::string_view payload) {
  // The length has two bytes, so a payload may have up to 65535.
  return Wire::Of(kPeerData, 12).Put(6, static_cast<uint32_t>(payload.size()), 2).PutText(12, payload);
}

// A hello or its answer.
inline Wire Greeting(CloudWord word, std::string_view uuid, uint32_t serial, uint32_t count = 0) {
  return Wire::Of(word, 112)
      .Put(4, serial)
      .PutText(8, uuid)
      .Put(108, count, 2)
      .Put(110, word == kHelloAnswer ? 2 : 0, 2);
}

}  // namespace sim
