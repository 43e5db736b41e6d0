// What the tests of live view share: a logged-in session, and a callback that keeps what it is given.
#pragma once

#include <string>
#include <utility>

#include "e2e/library_fixture.h"

namespace e2e {

class LiveFixture : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    loginId = LogIn();
  }

  int32_t Play(int32_t channel = 0, VELTRA_WINDOW window = 0, int32_t streamType = VELTRA_LIVE_MAIN) {
    const VELTRA_RealPlayInfo view{.channel = channel, .streamType = streamType, .window = window};
    return VELTRA_RealPlay(loginId, &view);
  }

  sim::ConnectionPtr MediaLink(int channel = 0) const {
    return recorder.Claimed(sim::Link::kMedia, sim::kFirstSessionId, channel);
  }

  static sim::Packet Data(std::string body, uint8_t channel = 0) {
    return {.messageId = sim::kMonitorData, .totalPackets = channel, .body = std::move(body)};
  }

  // Its user word is a sim::Collector<std::string>.
  static void Keep(int32_t /*handle*/, int32_t dataType, const uint8_t* data, int32_t length,
                   VELTRA_USER user) {
    EXPECT_EQ(dataType, 0);
    FromUserWord<sim::Collector<std::string>>(user).Add({data, data + length});
  }

  int32_t loginId = 0;
  sim::Collector<std::string> pieces;
};

}  // namespace e2e
