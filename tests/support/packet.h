// The device protocol's packets as the simulators write and read them, independently of the library.
#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// A request's answer has the next id.
enum MessageId : uint16_t {
  kLogin = 1000,
  kKeepAlive = 1006,
  kRegister = 1008,
  kRegisterReply = 1009,
  kInfoGet = 1020,
  kConfigSet = 1040,
  kConfigGet = 1042,
  kChannelTitleSet = 1046,
  kChannelTitleGet = 1048,
  kAbilityGet = 1360,
  kPtzControl = 1400,
  kMonitorControl = 1410,
  kMonitorData = 1412,
  kMonitorClaim = 1413,
  kMonitorClaimReply = 1414,
  kPlaybackControl = 1420,
  kPlaybackData = 1422,
  kPlaybackClaim = 1424,
  kPlaybackClaimReply = 1425,
  kDownloadData = 1426,
  kTalkControl = 1430,
  kTalkDataToDevice = 1432,
  kTalkDataFromDevice = 1433,
  kTalkClaim = 1434,
  kTalkClaimReply = 1435,
  kFileSearch = 1440,
  kAlarmSubscribe = 1500,
  kAlarmUnsubscribe = 1502,
  kAlarm = 1504,
  kAlarmCentreAlarm = 1508,
  // No id on the wire: stands for the binary login of a relay connection, whose record is the body.
  kRelayLogin = 0xFFFF,
};

// Values of "Ret".
inline constexpr int kRetOk = 100;
inline constexpr int kRetFailed = 101;
inline constexpr int kRetWrongPassword = 106;

struct Packet {
  uint16_t messageId = 0;
  uint32_t sessionId = 0;
  uint32_t sequence = 0;
  uint8_t argument = 0;
  uint8_t totalPackets = 0;   // in stream data, the channel
  uint8_t currentPacket = 0;  // in playback and download data, non-zero ends the stream
  bool relayed = false;       // travels behind the 16-byte relay prefix
  std::string body;

  // The packet as it travels.
  std::string Bytes() const;
  // The body as JSON; null when it is none.
  Json::Value Json() const;
  // The body's "Name", and the record under that name.
  std::string Name() const;
  Json::Value Record() const;
  // The record's "Action".
  std::string Action() const;
};

// Reads the packet at the front of `bytes` and returns its length, or 0 while it is incomplete.
size_t CutPacket(std::string_view bytes, Packet& packet);

// A relay's answer to the binary login.
std::string RelayLoginReply(uint32_t code);

// Null when the text is not JSON.
Json::Value ParseJson(std::string_view text);
// One line, ended by a line feed.
std::string JsonText(const Json::Value& value);
// "0x0000002A"
std::string HexWord(uint32_t value);

}  // namespace sim
