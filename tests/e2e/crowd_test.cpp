// Crowds at the alarm centre: strangers that hold half a packet each, and devices by the thousand. Each crowd
// is a process of its own, so that its sockets do not count against the library's descriptors; the library's
// side runs in a child process, which may change its own descriptor limit without the rest of the suite
// feeling it, and which forks the crowd before it has any thread.
#ifndef _WIN32

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "e2e/library_fixture.h"
#include "support/network.h"
#include "support/process_counts.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers keep freed memory for a while, and shadow all of it: what is resident says little then.
constexpr bool kResidentTells = false;
#else
constexpr bool kResidentTells = true;
#endif
constexpr int kDeviceAddresses = 8;  // 127.0.0.2 and on

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void SetDescriptorLimit(rlim_t soft) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = std::min(limit.rlim_max, soft);
  setrlimit(RLIMIT_NOFILE, &limit);
}

rlim_t HardDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  return limit.rlim_max;
}

// A blocking connection to the port on loopback from 127.0.0.`from`, or -1.
int Dial(uint16_t port, int from) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK + static_cast<uint32_t>(from - 1));
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd;
}

bool SendAll(int fd, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return false;
    sent += static_cast<size_t>(count);
  }
  return true;
}

// The crowd's process. Once Go is called it runs `act`, which gives its exit code and must only make system
// calls on what was prepared before; it says so, then holds what it has open until Release.
class CrowdProcess {
 public:
  explicit CrowdProcess(const std::function<int()>& act) {
    if (pipe(done_.data()) != 0 || pipe(hold_.data()) != 0) return;
    pid_ = fork();
    if (pid_ != 0) {
      close(done_[1]);
      close(hold_[0]);
      return;
    }
    close(done_[0]);
    close(hold_[1]);
    char go = 0;
    if (read(hold_[0], &go, 1) != 1) _exit(100);
    SetDescriptorLimit(HardDescriptorLimit());
    const int result = act();
    const char mark = 1;
    if (write(done_[1], &mark, 1) != 1) _exit(101);
    while (read(hold_[0], &go, 1) > 0) {
    }
    _exit(result);
  }

  ~CrowdProcess() { Release(); }

  bool Started() const { return pid_ > 0; }
  void Go() const {
    const char go = 1;
    EXPECT_EQ(write(hold_[1], &go, 1), 1);
  }

  // Whether it has done its part within `limitMs`.
  bool WaitDone(int limitMs) const {
    pollfd done{.fd = done_[0], .events = POLLIN, .revents = 0};
    return poll(&done, 1, limitMs) == 1;
  }

  // Until it has done its part: the most descriptors and the most resident memory seen meanwhile.
  std::pair<size_t, size_t> WatchUntilDone() const {
    std::pair<size_t, size_t> most;
    for (int waited = 0; !WaitDone(1) && waited < kPatientMs; ++waited) {
      most.first = std::max(most.first, sim::DescriptorCount());
      most.second = std::max(most.second, ResidentBytes());
    }
    return most;
  }

  // Lets it end, and expects it to end well.
  void Release() {
    if (pid_ <= 0) return;
    close(hold_[1]);
    int status = 0;
    EXPECT_EQ(waitpid(std::exchange(pid_, 0), &status, 0) > 0, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the crowd ended with " << status;
  }

 private:
  std::array<int, 2> done_{};
  std::array<int, 2> hold_{};
  pid_t pid_ = -1;
};

// Ends the child: with 0 when every expectation held.
void Exit() { std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS); }

void InChild(void (*body)()) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((body(), Exit()), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

// Each alarm names its device and its number, and the serial number repeats the device.
std::string Alarm(size_t device, size_t number) {
  const std::string name = std::to_string(device);
  return sim::Packet{.messageId = sim::kAlarmCentreAlarm,
                     .body = R"({"Channel":)" + std::to_string(number) + R"(,"Event":"device )" + name +
                             R"(","SerialID":"s)" + name + R"("})"}
      .Bytes();
}

