// The simulated recorder in a process of its own, so that its memory, threads and processor time are not
// taken for the library's. It cannot tell the library from a bare socket. Make it before any thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "harness/bare_socket.h"

namespace bench {

inline constexpr int kRecorderChannels = 64;
inline constexpr size_t kHeaderSize = 20;
inline constexpr size_t kBodySize = 8192;
inline constexpr size_t kPacketSize = kHeaderSize + kBodySize;
inline constexpr std::chrono::milliseconds kPace{16};  // a packet in this time is 4.1 Mbit/s
inline constexpr char kNetCommonName[] = "NetWork.NetCommon";
inline constexpr uint32_t kCrowdDevices = 1000;

// Each body of a stream begins and ends with its number, from 0.
bool IsBodyNumber(const void* body, uint64_t number);

// An alarm as it is sent to an alarm centre.
std::string AlarmPacket();

class RecorderProcess {
 public:
  struct Order {
    enum Kind {
      kFlood,            // `count` packets on every stream started since the last order, at full speed
      kPaced,            // the same, one in each kPace
      kCannedGets,       // from now on a get is answered with prepared text, without reading it
      kAlarmFlood,       // `count` alarms to `port` over one connection
      kAlarmCalls,       // `count` alarms to `port`, each over a connection of its own
      kAlarmCrowd,       // kCrowdDevices connections to `port` at once, then `count` alarms, a share on each
      kRegisterDevices,  // `count` devices register at `port`
    };

    Kind kind;
    uint32_t count = 0;
    uint16_t port = 0;
  };

  RecorderProcess();
  ~RecorderProcess();

  uint16_t Port() const { return port_; }

  // Returns at once.
  void Give(Order order) const;

 private:
  pid_t child_ = 0;
  std::optional<BareSocket> orders_;
  uint16_t port_ = 0;
};

}  // namespace bench
