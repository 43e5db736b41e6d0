#include "harness/application.h"

#include <future>
#include <thread>

#include "harness/measure.h"
#include "harness/recorder_process.h"
#include "harness/require.h"
#include "support/recorder.h"

namespace bench {

Application::Application() {
  const auto onLoss = [](int32_t, const char*, int32_t, VELTRA_USER user) {
    ++FromUserWord<Application>(user).losses_;
  };
  const Meter meter;
  Require(VELTRA_Init(onLoss, UserWord(this)) == 1, "the library to start");
  Require(meter.Read().allocations > 0, "the library's allocations to be counted");
}

Application::~Application() { VELTRA_Cleanup(); }

int32_t Application::LogIn(uint16_t port) const {
  VELTRA_DeviceInfo info{};
  const int32_t loginId =
      VELTRA_Login("127.0.0.1", port, sim::kUser, sim::kPassword, &info, nullptr, VELTRA_SOCKET_TCP);
  Require(loginId > 0, "a login");
  return loginId;
}

// Side by side, because each login gives the device 50 ms before it speaks.
std::vector<int32_t> Application::LogInMany(uint16_t port, size_t count) const {
  constexpr size_t kAtOnce = 50;
  std::vector<int32_t> loginIds;
  while (loginIds.size() < count) {
    std::vector<std::future<int32_t>> logins(std::min(kAtOnce, count - loginIds.size()));
    for (auto& login : logins) login = std::async(std::launch::async, &Application::LogIn, this, port);
    for (auto& login : logins) loginIds.push_back(login.get());
  }
  return loginIds;
}

void Application::GetNetCommon(int32_t loginId) const {
  VELTRA_NetCommonConfig record;
  uint32_t size = 0;
  const int32_t result = VELTRA_GetDevConfig(loginId, VELTRA_CMD_NET_COMMON, -1, &record, sizeof record,
                                             &size, sim::kPatience.count());
  Require(result == 1 && record.tcpPort != 0, "a get to bring its record");
}

LiveView::LiveView(int32_t loginId, int32_t channel, uint64_t packets, std::chrono::microseconds callbackTime)
    : packets_(packets), callbackTime_(callbackTime) {
  if (callbackTime_.count() > 0) callbackMicroseconds_.reserve(packets_);
  const auto onData = [](int32_t, int32_t, const uint8_t* data, int32_t length, VELTRA_USER user) {
    FromUserWord<LiveView>(user).OnData(data, length);
  };
  const VELTRA_RealPlayInfo view{.channel = channel};
  handle_ = VELTRA_RealPlay(loginId, &view);
  Require(VELTRA_SetRealDataCallBack(handle_, onData, UserWord(this)), "a live view");
}

LiveView::~LiveView() { VELTRA_StopRealPlay(handle_, 0); }

void LiveView::WaitForAll() const {
  Require(done_.Wait() && exact_, "every live packet, whole and in order");
}

double LiveView::CallbackMicroseconds() const { return Median(callbackMicroseconds_); }

void LiveView::OnData(const uint8_t* data, int32_t length) {
  const auto start = std::chrono::steady_clock::now();
  exact_ = exact_ && length == kBodySize && IsBodyNumber(data, received_);
  if (callbackTime_.count() > 0) {
    std::this_thread::sleep_for(callbackTime_);
    callbackMicroseconds_.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  if (++received_ == packets_) done_.Set();
}

}  // namespace bench
