// A listening socket that meets the end of the process's descriptors. Each test runs in a child process of
// its own, whose limit it lowers, so that nothing else of the suite runs short.
#ifndef _WIN32

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "support/network.h"
#include "support/process_counts.h"
#include "transport/tcp_svr_socket.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

// Takes every descriptor that is left, and gives them back when it goes.
class DescriptorHog {
 public:
  DescriptorHog() {
    for (int fd = 0; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken_.push_back(fd);
  }
  ~DescriptorHog() { Free(taken_.size()); }
  DescriptorHog(const DescriptorHog&) = delete;
  DescriptorHog& operator=(const DescriptorHog&) = delete;

  void Free(size_t count) {
    for (; count > 0 && !taken_.empty(); --count) {
      close(taken_.back());
      taken_.pop_back();
    }
  }

 private:
  std::vector<int> taken_;
};

// A blocking loopback client; the system completes its connect before the server accepts.
int Dial(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
  return fd;
}

void Say(int fd, const std::string& body) {
  const std::string bytes = Wire(body);
  if (send(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
}

class DescriptorLimit : public testing::Test {
 protected:
  DescriptorLimit() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  // Ends the child: with 0 when every expectation held.
  static void Exit() { std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS); }
};

void ServeWithoutDescriptors() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, sim::DescriptorCount() + 100);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  ASSERT_EQ(IocpStartup(), 1);
  sim::Collector<std::string> heard;
  const auto server = std::make_shared<CTcpSvrSocket>();
  server->SetCallBack([&](uint32_t, const Packet& packet) {
    heard.Add(std::string(AsText(packet.body)));
    return PacketVerdict::kTaken;
  });
  ASSERT_EQ(server->Listen({"127.0.0.1", sim::FreePort()}), 1);
  server->HeartbeatTick();  // as the library's heartbeat does from its start

  int early = -1;
  {
    DescriptorHog hog;
    hog.Free(1);
    early = Dial(server->LocalPort());
    Say(early, "early");
    // Whether the server has failed to accept cannot be seen from here, but it has had the time to. Woken, it
    // fails again.
    std::this_thread::sleep_for(500ms);
    server->HeartbeatTick();
    EXPECT_EQ(heard.Count(), 0U);
  }
  // The next heartbeat wakes it, as would a connection that closes.
  ASSERT_TRUE(sim::Eventually([&] {
    server->HeartbeatTick();
    return heard.Count() == 1;
  }));
  EXPECT_EQ(heard.Items()[0], "early");
  const int late = Dial(server->LocalPort());
  Say(late, "late");
  EXPECT_EQ(heard.WaitForCount(2)[1], "late");

  close(early);
  close(late);
  server->StopListen();
  IocpCleanup();
}

TEST_F(DescriptorLimit, TheServerWaitsForDescriptorsAndThenAcceptsAgain) {
  EXPECT_EXIT((ServeWithoutDescriptors(), Exit()), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace
}  // namespace TQ_QUARVEL

#endif