// The alarms as the application got them, each as "device/number"; a serial number that does not belong to
// its device spoils the key.
void CollectKey(int32_t, const void* data, uint32_t length, VELTRA_USER user, int32_t) {
  ASSERT_EQ(length, sizeof(VELTRA_AlarmCenterInfo));
  const auto& alarm = *static_cast<const VELTRA_AlarmCenterInfo*>(data);
  const std::string event = alarm.event;
  const std::string device = event.substr(event.find(' ') + 1);
  const bool serialFits = std::string(alarm.serialId) == "s" + device;
  FromUserWord<sim::Collector<std::string>>(user).Add((serialFits ? device : "?" + device) + "/" +
                                                      std::to_string(alarm.channel));
}

void ExpectEachOnce(const std::vector<std::string>& keys, size_t devices, size_t alarmsEach) {
  EXPECT_EQ(keys.size(), devices * alarmsEach);
  const std::set<std::string> distinct(keys.begin(), keys.end());
  EXPECT_EQ(distinct.size(), keys.size()) << "an alarm came twice";
  for (size_t device = 0; device < devices; ++device) {
    for (size_t number = 0; number < alarmsEach; ++number) {
      if (!distinct.contains(std::to_string(device) + "/" + std::to_string(number))) {
        ADD_FAILURE() << "alarm " << number << " of device " << device << " is missing";
        return;
      }
    }
  }
}

// With the process's descriptor limit at `limit`, starts the alarm centre at `port` and lets the devices go.
// Expects each of their alarms once and the library's descriptors back where they were; gives that number and
// the most that were open meanwhile.
std::pair<size_t, size_t> ExpectEveryAlarmOnce(CrowdProcess& crowd, uint16_t port, rlim_t limit,
                                               size_t devices, size_t alarmsEach) {
  SetDescriptorLimit(limit);
  EXPECT_TRUE(VELTRA_Init(nullptr, 0));
  sim::Collector<std::string> alarms;
  EXPECT_TRUE(VELTRA_StartAlarmCenterListen(port, CollectKey, UserWord(&alarms)));
  const size_t descriptorsBefore = sim::DescriptorCount();
  const size_t residentBefore = ResidentBytes();
  crowd.Go();
  const auto [mostDescriptors, mostResident] = crowd.WatchUntilDone();
  EXPECT_TRUE(crowd.WaitDone(0)) << "the devices did not get through";
  alarms.WaitForCount(devices * alarmsEach);
  EXPECT_TRUE(sim::Eventually([&] { return sim::DescriptorCount() <= descriptorsBefore; }));
  std::printf("descriptors %zu, at most %zu; resident %zu MB, at most %zu MB\n", descriptorsBefore,
              mostDescriptors, residentBefore >> 20, mostResident >> 20);
  ExpectEachOnce(alarms.Items(), devices, alarmsEach);
  crowd.Release();
  VELTRA_Cleanup();
  return {descriptorsBefore, mostDescriptors};
}

// The library at the common 1,024 descriptors, with logins of the host's own that wait as long as the tests.
void StartHostAtTheCommonLimit() {
  SetDescriptorLimit(1024);
  ASSERT_TRUE(VELTRA_Init(nullptr, 0));
  VELTRA_SetConnectTime(kPatientMs, 1);
}

