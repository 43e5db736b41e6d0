// Every datagram exchanged with the cloud's servers, the proxy and a peer. Addresses travel as dotted text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nat/message_codec.h"
#include "nat/nat_types.h"

namespace TQ_QUARVEL {

inline constexpr uint16_t kAddressQueryPort = 7999;
inline constexpr uint16_t kLegacyNatServerPort = 8000;
inline constexpr uint16_t kUuidCheckPort = 8777;
inline constexpr uint16_t kNatTestPort = 10001;
inline constexpr uint16_t kNatTestAnswerPort = 10002;

enum class MessageWord : uint32_t {
  // With the servers.
  SERVER_ADDRESS_REQ = 0x05F42014,
  SERVER_ADDRESS_RSP = 0x05F52014,
  SEVLIST_REQ = 0x05F02012,
  SEVLIST_RSP = 0x05F12012,
  CHECK_UUID_REQ = 0xB0002015,
  CHECK_UUID_RSP = 0xB0012015,
  WANIP_REQ = 0x03E82012,
  WANIP_RSP = 0x03E92012,
  REGISTER_REQ = 0x03EA2012,
  REGISTER_RSP = 0x03EB2012,
  CONNECT_REQ = 0x03EC2012,
  CONNECT_RSP = 0x03ED2012,
  OUTNET_REQ = 0x03F22012,
  OUTNET_RSP = 0x03F32012,
  NATTEST_CONE_REQ = 0x11202014,
  NATTEST_CONE_RSP = 0x11212014,
  NATTEST_PORT_REQ = 0x11222014,
  NATTEST_PORT_RSP = 0x11232014,
  // With the proxy.
  PROXY_REQ = 0x0BB92012,
  PROXY_RSP = 0x0BBA2012,
  PROXY_FULL_RSP = 0x0BBA2013,
  // With the peer.
  HELLO = 0x07D02012,
  HELLO_RSP = 0x07D12012,
  HEARTBEAT = 0x07D22012,
  DATA = 0x07D32012,
  CLOSE_CON = 0x07D42012,
  CLOSE_TO_CACHE = 0x07D52014,
  WAKEUP = 0x07D62014,
  WAKEUP_RSP = 0x07D72014,
};

inline constexpr size_t kUuidFieldSize = 100;
inline constexpr size_t kIpFieldSize = 16;
inline constexpr size_t kServerFieldSize = 20;
inline constexpr size_t kIpListFieldSize = 100;
inline constexpr size_t kOutNetFieldSize = 24;
inline constexpr uint16_t kPeerFlags = 2;

struct ServerAddressRequest {
  static constexpr auto kWord = MessageWord::SERVER_ADDRESS_REQ;
  std::string clientId = "1234567890ab";

  void Fields(auto& field) { field.Text(4, kUuidFieldSize, clientId); }
};

struct ServerAddressResponse {
  static constexpr auto kWord = MessageWord::SERVER_ADDRESS_RSP;
  std::string address;

  void Fields(auto& field) { field.Text(4, kServerFieldSize, address); }
};

template <MessageWord Word>
struct ServerList {
  static constexpr auto kWord = Word;
  std::vector<std::string> servers;

  void Fields(auto& field) { field.TextList(4, kServerFieldSize, servers); }
};
using ServerListResponse = ServerList<MessageWord::SEVLIST_RSP>;
using ConeTestRequest = ServerList<MessageWord::NATTEST_CONE_REQ>;

struct CheckUuidRequest {
  static constexpr auto kWord = MessageWord::CHECK_UUID_REQ;
  ByteView uuids;  // one UUID bare, or a list joined with commas and ended by a zero

  void Fields(auto& field) { field.Rest(4, uuids); }
};

struct CheckUuidResponse {
  static constexpr auto kWord = MessageWord::CHECK_UUID_RSP;
  enum : int32_t { kOnline = 1, kUnknownError = -1, kRefused = -2, kOffline = -3 };
  int32_t result = 0;
  std::string uuid;
  std::string registerIp;
  uint32_t registerPort = 0;
  int32_t natType = -1;

  void Fields(auto& field) {
    field.Number(4, result);
    field.Text(8, kUuidFieldSize, uuid);
    if (result != kOnline) return;
    field.Text(108, kServerFieldSize, registerIp);
    field.Number(128, registerPort);
    field.OptionalNumber(132, natType);
  }
};

struct WanIpResponse {
  static constexpr auto kWord = MessageWord::WANIP_RSP;
  std::string ip;
  uint32_t port = 0;

