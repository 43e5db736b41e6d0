// What the P2P library's interface speaks in: callbacks, results and records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

// All are called on the library's own thread with no lock held, in order for each connection, and must not
// block. They may send and close, but not stop the library.
struct NatCallbacks {
  std::function<void(int32_t id)> connected;
  // After the connection's last message.
  std::function<void(int32_t id)> disconnected;
  // Returns how many bytes it took. The rest is offered again later, and the peer is held back meanwhile.
  std::function<size_t(int32_t id, ByteView message)> data;
  // A send that found no room would now be taken.
  std::function<void(int32_t id)> writable;
};

enum class NatClientKind : int32_t { kDevice = 0, kWeb = 1, kPhone = 2 };

inline constexpr uint16_t kNatServerPort = 8765;

struct NatSettings {
  std::string serverAddress;  // dotted
  uint16_t serverPort = kNatServerPort;
  std::string uuid;  // only a device has one
  uint16_t localPort = 0;
  NatCallbacks callbacks;
  NatClientKind clientKind = NatClientKind::kWeb;
};

// The longest message that one send takes.
inline constexpr size_t kNatMaxMessage = 40992;

// Why the library did not start.
enum NatStartError : int32_t {
  kNatAlreadyStarted = -1,
  kNatNoServerAddress = -2,
  kNatBadServerAddress = -3,
  kNatBadServerPort = -4,
  kNatClientHasUuid = -6,
  kNatNoServerList = -9,
  kNatSystemRefused = kNatAlreadyStarted,  // no socket or thread; it has no code of its own
};

// Why a connect failed.
enum NatConnectError : int32_t {
  kNatNoPublicAddress = 0,
  kNatDeviceOffline = -1,
  kNatNotReady = kNatDeviceOffline,
  kNatRequestUnanswered = -2,
  kNatDeviceSilent = -3,
  kNatNoProxy = -4,
  kNatProxyFull = -5,
  kNatProxySilent = -6,
  kNatProxyHandshakeFailed = -7,
  kNatDeviceUnknown = -8,
  kNatConnectTimedOut = -100,
};

enum NatRoute : int32_t { kNatNoSuchConnection = -1, kNatDirect = 0, kNatByProxy = 1 };

// The bit fields of the word that the server gave a relayed connection.
using NatConnectType = std::array<int32_t, 7>;

enum NatPresence : int32_t { kNatNoAnswer = -1, kNatOffline = 0, kNatOnline = 1 };
using NatPresenceCallback = std::function<void(size_t index, NatPresence presence)>;

struct OutNetInfo {
  std::string address;
  Bytes information;  // the device's own; not examined here
};

enum NatOutNetError : int32_t { kOutNetUnknown = -1, kOutNetUnanswered = -2, kOutNetTooLong = -4 };

}  // namespace TQ_QUARVEL
