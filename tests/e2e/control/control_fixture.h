// What the tests of the control commands share: a session, scripted answers, and a callback that keeps data.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/library_fixture.h"

namespace e2e {

inline std::string RetText(int ret) { return "{ \"Ret\" : " + std::to_string(ret) + " }"; }

// A call's result and the last error after it.
using Outcome = std::pair<bool, int32_t>;
inline Outcome OutcomeOf(VELTRA_BOOL result) { return {result != 0, VELTRA_GetLastError()}; }
inline constexpr Outcome kSuccess{true, VELTRA_OK};
inline Outcome Fails(int32_t error) { return {false, error}; }

class ControlTest : public LibraryTest {
 protected:
  // The login id, the kind and the data of one callback.
  using Pushed = std::tuple<int32_t, int32_t, std::string>;

  void SetUp() override {
    LibraryTest::SetUp();
    login = LogIn();
  }

  // Answers that message with these packets, numbered from 1.
  void AnswerWith(uint16_t messageId, const std::vector<std::string>& pieces) {
    recorder.On(messageId, [pieces](const sim::Request& request) {
      uint8_t number = 0;
      for (const std::string& piece : pieces) {
        sim::Packet packet = request.Answer(piece);
        packet.totalPackets = static_cast<uint8_t>(pieces.size());
        packet.currentPacket = ++number;
        request.connection->Send(packet);
      }
    });
  }

  void Push(uint16_t messageId, std::string body) {
    recorder.Claimed(sim::Link::kCommand)->Send({.messageId = messageId, .body = std::move(body)});
  }

  // Returns once all that was pushed has been delivered, and all that was sent has arrived.
  void Settle() { EXPECT_TRUE(VELTRA_StopDevTalk(login, 0, kPatientMs)); }

  static void OnPushed(int32_t loginId, int32_t kind, const void* data, int32_t length, VELTRA_USER user) {
    auto& test = FromUserWord<ControlTest>(user);
    if (test.inCallback) test.inCallback();
    test.pushed.Add(
        {loginId, kind, std::string(static_cast<const char*>(data), static_cast<size_t>(length))});
  }
  VELTRA_USER Self() { return UserWord(this); }

  int32_t login = 0;
  std::function<void()> inCallback;
  sim::Collector<Pushed> pushed;
};

}  // namespace e2e
