// A session with a simulated recorder, and short forms of the get and the set.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "e2e/library_fixture.h"

namespace e2e {

// The recorder's three counts all differ, so that using the wrong one shows.
inline constexpr size_t kChannels = 5;
inline constexpr size_t kVideoInputs = 3;
inline constexpr size_t kDigitalChannels = kChannels - kVideoInputs;

// A wait that the test means to run out.
inline constexpr uint32_t kBriefMs = 20;

class ConfigTest : public LibraryTest {
 protected:
  ConfigTest() : LibraryTest({.channels = kChannels, .extraChannels = 1}) {
    Json::Value system = recorder.Config().Get("SystemInfo");
    system["VideoInChannel"] = int{kVideoInputs};
    recorder.Config().Set("SystemInfo", system);
  }

  void SetUp() override {
    LibraryTest::SetUp();
    loginId = LogIn();
    SkipRequests();
  }

  // Leaves the returned size in `returned`.
  template <typename Record>
  int32_t Get(uint32_t command, Record& record, int32_t channel = -1, uint32_t waitMs = kPatientMs) {
    return VELTRA_GetDevConfig(loginId, command, channel, &record, sizeof record, &returned, waitMs);
  }
  int32_t Get(uint32_t command, std::string& bytes, int32_t channel = -1, uint32_t waitMs = kPatientMs) {
    return VELTRA_GetDevConfig(loginId, command, channel, bytes.data(), bytes.size(), &returned, waitMs);
  }

  template <typename Record>
  int32_t Set(uint32_t command, const Record& record, int32_t channel = -1, uint32_t waitMs = kPatientMs) {
    return VELTRA_SetDevConfig(loginId, command, channel, &record, sizeof record, waitMs);
  }
  int32_t Set(uint32_t command, const std::string& bytes, int32_t channel = -1,
              uint32_t waitMs = kPatientMs) {
    return VELTRA_SetDevConfig(loginId, command, channel, bytes.data(), bytes.size(), waitMs);
  }

  // Has the recorder answer that message with exactly this body.
  void AnswerWith(uint16_t messageId, std::string body) {
    recorder.On(messageId,
                [body = std::move(body)](const sim::Request& request) { request.ReplyText(body); });
  }

  // The requests in their order, each once; waits for the next. Keep-alives are left out.
  sim::Request NextRequest() { return recorder.WaitForMatch(IsNoKeepAlive, ++seen_); }
  // NextRequest goes on after those that have come so far.
  void SkipRequests() {
    const auto requests = recorder.Received();
    seen_ = std::count_if(requests.begin(), requests.end(), IsNoKeepAlive);
  }

  int32_t loginId = 0;
  uint32_t returned = 0;

 private:
  static bool IsNoKeepAlive(const sim::Request& request) { return request.messageId != sim::kKeepAlive; }

  size_t seen_ = 0;
};

}  // namespace e2e
