#include "transport/tp_tcp_server.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#include "support/network.h"
#include "support/waiting.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

// What the listeners of one server saw.
struct Counts {
  std::atomic<int> open{0};
  std::atomic<int> lost{0};
  sim::Collector<std::string> received;
};

// Keeps what its connection receives, and counts itself among the open ones until it is closed. It may fail
// to take its reader, as one that finds no memory would.
class CountedListener final : public ITPListener {
 public:
  explicit CountedListener(Counts& counts, bool failToFile = false, size_t room = 1024)
      : counts_(counts), failToFile_(failToFile), room_(room) {
    ++counts_.open;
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
  void OnDisconnect() override { ++counts_.lost; }
  void SetReadAhead(std::function<void()> /*readAhead*/) override {
    if (failToFile_) throw std::bad_alloc();
  }
  void OnProcess() override {
    const std::lock_guard lock(mutex_);
    counts_.received.Add(text_);
  }
  void OnClose() override {
    if (!closed_.exchange(true)) --counts_.open;
  }

 private:
  Counts& counts_;
  const bool failToFile_;
  std::mutex mutex_;
  std::string text_;
  std::vector<uint8_t> room_;
  std::atomic<bool> closed_ = false;
};

class TcpServer : public TransportTest {
 protected:
  Counts counts;
  std::atomic<int>& open = counts.open;
  sim::Collector<std::string>& received = counts.received;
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
                               return std::make_shared<CountedListener>(counts, first);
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

// However the peer cuts its stream, an accepted connection hands it on whole and in order, and its end only
// after the last byte: in reads that the listener's room cuts short, and in reads of more than one piece.
TEST_F(TcpServer, AnAcceptedStreamArrivesWholeAndInOrderAndThenItsEnd) {
  std::string sent;
  for (int number = 0; sent.size() < 64 * 1024; ++number) sent += std::to_string(number) + ",";
  for (const size_t room : {1'000, 5'000}) {
    SCOPED_TRACE(room);
    Counts seen;
    const auto server = std::make_shared<TPTCPServer>();
    ASSERT_EQ(server->Listen({"127.0.0.1", sim::FreePort()},
                             [&](uint32_t, const Endpoint&) {
                               return std::make_shared<CountedListener>(seen, /*failToFile=*/false, room);
                             }),
              kSocketOk);

    const sim::ConnectionPtr peer = device.Dial(server->LocalPort());
    for (size_t at = 0, piece = 1; at < sent.size(); at += piece, piece = piece * 7 % 6'000 + 1) {
      peer->SendBytes(sent.substr(at, piece));
    }
    peer->Close();
    EXPECT_EQ(seen.received.WaitFor([&](const std::string& text) { return text.size() >= sent.size(); }),
              sent);
    EXPECT_TRUE(sim::Eventually([&] { return seen.lost == 1; }));
    server->Stop();
  }
}

}  // namespace
}  // namespace TQ_QUARVEL
