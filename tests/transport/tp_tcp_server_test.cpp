#include "transport/tp_tcp_server.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>

#include "support/network.h"
#include "support/waiting.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

// Keeps what its connection receives, and counts itself among the open ones until it is closed. It may fail
// to take its reader, as one that finds no memory would.
class CountedListener final : public ITPListener {
 public:
  CountedListener(std::atomic<int>& open, sim::Collector<std::string>& received, bool failToFile)
      : open_(open), received_(received), failToFile_(failToFile) {
    ++open_;
  }

  MutableByteView ReserveRoom(const std::function<void()>& /*onRoom*/, bool /*datagram*/) override {
    return room_;
  }
  MutableByteView FreeRoom() override { return {}; }
  void OnData(size_t count) override {
    const std::lock_guard lock(mutex_);
    text_.append(reinterpret_cast<const char*>(room_.data()), count);
  }
  bool IsRefused() override { return false; }
  std::optional<Clock::time_point> LastSignOfLife(Clock::time_point /*now*/) override { return {}; }
  bool IsBehind() override { return false; }
  void OnDisconnect() override {}
  void SetReadAhead(std::function<void()> /*readAhead*/) override {
    if (failToFile_) throw std::bad_alloc();
  }
  void OnProcess() override {
    const std::lock_guard lock(mutex_);
    received_.Add(text_);
  }
  void OnClose() override {
    if (!closed_.exchange(true)) --open_;
  }

 private:
  std::atomic<int>& open_;
  sim::Collector<std::string>& received_;
  const bool failToFile_;
  std::mutex mutex_;
  std::string text_;
  std::array<uint8_t, 1024> room_{};
  std::atomic<bool> closed_ = false;
};

class TcpServer : public TransportTest {
 protected:
  std::atomic<int> open{0};
  sim::Collector<std::string> received;
};

// Whatever fails for one newcomer, the server goes on accepting, and what was counted for it is not counted
// any more: the accept handler throws, or the filing of the connection does once the handler has counted it.
TEST_F(TcpServer, AFailureToTakeOneNewcomerCostsThatNewcomerAlone) {
  for (const bool handlerThrows : {true, false}) {
    SCOPED_TRACE(handlerThrows ? "the handler throws" : "the filing throws");
    const auto server = std::make_shared<TPTCPServer>();
    std::atomic<int> accepts = 0;
    ASSERT_EQ(server->Listen({"127.0.0.1", sim::FreePort()},
                             [&](uint32_t, const Endpoint&) -> std::shared_ptr<ITPListener> {
                               const bool first = accepts++ == 0;
                               if (first && handlerThrows) throw std::bad_alloc();
                               return std::make_shared<CountedListener>(open, received, first);
                             }),
              kSocketOk);

    const sim::ConnectionPtr refused = device.Dial(server->LocalPort());
    EXPECT_TRUE(refused->WaitClosed());
    if (!handlerThrows) {
      EXPECT_TRUE(sim::Eventually([&] { return open == 0; }));
    }
    const sim::ConnectionPtr next = device.Dial(server->LocalPort());
    const std::string hello = handlerThrows ? "hello" : "hello again";
    next->SendBytes(hello);
    EXPECT_EQ(received.WaitFor([&](const std::string& text) { return text == hello; }), hello);
    EXPECT_EQ(open, 1);
    server->Stop();
    EXPECT_EQ(open, 0);
  }
}

}  // namespace
}  // namespace TQ_QUARVEL
