// What devices send to the alarm centre and to the registration server, over connections in memory. All above
// the system's socket is real, the servers' threads included.
//
//   packet <connection> <id> <total> <current> <sequence>|<body>    even connections go to the alarm centre
//   bytes <connection>|<bytes>
//   reply <connection>|<body>       to the question that follows a registration
//   lose <connection>, fill|<JSON array>
#include <algorithm>
#include <array>

#include "quarvel/quarvel.h"
#include "runtime/event.h"
#include "runtime/immortal.h"
#include "support/scripted_device.h"
#include "transport/completion_port.h"
#include "transport/port_sockets.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

constexpr uint16_t kAlarmPort = 1;
constexpr uint16_t kRegistrationPort = 2;
constexpr size_t kConnections = 4;
// A server that is later than this only makes the input reach less.
constexpr Milliseconds kPatience{20};

// Stands for a listening socket, which accepts whatever Devices connects.
class MemoryAcceptor final : public Acceptor {
 public:
  MemoryAcceptor() : Acceptor(CompletionPort::Current()) {}

  void Resume() override {}
  void Close() override {}
};

class MemoryConnection final : public Connection {
 public:
  MemoryConnection() : Connection(CompletionPort::Current()) {}

  void Receive(ByteView bytes) {
    unread_ = bytes;
    for (size_t before = 0; before != unread_.size();) {
      before = unread_.size();
      OnReadable();
    }
    unread_ = {};
  }

  void Reply(ByteView body) {
    if (!asked_.Wait(kPatience)) return;
    Receive(FramePacket({.sequence = sequence_, .messageId = MessageId::kSystemInfoReply}, body));
  }

 private:
  Transfer TryRead(MutableByteView room) override {
    const size_t count = std::min(room.size(), unread_.size());
    std::copy_n(unread_.data(), count, room.data());
    unread_ = unread_.subspan(count);
    return {count};
  }

  Transfer TryWrite(ByteView bytes) override {
    if (const PacketHeader header = PacketHeader::Parse(bytes); header.messageId == MessageId::kSystemInfo) {
      sequence_ = header.sequence;
      asked_.Set();
    }
    return {bytes.size()};
  }

  void StartWaitReadable() override {}
  void StartWrite(CTPAutoBuffer::Ref, ByteView) override {}
  void ShutDownSocket() override {}
  void CloseSocket() override {}

  ByteView unread_;
  COSEvent asked_{COSEvent::kAutoReset};
  std::atomic<uint32_t> sequence_ = 0;
};

Immortal<std::map<uint16_t, AcceptHandler>> acceptors;

void OnAlarm(int32_t, const void* data, uint32_t length, VELTRA_USER, int32_t) { Touch(data, length); }

void OnRegistered(int32_t loginId, const void* data, uint32_t length, VELTRA_USER, int32_t) {
  Touch(data, length);
  VELTRA_Logout(loginId);
}

bool StartServers() {
  return VELTRA_Init(nullptr, 0) > 0 && VELTRA_StartAlarmCenterListen(kAlarmPort, OnAlarm, 0) &&
         VELTRA_StartActiveRigister(kRegistrationPort, OnRegistered, 0);
}

class Devices {
 public:
  ~Devices() {
    for (const auto& connection : connections_) {
      if (connection) connection->Lose();
    }
  }

  void Act(Line line) {
    const std::string_view verb = line.Verb();
    const size_t index = line.Below(kConnections);
    if (verb == "fill") filler_.emplace(line.Payload());
    if (verb == "bytes") Connect(index).Receive(line.Payload());
    if (verb == "packet") {
      const PacketHeader header = HeaderOf(line);
      Connect(index).Receive(FramePacket(header, line.Payload()));
      registering_[index] |= header.messageId == MessageId::kRegister && index % 2 != 0;
    }
    if (verb == "reply" && std::exchange(registering_[index], false)) Connect(index).Reply(line.Payload());
    if (verb == "lose" && connections_[index]) std::exchange(connections_[index], nullptr)->Lose();
  }

 private:
  MemoryConnection& Connect(size_t index) {
    std::shared_ptr<MemoryConnection>& connection = connections_[index];
    if (!connection) {
      connection = std::make_shared<MemoryConnection>();
      acceptors->at(index % 2 == 0 ? kAlarmPort : kRegistrationPort)(connection, {"127.0.0.1"});
    }
    return *connection;
  }

  std::array<std::shared_ptr<MemoryConnection>, kConnections> connections_;
  std::array<bool, kConnections> registering_{};
  std::optional<JsonFiller> filler_;
};

}  // namespace

// Linked in the place of the transport's own.
// Four connections never fill a server, so its room is not asked.
std::shared_ptr<Acceptor> TQ_QUARVEL::CreateTcpAcceptor(const Endpoint& local, AcceptHandler onAccept,
                                                        RoomCheck /*hasRoom*/, uint16_t& boundPort) {
  (*acceptors)[boundPort = local.port] = std::move(onAccept);
  return std::make_shared<MemoryAcceptor>();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = StartServers();
  Require(started, "the servers start");
  Devices devices;
  for (Script script(data, size); !script.AtEnd();) devices.Act(script.Next());
  return 0;
}
