// A crowd of strangers at the alarm centre, each of which sends one whole packet and then most of a very long
// one, while the process has the common limit of 1,024 descriptors. The crowd is a process of its own, so
// that its sockets do not count against that limit; the library's side runs in a child process that lowers
// its limit, so that nothing else of the suite runs short.
#ifndef _WIN32

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "e2e/library_fixture.h"
#include "support/network.h"
#include "support/process_counts.h"

namespace e2e {
namespace {

constexpr size_t kStrangers = 1200;
constexpr rlim_t kDescriptorLimit = 1024;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers keep freed memory for a while, and shadow all of it: what is resident says little then.
constexpr bool kResidentTells = false;
#else
constexpr bool kResidentTells = true;
#endif

// Once a byte comes on `hold`, dials `port` kStrangers times, sends each connection `bytes` as far as the
// system takes them without waiting, says so on `done`, and holds every connection until `hold` is closed.
// It only makes system calls, as a child of a process with threads must.
[[noreturn]] void RunCrowd(uint16_t port, const std::string& bytes, int done, int hold) {
  char go = 0;
  if (read(hold, &go, 1) != 1) _exit(4);
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::array<int, kStrangers> sockets{};
  for (int& fd : sockets) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(2);
    fcntl(fd, F_SETFL, O_NONBLOCK);
    for (size_t sent = 0; sent < bytes.size();) {
      const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) break;  // refused, or the system's buffers are full
      sent += static_cast<size_t>(count);
    }
  }
  const char mark = 1;
  if (write(done, &mark, 1) != 1) _exit(3);
  char ignored = 0;
  while (read(hold, &ignored, 1) > 0) {
  }
  _exit(0);
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void Collect(int32_t, const void* data, uint32_t length, VELTRA_USER user, int32_t) {
  ASSERT_EQ(length, sizeof(VELTRA_AlarmCenterInfo));
  FromUserWord<sim::Collector<int32_t>>(user).Add(static_cast<const VELTRA_AlarmCenterInfo*>(data)->channel);
}

void HoldOutAgainstTheCrowd() {
  const uint16_t port = sim::FreePort();
  const sim::Packet whole{.messageId = sim::kAlarmCentreAlarm};
  const std::string bytes =
      whole.Bytes() +
      sim::Packet{.messageId = sim::kAlarmCentreAlarm, .body = std::string(786'412, 'x')}.Bytes().substr(
          0, 700'000);
  std::array<int, 2> done{};
  std::array<int, 2> hold{};
  ASSERT_EQ(pipe(done.data()), 0);
  ASSERT_EQ(pipe(hold.data()), 0);
  // Before any thread of this process exists.
  const pid_t crowd = fork();
  ASSERT_GE(crowd, 0);
  if (crowd == 0) {
    close(done[0]);
    close(hold[1]);
    RunCrowd(port, bytes, done[1], hold[0]);
  }
  close(done[1]);
  close(hold[0]);

  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = std::min(limit.rlim_max, kDescriptorLimit);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  ASSERT_TRUE(VELTRA_Init(nullptr, 0));
  VELTRA_SetConnectTime(kPatientMs, 1);
  sim::Recorder recorder;
  sim::Collector<int32_t> alarms;
  ASSERT_TRUE(VELTRA_StartAlarmCenterListen(port, Collect, UserWord(&alarms)));
  const size_t descriptorsBefore = sim::DescriptorCount();
  const size_t residentBefore = ResidentBytes();
  const char go = 1;
  ASSERT_EQ(write(hold[1], &go, 1), 1);

  // It comes all at once, so watch it closely.
  size_t mostDescriptors = 0;
  size_t mostResident = 0;
  pollfd finished{.fd = done[0], .events = POLLIN, .revents = 0};
  for (int waited = 0; poll(&finished, 1, 1) == 0 && waited < kPatientMs; ++waited) {
    mostDescriptors = std::max(mostDescriptors, sim::DescriptorCount());
    mostResident = std::max(mostResident, ResidentBytes());
  }
  ASSERT_TRUE(finished.revents & POLLIN) << "the crowd did not get through";

  // While the crowd holds its sockets.
  int32_t error = 0;
  const int32_t loginId =
      VELTRA_Login(recorder.Address(), recorder.Port(), sim::kUser, sim::kPassword, nullptr, &error, 0);
  EXPECT_GT(loginId, 0) << "error " << error;
  recorder.Dial(port)->Send({.messageId = sim::kAlarmCentreAlarm, .body = R"({"Channel":5})"});
  EXPECT_EQ(alarms.WaitForCount(1)[0], 5);
  std::printf("descriptors %zu, at most %zu; resident %zu MB, at most %zu MB\n", descriptorsBefore,
              mostDescriptors, residentBefore >> 20, mostResident >> 20);
  EXPECT_LT(mostDescriptors, descriptorsBefore + 300);
  if (kResidentTells) {
    EXPECT_LT(mostResident, residentBefore + (size_t{100} << 20));
  }

  close(hold[1]);
  int status = 0;
  EXPECT_EQ(waitpid(crowd, &status, 0), crowd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  VELTRA_Cleanup();
  recorder.Stop();
}

// Ends the child: with 0 when every expectation held.
void Exit() { std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS); }

TEST(StrangerCrowd, StrangersWithHalfAPacketEachLeaveDescriptorsAndMemoryForTheSessions) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((HoldOutAgainstTheCrowd(), Exit()), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace
}  // namespace e2e

#endif
