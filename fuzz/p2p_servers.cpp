// The answers of the cloud's servers to the P2P library's questions.
//
//   address, start, check, outnet <room for the information>    the questions
//   from <last number of the address> <port>|<datagram>         the answers, behind their question
#include "nat/connect_manager.h"
#include "nat/server_address.h"
#include "support/script.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

constexpr const char* kServer = "127.0.0.1";
constexpr uint32_t kLoopbackNet = 0x7F000000;
constexpr std::chrono::seconds kWait{60};

// One question with its answers. When they run out, the question is called off.
struct Conversation {
  Script& script;
  std::stop_source stop;
};
thread_local Conversation* conversation = nullptr;

void Ask(Line line, const std::stop_token& stop) {
  DeviceDirectory directory(UdpAddress::From(kServer, kNatServerPort).ip, stop);
  const std::string_view verb = line.Verb();
  if (verb == "address") QueryServerAddress(kServer, stop);
  if (verb == "start") static_cast<void>(CConnectManager::Init({.serverAddress = kServer}, stop));
  if (verb == "check") {
    const std::vector<std::string> uuids = {"a", "b", "a"};
    std::vector<int> calls(uuids.size());
    directory.CheckDeviceExist(kWait, uuids, [&](size_t index, NatPresence) { ++calls[index]; });
    Require(calls == std::vector(uuids.size(), 1), "each device is reported once");
  }
  if (verb == "outnet") {
    const size_t room = line.Below(UINT16_MAX);
    const auto info = directory.GetOutNetInfo(kWait, "a", room);
    Require(!info || info->information.size() <= room, "the information fits its room");
  }
}

}  // namespace

// Linked in the place of the P2P library's sockets.
namespace TQ_QUARVEL {

struct SocketLoop::Port final : UdpSender {
  bool SendTo(ByteView bytes, UdpAddress) override {
    Touch(bytes.data(), std::ssize(bytes));
    return true;
  }
  uint16_t LocalPort() const override { return 1; }
  void Listen(std::weak_ptr<DatagramListener> newListener) override { listener = std::move(newListener); }

  std::weak_ptr<DatagramListener> listener;
};

SocketLoop::SocketLoop() : port_(std::make_shared<Port>()) {}

std::shared_ptr<UdpSender> SocketLoop::Open(uint16_t /*port*/) { return port_; }

void SocketLoop::RunOnce(std::chrono::milliseconds /*limit*/) {
  if (!conversation) return;
  if (conversation->script.Peek().Verb() != "from") {
    conversation->stop.request_stop();
    return;
  }
  Line line = conversation->script.Next();
  const UdpAddress from{kLoopbackNet | static_cast<uint8_t>(line.Number()),
                        static_cast<uint16_t>(line.Number())};
  port_->listener.lock()->OnDatagram({from, line.Payload()}, 0);
}

void SocketLoop::Wake() {}

std::string getMyLocalIPList() { return kServer; }

}  // namespace TQ_QUARVEL

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (Script script(data, size); !script.AtEnd();) {
    Conversation current{script};
    conversation = &current;
    Ask(script.Next(), current.stop.get_token());
    conversation = nullptr;
  }
  return 0;
}
