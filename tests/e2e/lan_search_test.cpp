// A search broadcasts, so these tests run in a network of their own that holds nothing but loopback.
#ifdef __linux__

#include <arpa/inet.h>
#include <net/if.h>
#include <net/route.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <future>

#include "e2e/library_fixture.h"

namespace e2e {
namespace {

using Device = VELTRA_NetCommonConfig_V2;

// Moves the calling thread, and those that it starts, into a new network whose default route is loopback.
bool EnterPrivateNetwork() {
  if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
  char loopback[] = "lo";
  ifreq link{};
  std::memcpy(link.ifr_name, loopback, sizeof loopback);
  link.ifr_flags = IFF_UP;
  rtentry route{};
  route.rt_dst.sa_family = route.rt_genmask.sa_family = AF_INET;
  route.rt_flags = RTF_UP;
  route.rt_dev = loopback;
  const int control = socket(AF_INET, SOCK_DGRAM, 0);
  const bool ready = ioctl(control, SIOCSIFFLAGS, &link) == 0 && ioctl(control, SIOCADDRT, &route) == 0;
  close(control);
  return ready;
}

std::string Padded(std::string body, size_t size = 420, uint16_t messageId = 1531) {
  body.resize(size - 20, ' ');
  return sim::Packet{.messageId = messageId, .body = body}.Bytes();
}

std::string AnswerText(const std::string& mac, int ret = 100) {
  return R"({"Ret":)" + std::to_string(ret) +
         R"(,"NetWork.NetCommon":{"HostIP":"0x0A01A8C0","TCPPort":34567,"MAC":")" + mac + R"("}})";
}

class LanSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!EnterPrivateNetwork()) GTEST_SKIP() << "no network namespace may be made here";
    // The search holds the port that the devices would listen on, so they overhear it.
    listener_ = socket(AF_INET, SOCK_RAW, IPPROTO_UDP);
    sender_ = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_TRUE(listener_ >= 0 && sender_ >= 0);
  }

  void TearDown() override {
    close(listener_);
    close(sender_);
  }

  // Waits for the next broadcast, answers it, and gives its port.
  uint16_t Answer(const std::vector<std::string>& answers) const {
    constexpr size_t kDestinationAt = 16, kPortAt = 22, kPayloadAt = 28;
    std::string packet;
    do {
      pollfd readable{listener_, POLLIN, 0};
      if (poll(&readable, 1, kPatientMs) != 1) throw sim::TimedOut("a search request");
      packet.resize(2048);
      packet.resize(static_cast<size_t>(recv(listener_, packet.data(), packet.size(), 0)));
    } while (packet.substr(kDestinationAt, 4) != "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(packet.substr(kPayloadAt), std::string("\xFF\0\0\0\0\0\0\0\0\0\0\0\0\0\xFA\5\0\0\0\0", 20));

    sockaddr_in to{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::memcpy(&to.sin_port, &packet[kPortAt], sizeof to.sin_port);
    for (const std::string& answer : answers) {
      sendto(sender_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    return ntohs(to.sin_port);
  }

 private:
  int listener_ = -1;
  int sender_ = -1;
};

TEST_F(LanSearchTest, ListsEachDeviceOnceAndIgnoresShortAndHostileAnswers) {
  Device devices[3] = {};
  int32_t length = 0;
  // Room for two and a half: the second device ends the search.
  auto search =
      std::async(std::launch::async, [&] { return VELTRA_SearchDevice(devices, 1000, &length, kPatientMs); });
  std::string foreign = Padded(AnswerText("foreign"));
  foreign[0] = '\xFE';
  std::string overlong = Padded(AnswerText("first"), 3000);
  overlong.replace(16, 4, "\xFF\xFF\xFF\x7F");

  EXPECT_EQ(Answer({"", Padded(AnswerText("short"), 419), foreign, Padded(AnswerText("other id"), 420, 1530),
                    Padded(AnswerText("refused", 101)), Padded(std::string(1000, '['), 1020),
                    Padded(R"({"Ret":100})"), overlong}),
            34569);
  EXPECT_FALSE(VELTRA_SearchDevice(nullptr, 0, nullptr, 1)) << "the port is held";
  Answer(
      {Padded(AnswerText("first")), Padded(AnswerText(std::string(200, 'm'))), Padded(AnswerText("third"))});

  ASSERT_TRUE(search.get());
  EXPECT_EQ(length, 800);
  EXPECT_STREQ(devices[0].mac, "first");
  EXPECT_EQ(std::tuple(devices[0].hostIp, devices[0].tcpPort, devices[0].channelNum),
            std::tuple(inet_addr("192.168.1.10"), 34567, 1));
  EXPECT_EQ(devices[1].mac, std::string(31, 'm'));
  EXPECT_EQ(devices[2].hostIp, 0U);
}

TEST_F(LanSearchTest, TheWaitAndTheModeChooseThePortAndEachSearchBeginsAfresh) {
  for (const auto& [mode, port] : {std::pair{0, 34575}, {1, 34570}}) {
    Device device{};
    auto search =
        std::async(std::launch::async, VELTRA_SearchDevice_IPV6, &device, 400, nullptr, 10001, mode);
    // A repeated request of the search before may still be waiting.
    while (Answer({Padded(AnswerText("same"))}) != port) continue;
    EXPECT_TRUE(search.get());
    EXPECT_STREQ(device.mac, "same");
  }
}

TEST_F(LanSearchTest, TheCallbackGetsEachDeviceOnce) {
  sim::Collector<std::string> macs;
  const auto onFound = [](const Device* device, VELTRA_USER user) {
    FromUserWord<sim::Collector<std::string>>(user).Add(device->mac);
  };
  auto search = std::async(std::launch::async, VELTRA_SearchDevice_V2, onFound, UserWord(&macs), 3000);
  Answer({Padded(AnswerText("a")), Padded(AnswerText("a")), Padded(AnswerText("b"))});
  EXPECT_TRUE(search.get());
  EXPECT_EQ(macs.Items(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace e2e

#endif
