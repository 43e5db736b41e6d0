// What the socket tests share: a running transport, a simulated device, and a record of the callbacks.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "runtime/os_thread.h"
#include "support/recorder.h"
#include "transport/iocp.h"
#include "transport/socket_interface.h"

namespace TQ_QUARVEL {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;
using SocketPtr = std::shared_ptr<ISocketInterface>;

inline std::string Wire(std::string body, uint16_t messageId = sim::kAlarm) {
  return sim::Packet{.messageId = messageId, .body = std::move(body)}.Bytes();
}

class TransportTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(IocpStartup(), 1); }

  void TearDown() override {
    IocpCleanup();
    JoinRetiredThreads();
  }

  // Connects to the device and gives the device's end.
  sim::ConnectionPtr Connect(ISocketInterface& socket) {
    EXPECT_EQ(socket.ConnectTo({device.Address(), device.Port()}, sim::kPatience), 1);
    return device.WaitForConnection(++connections_);
  }

  DeviceDisconnectCallback NoteLoss() {
    return [this](LinkKind kind, uint32_t index) {
      events.Add("lost " + std::to_string(static_cast<int>(kind)) + "/" + std::to_string(index));
    };
  }

  PacketVerdict NoteBody(const Packet& packet) {
    events.Add(std::string(AsText(packet.body)));
    return PacketVerdict::kTaken;
  }

  void Observe(ISocketInterface& socket) {
    socket.SetCallBack(NoteLoss(), [this](const Packet& packet) { return NoteBody(packet); });
  }

  // Returns once whatever was ready to be delivered has been: a new connection is served after it.
  void Settle() {
    const auto arrived = std::make_shared<sim::Event>();
    const SocketPtr marker = CreateDeviceSocket(ConnectType::kTcp);
    marker->SetCallBack([arrived](LinkKind, uint32_t) { arrived->Set(); }, {});
    Connect(*marker)->Close();
    ASSERT_TRUE(arrived->Wait());
  }

  sim::Collector<std::string> events;
  sim::Recorder device;

 private:
  size_t connections_ = 0;
};

}  // namespace TQ_QUARVEL