  void Fields(auto& field) {
    field.Text(4, kIpFieldSize, ip);
    field.Number(20, port);
  }
};

struct RegisterRequest {
  static constexpr auto kWord = MessageWord::REGISTER_REQ;
  std::string uuid;
  uint32_t clockSeconds = 0;
  int32_t natType = 0;

  void Fields(MessageWriter& field) const {
    const size_t uuidSize = uuid.size() + 1;
    field.Text(4, uuidSize, uuid);
    field.Number(4 + uuidSize, clockSeconds);
    field.Number(8 + uuidSize, natType);
  }
};

// Sent to the server, which forwards it to the target.
struct ConnectRequest {
  static constexpr auto kWord = MessageWord::CONNECT_REQ;
  static constexpr size_t kSizeWithoutSkipFlag = 356;
  uint32_t serialNumber = 0;
  std::string uuid;
  std::string targetUuid;
  uint32_t linkWord = 0;  // set by the server
  std::string wanIp;
  uint16_t wanPort = 0;
  uint16_t localPort = 0;
  std::string localIps;  // joined with commas
  uint32_t targetSerialNumber = 0;
  std::string proxyIp;
  uint32_t proxyPort = 0;
  uint32_t clockSeconds = 0;
  uint32_t skipP2P = 0;

  void Fields(auto& field) {
    field.Number(4, serialNumber);
    field.Text(8, kUuidFieldSize, uuid);
    // The link word lies in the last bytes of the target's field, so only one of the two is whole.
    field.Number(204, linkWord);
    field.Text(108, kUuidFieldSize, targetUuid);
    field.Text(208, kIpFieldSize, wanIp);
    field.Number(224, wanPort);
    field.Number(226, localPort);
    field.Text(228, kIpListFieldSize, localIps);
    field.Number(328, targetSerialNumber);
    field.Text(332, kIpFieldSize, proxyIp);
    field.Number(348, proxyPort);
    field.Number(352, clockSeconds);
    field.OptionalNumber(356, skipP2P);
  }
};

struct ConnectResponse {
  static constexpr auto kWord = MessageWord::CONNECT_RSP;
  static constexpr int32_t kTargetTold = 1;
  uint32_t serialNumber = 0;
  int32_t result = 0;

  void Fields(auto& field) {
    field.Number(4, serialNumber);
    field.Number(8, result);
  }
};

struct OutNetRequest {
  static constexpr auto kWord = MessageWord::OUTNET_REQ;
  std::string uuid;

  void Fields(auto& field) { field.Text(4, kUuidFieldSize, uuid); }
};

struct OutNetResponse {
  static constexpr auto kWord = MessageWord::OUTNET_RSP;
  uint32_t found = 0;
  std::string ip;
  uint32_t informationLength = 0;
  ByteView rest;  // begins with the information

  void Fields(auto& field) {
    field.Number(104, found);
    if (found == 0) return;
    field.Text(108, kOutNetFieldSize, ip);
    field.Number(144, informationLength);
    field.Rest(148, rest);
  }
};

struct ProxyRequest {
  static constexpr auto kWord = MessageWord::PROXY_REQ;
  std::string uuid;
  uint32_t serialNumber = 0;
  std::string peerUuid;
  uint32_t peerSerialNumber = 0;

  void Fields(auto& field) {
    field.Text(4, kUuidFieldSize, uuid);
    field.Number(104, serialNumber);
    field.Text(108, kUuidFieldSize, peerUuid);
    field.Number(208, peerSerialNumber);
  }
};

template <MessageWord Word>
struct Greeting {
  static constexpr auto kWord = Word;
  uint32_t serialNumber = 0;
  std::string uuid;
  uint16_t count = 0;
  uint16_t flags = 0;  // in a hello these are the count's upper half, which stays 0

  void Fields(auto& field) {
    field.Number(4, serialNumber);
    field.Text(8, kUuidFieldSize, uuid);
    field.Number(108, count);
    field.Number(110, flags);
  }
};
using Hello = Greeting<MessageWord::HELLO>;
using HelloResponse = Greeting<MessageWord::HELLO_RSP>;

struct Heartbeat {
  static constexpr auto kWord = MessageWord::HEARTBEAT;
  static constexpr size_t kSize = 8;
  uint16_t number = 0;
  uint16_t flags = kPeerFlags;

  void Fields(auto& field) {
    field.Number(4, number);
    field.Number(6, flags);
  }
};

struct PeerData {
  static constexpr auto kWord = MessageWord::DATA;
  static constexpr size_t kMaxPayload = 1500;
  uint16_t length = 0;  // a receiver goes by the datagram's size instead
  ByteView payload;

  void Fields(auto& field) {
    field.Number(6, length);
    field.Rest(12, payload);
  }
};

}  // namespace TQ_QUARVEL
