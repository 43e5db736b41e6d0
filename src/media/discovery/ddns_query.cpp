#include "media/discovery/ddns_query.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "quarvel/errors.h"
#include "runtime/address.h"
#include "runtime/text.h"
#include "transport/blocking_socket.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kStepWait{15000};

constexpr uint32_t kRequestMark = 201;
constexpr uint32_t kDeviceQuery = 1042;
constexpr uint32_t kAccountQuery = 1044;

constexpr size_t kHeaderSize = 16;
constexpr size_t kLengthOffset = 8;  // an answer's length counts its header too
constexpr size_t kAcceptedOffset = 12;
constexpr size_t kDevicesOffset = 72;  // past the header and the prolog
constexpr size_t kLongestAnswer = 102400;

void AppendWord(std::string& bytes, uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(word >> shift);
}

uint32_t WordAt(ByteView bytes, size_t offset) {
  uint32_t word = 0;
  for (const uint8_t byte : bytes.subspan(offset, sizeof word)) word = word << 8 | byte;
  return word;
}

std::string OpeningTag(const std::string& name) { return "<" + name + ">"; }
std::string ClosingTag(const std::string& name) { return "</" + name + ">"; }

std::string Element(const std::string& name, std::span<const char> field) {
  return OpeningTag(name).append(FieldText(field)) + ClosingTag(name);
}

// The garbled prolog and the mixed line ends are what the servers expect.
std::string RequestBytes(const DDNSQueryInfo& query) {
  std::string text = "<?xml version=??1.0?? encoding=??utf-8?}\r\n<DeviceMessage>\r\n";
  text += query.byAccount ? Element("UserName", query.name) + "\n" + Element("Password", query.password)
                          : Element("DeviceID", query.name);
  text += "\r\n</DeviceMessage>\r\n";

  std::string header;
  AppendWord(header, kRequestMark);
  AppendWord(header, query.byAccount ? kAccountQuery : kDeviceQuery);
  AppendWord(header, static_cast<uint32_t>(text.size()));
  AppendWord(header, 0);
  return header + text;
}

// What the first whole element of that name holds; one that is left open must not swallow the next. The text
// is advanced past the element.
std::optional<std::string_view> TakeElement(std::string_view& text, const std::string& name) {
  const std::string opening = OpeningTag(name);
  const size_t end = text.find(ClosingTag(name), text.find(opening));
  if (end == std::string_view::npos) return std::nullopt;
  const size_t begin = text.rfind(opening, end);
  const std::string_view content = text.substr(begin, end - begin).substr(opening.size());
  text.remove_prefix(end + ClosingTag(name).size());
  return content;
}

void ReadElement(std::string_view block, const std::string& name, std::span<char> field) {
  FillField(field, TakeElement(block, name).value_or(""));
}

void ReadElement(std::string_view block, const std::string& name, int32_t& number) {
  const std::string digits(TakeElement(block, name).value_or(""));
  number = static_cast<int32_t>(
      std::clamp<long long>(std::strtoll(digits.c_str(), nullptr, 10), INT32_MIN, INT32_MAX));
}

DDNSDeviceInfo ReadDevice(std::string_view block) {
  DDNSDeviceInfo device{};
  ReadElement(block, "DeviceID", device.deviceId);
  ReadElement(block, "Alias", device.alias);
  ReadElement(block, "DeviceIP", device.deviceIp);
  ReadElement(block, "LanIP", device.lanIp);
  ReadElement(block, "WebPort", device.webPort);
  ReadElement(block, "MediaPort", device.mediaPort);
  ReadElement(block, "MobilePort", device.mobilePort);
  ReadElement(block, "UPNPWebPort", device.upnpWebPort);
  ReadElement(block, "UPNPMediaPort", device.upnpMediaPort);
  ReadElement(block, "UPNPMobilePort", device.upnpMobilePort);
  ReadElement(block, "ChannelNum", device.channelNum);
  ReadElement(block, "Status", device.status);
  ReadElement(block, "UserName", device.userName);
  ReadElement(block, "Password", device.password);
  return device;
}

// The answer with its header. One that the server breaks off after the header counts as far as it came.
Result<Bytes> ReceiveAnswer(BlockingTcpSocket& socket) {
  Bytes answer(kLongestAnswer);
  size_t size = 0;
  for (size_t wanted = kHeaderSize; size < wanted;) {
    const Received received = socket.Receive(MutableByteView(answer).subspan(size), kStepWait);
    if (received.status == Received::Status::kTimedOut) return Failure{VELTRA_ERROR_DDNS_TIMEOUT};
    if (received.status == Received::Status::kFailed) break;
    size += received.size;
    if (size < kHeaderSize) continue;
    if (static_cast<int32_t>(WordAt(answer, kAcceptedOffset)) <= 0) return Failure{VELTRA_ERROR_DDNS_REFUSED};
    wanted = std::min<size_t>(WordAt(answer, kLengthOffset), kLongestAnswer);
  }
  if (size < kHeaderSize) return Failure{VELTRA_ERROR_DDNS_NO_ANSWER};
  answer.resize(size);
  return answer;
}

}  // namespace

Result<std::vector<DDNSDeviceInfo>> QueryDDNSInfo(const DDNSQueryInfo& query) {
  const auto socket = BlockingTcpSocket::Open();
  if (!socket) return Failure{VELTRA_ERROR_DDNS_SOCKET};
  const auto address = ResolveHost(FieldText(query.server));
  if (!address) return Failure{VELTRA_ERROR_HOST_NAME};
  if (!socket->Connect({*address, static_cast<uint16_t>(query.port)}, kStepWait)) {
    return Failure{VELTRA_ERROR_DDNS_CONNECT};
  }
  if (!socket->Send(AsBytes(RequestBytes(query)), kStepWait)) return Failure{VELTRA_ERROR_DDNS_SEND};
  return ReceiveDdnsDevices(*socket);
}

Result<std::vector<DDNSDeviceInfo>> ReceiveDdnsDevices(BlockingTcpSocket& socket) {
  const auto answer = ReceiveAnswer(socket);
  if (!answer) return Failure{answer.Error()};

  std::string_view text = FieldText(AsText(*answer).substr(std::min(kDevicesOffset, answer->size())));
  std::vector<DDNSDeviceInfo> devices;
  while (const auto block = TakeElement(text, "Device")) devices.push_back(ReadDevice(*block));
  return devices;
}

}  // namespace TQ_QUARVEL