// Each stranger sends one whole packet and then most of a very long one.
void HoldOutAgainstStrangers() {
  constexpr size_t kStrangers = 1200;
  const uint16_t port = sim::FreePort();
  const sim::Packet whole{.messageId = sim::kAlarmCentreAlarm};
  const std::string bytes =
      whole.Bytes() +
      sim::Packet{.messageId = sim::kAlarmCentreAlarm, .body = std::string(786'412, 'x')}.Bytes().substr(
          0, 700'000);
  std::array<int, kStrangers> sockets{};
  CrowdProcess crowd([&] {
    for (int& fd : sockets) {
      fd = Dial(port, 1);
      if (fd < 0) return 2;
      fcntl(fd, F_SETFL, O_NONBLOCK);
      for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) break;  // refused, or the system's buffers are full
        sent += static_cast<size_t>(count);
      }
    }
    return 0;
  });
  ASSERT_TRUE(crowd.Started());

  StartHostAtTheCommonLimit();
  sim::Recorder recorder;
  sim::Collector<std::string> alarms;
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, CollectKey, UserWord(&alarms)));
  const size_t descriptorsBefore = sim::DescriptorCount();
  const size_t residentBefore = ResidentBytes();
  crowd.Go();
  const auto [mostDescriptors, mostResident] = crowd.WatchUntilDone();
  ASSERT_TRUE(crowd.WaitDone(0)) << "the crowd did not get through";

  // While the crowd holds its sockets.
  int32_t error = 0;
  const int32_t loginId =
      VELTRA_Login(recorder.Address(), recorder.Port(), sim::kUser, sim::kPassword, nullptr, &error, 0);
  EXPECT_GT(loginId, 0) << "error " << error;
  recorder.Dial(port)->SendBytes(Alarm(5, 0));
  EXPECT_EQ(alarms.WaitForCount(1)[0], "5/0");
  std::printf("descriptors %zu, at most %zu; resident %zu MB, at most %zu MB\n", descriptorsBefore,
              mostDescriptors, residentBefore >> 20, mostResident >> 20);
  EXPECT_LT(mostDescriptors, descriptorsBefore + 300);
  if (kResidentTells) {
    EXPECT_LT(mostResident, residentBefore + (size_t{100} << 20));
  }
  crowd.Release();
  VELTRA_Cleanup();
  recorder.Stop();
}

TEST(Crowd, StrangersWithHalfAPacketEachLeaveDescriptorsAndMemoryForTheSessions) {
  InChild(HoldOutAgainstStrangers);
}

// A stranger at 127.0.0.1 opens 1,200 connections at once. On each it sends a whole packet that neither
// server keeps, then most of one that it never finishes, and then nothing. Once the burst is over, a device
// from another address gets in within seconds: its alarm is delivered, or its registration reported.
// Meanwhile the library holds no more than the strangers' places, the host's own login works, and at the
// alarm centre an honest device that sent its alarm inside the burst has it delivered.
enum class Server { kAlarmCentre, kRegistration };

void Registered(int32_t, const void* data, uint32_t length, VELTRA_USER user, int32_t) {
  ASSERT_EQ(length, sizeof(VELTRA_ActiveRegInfo));
  FromUserWord<sim::Collector<std::string>>(user).Add(
      static_cast<const VELTRA_ActiveRegInfo*>(data)->deviceId);
}

