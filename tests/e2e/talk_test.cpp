#include <string>

#include "e2e/library_fixture.h"
#include "support/picture.h"
#include "support/player_double.h"
#include "support/sound_files.h"

namespace e2e {
namespace {

std::string TalkText(const std::string& action, const std::string& format) {
  return R"({ "Name" : "OPTalk", "OPTalk" : { "Action" : ")" + action + R"(", "AudioFormat" : { )" + format +
         " } }, \"SessionID\" : \"0x2a\" }\n";
}

class TalkTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    loginId = LogIn();
  }

  int32_t Start() {
    const auto keep = [](int32_t handle, const uint8_t* data, int32_t length, int32_t flag,
                         VELTRA_USER user) {
      auto& test = FromUserWord<TalkTest>(user);
      const std::string audio(data, data + length);
      EXPECT_EQ(flag, 1);
      if (audio == "hang up") VELTRA_StopVoiceCom(handle);
      test.heard.Add(audio);
    };
    return VELTRA_StartVoiceCom_MR(loginId, keep, UserWord(this));
  }

  sim::ConnectionPtr TalkLink() const { return recorder.Claimed(sim::Link::kTalk); }
  void Say(std::string audio) const {
    TalkLink()->Send({.messageId = sim::kTalkDataFromDevice, .body = std::move(audio)});
  }

  int32_t loginId = 0;
  sim::Collector<std::string> heard;
};

TEST_F(TalkTest, CarriesAudioBothWaysInTheSessionsFormat) {
  const VELTRA_AudioInFormat format{64, 16000, 16, VELTRA_AUDIO_G711_ULAW};
  EXPECT_FALSE(VELTRA_SetTalkMode(loginId, nullptr));
  ASSERT_TRUE(VELTRA_SetTalkMode(loginId, &format));
  const int32_t handle = Start();
  ASSERT_GT(handle, 0);
  EXPECT_EQ(Start(), 0);
  const std::string chosen =
      R"("BitRate" : 64, "EncodeType" : "G711_ULAW", "SampleBit" : 16, "SampleRate" : 16000)";
  EXPECT_EQ(recorder.WaitFor(sim::kTalkClaim).body, TalkText("Claim", chosen));
  EXPECT_EQ(recorder.WaitFor(sim::kTalkControl).body, TalkText("Start", chosen));

  Say("");
  Say("hello");
  EXPECT_EQ(heard.WaitForCount(1)[0], "hello");
  EXPECT_FALSE(VELTRA_VoiceComSendData(handle, nullptr, 4));
  EXPECT_FALSE(VELTRA_VoiceComSendData(handle, "", 0));
  EXPECT_FALSE(VELTRA_VoiceComSendData(handle, "", -1));
  EXPECT_TRUE(VELTRA_VoiceComSendData(handle, "a\0b", 3));
  const sim::Request sent = recorder.WaitFor(sim::kTalkDataToDevice);
  EXPECT_EQ(sent.body, std::string("a\0b", 3));
  EXPECT_EQ(sent.connection, TalkLink());

  EXPECT_TRUE(VELTRA_StopVoiceCom(handle));
  EXPECT_EQ(recorder.WaitFor(sim::kTalkControl, 2).body,
            TalkText("Stop",
                     R"("BitRate" : 128, "EncodeType" : "G711_ALAW", "SampleBit" : 8, "SampleRate" : 8000)"));
  EXPECT_TRUE(TalkLink()->WaitClosed());
  EXPECT_FALSE(VELTRA_VoiceComSendData(handle, "a", 1));
  EXPECT_FALSE(VELTRA_StopVoiceCom(handle));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_GENERAL);
}

TEST_F(TalkTest, AFailedStartSaysWhyAndLeavesNothingOpen) {
  const auto expectFailure = [&](int32_t error) {
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(VELTRA_GetLastError(), error);
    EXPECT_TRUE(TalkLink()->WaitClosed());
  };
  recorder.Refuse(sim::kTalkClaim, 103);
  expectFailure(VELTRA_ERROR_OPEN_CHANNEL);
  EXPECT_TRUE(recorder.Received(sim::kTalkControl).empty());
  recorder.On(sim::kTalkClaim, {});

  recorder.Refuse(sim::kTalkControl, 103);
  expectFailure(VELTRA_ERROR_NOT_PERMITTED);
  recorder.WaitForAction(sim::kTalkControl, "Stop");
  recorder.On(sim::kTalkControl, [](const sim::Request& request) { request.ReplyText(""); });
  expectFailure(VELTRA_ERROR_BAD_REPLY);

  recorder.On(sim::kTalkControl, {});
  EXPECT_GT(Start(), 0);
}

