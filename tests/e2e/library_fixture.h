// What every end-to-end test starts from: a simulated recorder and a started library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "quarvel/quarvel.h"
#include "support/recorder.h"
#include "support/waiting.h"

namespace e2e {

// A wait for the library that only a failing test sits out.
inline constexpr int32_t kPatientMs = static_cast<int32_t>(sim::kPatience.count());

// Passes an object through a callback's user word.
template <typename T>
VELTRA_USER UserWord(T* object) {
  return reinterpret_cast<VELTRA_USER>(object);
}

template <typename T>
T& FromUserWord(VELTRA_USER user) {
  return *reinterpret_cast<T*>(user);  // NOLINT(performance-no-int-to-ptr)
}

struct Disconnect {
  int32_t loginId;
  std::string address;
  int32_t port;
};

// The library is cleaned up and the recorder stopped in TearDown, so callbacks and handlers may use the
// members of a derived fixture. A test whose callbacks use its locals stops them before it returns.
class LibraryTest : public testing::Test {
 protected:
  explicit LibraryTest(sim::RecorderOptions options = {}) : recorder(std::move(options)) {}

  void SetUp() override {
    const auto onDisconnect = [](int32_t loginId, const char* address, int32_t port, VELTRA_USER user) {
      FromUserWord<LibraryTest>(user).OnDisconnect({loginId, address, port});
    };
    ASSERT_TRUE(VELTRA_Init(onDisconnect, UserWord(this)));
    VELTRA_SetConnectTime(kPatientMs, 1);
  }

  void TearDown() override {
    VELTRA_Cleanup();
    recorder.Stop();
  }

  virtual void OnDisconnect(Disconnect loss) { disconnects.Add(std::move(loss)); }

  // The login id; a failure fails the test.
  int32_t LogIn(const sim::Recorder& device, int32_t socketType = VELTRA_SOCKET_TCP) {
    int32_t error = 0;
    const int32_t loginId =
        VELTRA_Login(device.Address(), device.Port(), sim::kUser, sim::kPassword, &info, &error, socketType);
    EXPECT_GT(loginId, 0) << "error " << error;
    return loginId;
  }
  int32_t LogIn(int32_t socketType = VELTRA_SOCKET_TCP) { return LogIn(recorder, socketType); }

  sim::Recorder recorder;
  VELTRA_DeviceInfo info{};
  sim::Collector<Disconnect> disconnects;
};

}  // namespace e2e
