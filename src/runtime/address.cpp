#include "runtime/address.h"

#include <algorithm>
#include <charconv>

#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;
constexpr size_t kMaxGroupDigits = 4;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

// Fails unless the whole text is digits whose value fits.
template <typename Unsigned>
bool ParseNumber(std::string_view text, int base, Unsigned& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, base);
  return result.ec == std::errc{} && result.ptr == end;
}

// The bytes of a run of colon-separated groups, which may be empty.
std::optional<Bytes> ParseGroups(std::string_view text, bool mayEndDotted) {
  Bytes bytes;
  if (text.empty()) return bytes;
  std::vector<std::string_view> groups = Split(text, ':');
  const auto tail = mayEndDotted ? InetPton4(groups.back()) : std::nullopt;
  if (tail) groups.pop_back();
  for (const std::string_view group : groups) {
    uint16_t value = 0;
    if (group.size() > kMaxGroupDigits || !ParseNumber(group, kHexadecimal, value)) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
  }
  if (tail) std::copy(tail->begin(), tail->end(), std::back_inserter(bytes));
  return bytes;
}

template <typename Address>
int32_t Deliver(const std::optional<Address>& address, MutableByteView out) {
  if (!address || address->size() > out.size()) return 0;
  std::copy(address->begin(), address->end(), out.begin());
  return 1;
}

}  // namespace

std::optional<Ipv4Address> InetPton4(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, '.');
  Ipv4Address address{};
  if (parts.size() != address.size()) return std::nullopt;
  for (size_t i = 0; i < address.size(); ++i) {
    if (!ParseNumber(parts[i], kDecimal, address[i])) return std::nullopt;
  }
  return address;
}

std::optional<Ipv6Address> InetPton6(std::string_view text) {
  constexpr std::string_view kGap = "::";
  const size_t gap = text.find(kGap);
  const bool hasGap = gap != std::string_view::npos;
  const auto front = ParseGroups(hasGap ? text.substr(0, gap) : "", false);
  const auto back = ParseGroups(hasGap ? text.substr(gap + kGap.size()) : text, true);
  if (!front || !back) return std::nullopt;

  Ipv6Address address{};
  const size_t given = front->size() + back->size();
  if (hasGap ? given > address.size() : given != address.size()) return std::nullopt;
  std::copy(front->begin(), front->end(), address.begin());
  std::copy_backward(back->begin(), back->end(), address.end());
  return address;
}

int32_t InetPton(int32_t family, std::string_view text, MutableByteView out) {
  switch (family) {
    case kFamilyIpv4: return Deliver(InetPton4(text), out);
    case kFamilyIpv6: return Deliver(InetPton6(text), out);
    default: return -1;
  }
}

std::string DottedText(const Ipv4Address& address) {
  return FormatText("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

std::optional<std::string> ResolveHost(std::string_view host) {
  // Some systems would take the empty name for this machine.
  if (host.empty()) return std::nullopt;
  if (const auto literal = InetPton4(host)) return DottedText(*literal);
  const std::vector<Ipv4Address> found = LookUpIpv4Addresses(std::string(host));
  if (found.empty()) return std::nullopt;
  return DottedText(found.front());
}

std::vector<std::string> LocalHostAddresses() {
  std::vector<std::string> texts;
  for (const Ipv4Address& address : LookUpIpv4Addresses(LocalHostName()))
    texts.push_back(DottedText(address));
  return texts;
}

}  // namespace TQ_QUARVEL