TEST_F(TalkTest, EndsFromItsCallbackAndWithTheLogout) {
  Start();
  Say("hang up");
  Say("too late");
  heard.WaitForCount(1);
  EXPECT_TRUE(TalkLink()->WaitClosed());

  const int32_t handle = Start();
  ASSERT_GT(handle, 0);
  TalkLink()->Reset();
  EXPECT_TRUE(sim::Eventually([&] { return !VELTRA_VoiceComSendData(handle, "a", 1); }));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_CHANNEL_SEND);
  VELTRA_Logout(loginId);
  recorder.WaitForAction(sim::kTalkControl, "Stop", 2);
  EXPECT_FALSE(VELTRA_StopVoiceCom(handle));
  EXPECT_EQ(heard.Count(), 1U);
}

// The real player gets a sound system that hears silence; its double is told what it hears.
class LocalTalkTest : public TalkTest {
 protected:
  static void SetMicrophone(bool present) {
    if (sim::kRealPlayer) return sim::UseSoundDriver(present ? "dummy" : "none");
    sim::PlayerDouble::Get().SetFailing("StartAudioCapture", !present);
  }

  // The next packet of the microphone's sound.
  sim::Request Captured() const {
    const size_t earlier = recorder.Received(sim::kTalkDataToDevice).size();
    if (!sim::kRealPlayer) sim::PlayerDouble::Get().DeliverCapture(std::string(640, '\0'));
    return recorder.WaitFor(sim::kTalkDataToDevice, earlier + 1);
  }
};

TEST_F(LocalTalkTest, BelongsToOneSessionUntilThatEnds) {
  SetMicrophone(true);
  ASSERT_GT(VELTRA_StartLocalVoiceCom(loginId), 0) << VELTRA_GetLastError();
  EXPECT_EQ(Captured().body, std::string("\x00\x00\x01\xFA\x0E\x02\x40\x01", 8) + std::string(320, '\xD5'));

  const int32_t other = LogIn();
  EXPECT_EQ(VELTRA_StartLocalVoiceCom(other), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_CHANNEL_IN_USE);
  EXPECT_GT(VELTRA_StartVoiceCom_MR(other, nullptr, 0), 0);
  VELTRA_Logout(other);
  for (int packet = 0; packet < 5; ++packet) EXPECT_EQ(Captured().sessionId, sim::kFirstSessionId);

  VELTRA_Logout(loginId);
  const int32_t next = VELTRA_StartLocalVoiceCom(LogIn());
  EXPECT_GT(next, 0);
  EXPECT_TRUE(VELTRA_StopVoiceCom(next));
}

TEST_F(LocalTalkTest, WithoutAMicrophoneTheTalkIsClosedAgain) {
  SetMicrophone(false);
  EXPECT_EQ(VELTRA_StartLocalVoiceCom(loginId), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_PLAYER);
  recorder.WaitForAction(sim::kTalkControl, "Stop");
  EXPECT_TRUE(TalkLink()->WaitClosed());

  SetMicrophone(true);
  EXPECT_GT(VELTRA_StartLocalVoiceCom(loginId), 0);
}

TEST_F(LocalTalkTest, APlayerThatFailsToStopDoesNotKeepTheTalk) {
  if (sim::kRealPlayer) GTEST_SKIP() << "only the double fails on request";
  const int32_t handle = VELTRA_StartLocalVoiceCom(loginId);
  sim::PlayerDouble::Get().SetFailing("StopSoundShare");
  EXPECT_FALSE(VELTRA_StopVoiceCom(handle));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_PLAYER);
  sim::PlayerDouble::Get().SetFailing("StopSoundShare", false);
  EXPECT_TRUE(TalkLink()->WaitClosed());
  EXPECT_GT(VELTRA_StartLocalVoiceCom(loginId), 0);
}

}  // namespace
}  // namespace e2e