void LetADeviceInAfterABurst(Server server) {
  constexpr size_t kStrangers = 1200;
  constexpr size_t kHonestAt = kStrangers / 2;
  constexpr size_t kPlaces = 256;
  constexpr size_t kOwnDescriptors = 16;  // the host's session, the devices and the library's own needs
  const uint16_t port = sim::FreePort();
  const std::string bytes =
      sim::Packet{.messageId = sim::kAlarm}.Bytes() +
      sim::Packet{.messageId = sim::kAlarmCentreAlarm, .body = std::string(16'000 - 20, 'x')}.Bytes().substr(
          0, 15'000);
  const std::string honestAlarm = Alarm(7, 0);
  std::array<int, kStrangers> sockets{};
  int honest = -1;
  CrowdProcess crowd([&] {
    for (size_t i = 0; i < kStrangers; ++i) {
      sockets[i] = Dial(port, 1);
      if (sockets[i] < 0 || !SendAll(sockets[i], bytes)) return 2;
      if (server == Server::kAlarmCentre && i == kHonestAt) {
        honest = Dial(port, 3);
        if (honest < 0 || !SendAll(honest, honestAlarm)) return 3;
      }
    }
    return 0;
  });
  ASSERT_TRUE(crowd.Started());

  StartHostAtTheCommonLimit();
  sim::Recorder recorder;
  sim::Recorder device({.address = "127.0.0.2"});
  sim::Collector<std::string> arrived;
  ASSERT_TRUE(server == Server::kAlarmCentre
                  ? VELTRA_StartAlarmCenterListen(port, CollectKey, UserWord(&arrived))
                  : VELTRA_StartActiveRigister(port, Registered, UserWord(&arrived)));
  const size_t descriptorsBefore = sim::DescriptorCount();
  const size_t residentBefore = ResidentBytes();
  crowd.Go();
  auto [mostDescriptors, mostResident] = crowd.WatchUntilDone();
  ASSERT_TRUE(crowd.WaitDone(0)) << "the crowd did not get through";

  const auto start = std::chrono::steady_clock::now();
  if (server == Server::kAlarmCentre) {
    device.Dial(port)->SendBytes(Alarm(5, 0));
  } else {
    device.Register(port, "camera");
  }
  int32_t error = 0;
  const int32_t loginId =
      VELTRA_Login(recorder.Address(), recorder.Port(), sim::kUser, sim::kPassword, nullptr, &error, 0);
  EXPECT_GT(loginId, 0) << "error " << error;
  const size_t expected = server == Server::kAlarmCentre ? 2 : 1;
  EXPECT_TRUE(sim::Eventually([&] {
    mostDescriptors = std::max(mostDescriptors, sim::DescriptorCount());
    mostResident = std::max(mostResident, ResidentBytes());
    return arrived.Count() >= expected;
  }));
  const auto waited = std::chrono::steady_clock::now() - start;
  std::printf("in after %.1f s; descriptors %zu, at most %zu; resident %zu MB, at most %zu MB\n",
              std::chrono::duration<double>(waited).count(), descriptorsBefore, mostDescriptors,
              residentBefore >> 20, mostResident >> 20);
  EXPECT_LT(waited, 10s);
  const std::vector<std::string> items = arrived.Items();
  const std::set<std::string> got(items.begin(), items.end());
  const std::set<std::string> expectedItems =
      server == Server::kAlarmCentre ? std::set<std::string>{"5/0", "7/0"} : std::set<std::string>{"camera"};
  EXPECT_EQ(got, expectedItems);
  EXPECT_LE(mostDescriptors, descriptorsBefore + kPlaces + kOwnDescriptors);
  if (kResidentTells) {
    EXPECT_LT(mostResident, residentBefore + (size_t{100} << 20));
  }
  crowd.Release();
  VELTRA_Cleanup();
  recorder.Stop();
  device.Stop();
}

TEST(Crowd, AnAlarmGetsInSoonAfterABurstOfStrangers) {
  InChild([] { LetADeviceInAfterABurst(Server::kAlarmCentre); });
}

TEST(Crowd, ARegistrationGetsInSoonAfterABurstOfStrangers) {
  InChild([] { LetADeviceInAfterABurst(Server::kRegistration); });
}

// A thousand devices at eight addresses connect at once, send their alarms and close, while the process may
// open the common 1,024 descriptors: four times the places for strangers.
void DeliverABurstOfDevices() {
  constexpr size_t kDevices = 1000;
  constexpr size_t kAlarmsEach = 20;
  const uint16_t port = sim::FreePort();
  std::vector<std::string> bytes(kDevices);
  for (size_t device = 0; device < kDevices; ++device) {
    for (size_t number = 0; number < kAlarmsEach; ++number) bytes[device] += Alarm(device, number);
  }
  CrowdProcess crowd([&] {
    for (size_t device = 0; device < kDevices; ++device) {
      const int fd = Dial(port, 2 + static_cast<int>(device % kDeviceAddresses));
      if (fd < 0 || !SendAll(fd, bytes[device])) return 2;
      close(fd);
    }
    return 0;
  });
  ASSERT_TRUE(crowd.Started());
  const auto [before, most] = ExpectEveryAlarmOnce(crowd, port, 1024, kDevices, kAlarmsEach);
  EXPECT_LE(most, before + 1024 / 2);
}

TEST(Crowd, EveryAlarmOfAThousandDevicesThatComeAtOnceIsDeliveredOnce) { InChild(DeliverABurstOfDevices); }

// Six hundred devices that send an alarm each and stay, while the process may open the common 1,024
// descriptors: the centre holds half of them, and the devices beyond wait in the listen queue until some go.
void HoldHalfOfTheDescriptors() {
  constexpr size_t kDevices = 600;
  constexpr size_t kShare = 1024 / 2;
  constexpr size_t kOwnDescriptors = 4;  // that the library may open meanwhile for other needs
  const uint16_t port = sim::FreePort();
  std::vector<std::string> bytes(kDevices);
  for (size_t device = 0; device < kDevices; ++device) bytes[device] = Alarm(device, 0);
  CrowdProcess crowd([&] {
    for (size_t device = 0; device < kDevices; ++device) {
      const int fd = Dial(port, 2 + static_cast<int>(device % kDeviceAddresses));
      if (fd < 0 || !SendAll(fd, bytes[device])) return 2;
    }
    return 0;
  });
  ASSERT_TRUE(crowd.Started());

  SetDescriptorLimit(1024);
  ASSERT_TRUE(VELTRA_Init(nullptr, 0));
  sim::Collector<std::string> alarms;
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, CollectKey, UserWord(&alarms)));
  const size_t descriptorsBefore = sim::DescriptorCount();
  crowd.Go();
  ASSERT_TRUE(crowd.WaitDone(kPatientMs)) << "the devices did not get through";
  alarms.WaitForCount(kShare);
  EXPECT_FALSE(sim::Eventually([&] { return alarms.Count() > kShare; }, 300ms));
  EXPECT_LE(sim::DescriptorCount(), descriptorsBefore + kShare + kOwnDescriptors);

  crowd.Release();
  ExpectEachOnce(alarms.WaitForCount(kDevices), kDevices, 1);
  EXPECT_TRUE(sim::Eventually([&] { return sim::DescriptorCount() <= descriptorsBefore; }));
  VELTRA_Cleanup();
}

TEST(Crowd, TheAlarmCentreHoldsHalfOfTheDescriptorsAndLetsTheOthersWait) {
  InChild(HoldHalfOfTheDescriptors);
}

// Two thousand devices stay connected and send an alarm every 100 ms for 5 s. They need more descriptors
// than are common, and the library keeps half of them for the host.
constexpr rlim_t kDescriptorsForTwoThousand = 4096;

void DeliverTwoThousandDevicesThatStay() {
  constexpr size_t kDevices = 2000;
  constexpr size_t kRounds = 50;
  constexpr long kRoundNs = 100'000'000;
  const uint16_t port = sim::FreePort();
  std::vector<std::vector<std::string>> bytes(kDevices, std::vector<std::string>(kRounds));
  for (size_t device = 0; device < kDevices; ++device) {
    for (size_t round = 0; round < kRounds; ++round) bytes[device][round] = Alarm(device, round);
  }
  std::vector<int> sockets(kDevices, -1);
  CrowdProcess crowd([&] {
    for (size_t device = 0; device < kDevices; ++device) {
      sockets[device] = Dial(port, 2 + static_cast<int>(device % kDeviceAddresses));
      if (sockets[device] < 0) return 2;
    }
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (size_t round = 0; round < kRounds; ++round) {
      for (size_t device = 0; device < kDevices; ++device) {
        if (!SendAll(sockets[device], bytes[device][round])) return 3;
      }
      next.tv_nsec += kRoundNs;
      if (next.tv_nsec >= 1'000'000'000) {
        next.tv_nsec -= 1'000'000'000;
        ++next.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    for (const int fd : sockets) close(fd);
    return 0;
  });
  ASSERT_TRUE(crowd.Started());
  ExpectEveryAlarmOnce(crowd, port, HardDescriptorLimit(), kDevices, kRounds);
}

TEST(Crowd, EveryAlarmOfTwoThousandDevicesThatStayIsDeliveredOnce) {
  if (HardDescriptorLimit() < kDescriptorsForTwoThousand) {
    GTEST_SKIP() << "the process may open " << HardDescriptorLimit() << " descriptors at most, and "
                 << kDescriptorsForTwoThousand << " are needed";
  }
  InChild(DeliverTwoThousandDevicesThatStay);
}

}  // namespace
}  // namespace e2e

#endif
