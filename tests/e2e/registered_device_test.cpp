// A device that has registered is used like one that was logged in to, over connections that it opens.

#include <future>
#include <string>

#include "e2e/playback/archive_fixture.h"
#include "support/network.h"

namespace e2e {
namespace {

class RegisteredDevice : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    ASSERT_TRUE(VELTRA_Logout(loginId));
    const auto keepId = [](int32_t id, const void*, uint32_t, VELTRA_USER test, int32_t) {
      FromUserWord<RegisteredDevice>(test).registered.Add(id);
    };
    ASSERT_TRUE(VELTRA_StartActiveRigister(port, keepId, UserWord(this)));
    command = recorder.Register(port, "camera");
    loginId = registered.WaitForCount(1)[0];
    sessionId = recorder.WaitFor(sim::kRegisterReply).sessionId;
  }

  void TearDown() override {
    EXPECT_EQ(recorder.Connections().size(), 1U) << "a registered device is never called";
    ArchiveTest::TearDown();
  }

  int32_t StartTalk() {
    const auto keep = [](int32_t, const uint8_t* data, int32_t length, int32_t, VELTRA_USER test) {
      FromUserWord<RegisteredDevice>(test).heard.Add({data, data + length});
    };
    return VELTRA_StartVoiceCom_MR(loginId, keep, UserWord(this));
  }

  std::string Acceptance(const std::string& name) const {
    return R"({ "Name" : ")" + name + R"(", "Ret" : 100, "SessionID" : ")" + sim::HexWord(sessionId) +
           "\" }\n";
  }

  const uint16_t port = sim::FreePort();
  sim::ConnectionPtr command;
  sim::Collector<int32_t> registered;
  sim::Collector<std::string> heard;
};

TEST_F(RegisteredDevice, IsConfiguredOverItsCommandConnection) {
  const VELTRA_NetDNSConfig written{0x0100A8C0, 0x0200A8C0};
  ASSERT_EQ(VELTRA_SetDevConfig(loginId, VELTRA_CMD_NET_DNS, -1, &written, sizeof written, kPatientMs), 1);
  const sim::Request set = recorder.WaitFor(sim::kConfigSet);
  EXPECT_EQ(set.connection, command);
  EXPECT_EQ(set.sessionId, sessionId);

  // A connection that is not the session's answers first. Its refused claim shows that it has been heard.
  recorder.Ignore(sim::kConfigGet);
  auto device = std::async(std::launch::async, [&] {
    const sim::Request get = recorder.WaitFor(sim::kConfigGet);
    const sim::ConnectionPtr foreign = recorder.Dial(port);
    foreign->Send(get.Answer(sim::JsonText(get.Envelope(sim::kRetFailed))));
    foreign->Send({.messageId = sim::kTalkClaim, .sessionId = sessionId});
    EXPECT_TRUE(foreign->WaitClosed());
    recorder.AnswerByDefault(get);
  });
  VELTRA_NetDNSConfig read{};
  uint32_t size = 0;
  EXPECT_EQ(VELTRA_GetDevConfig(loginId, VELTRA_CMD_NET_DNS, -1, &read, sizeof read, &size, kPatientMs), 1);
  device.get();
  EXPECT_EQ(read.address, written.address);
  EXPECT_EQ(read.spareAddress, written.spareAddress);
}

TEST_F(RegisteredDevice, PlaysAndDownloadsOverOneInvitedConnection) {
  const Recording recording = Add(sim::Noise(300 * 1024));
  const VELTRA_RecordFileInfo record = RecordOf(recording);
  const int32_t playback =
      VELTRA_PlayBackByName(loginId, &record, Receiver::OnPosition, Receiver::OnData, user);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_TRUE(app.Bytes() == recording.bytes);
  EXPECT_TRUE(VELTRA_StopPlayBack(playback));
  EXPECT_EQ(Control("Request").connection, command);
  EXPECT_EQ(ParameterOf(Control("Request"))["FileName"], recording.name);
  const sim::Request accepted = recorder.WaitFor(sim::kPlaybackClaimReply);
  EXPECT_EQ(accepted.body, Acceptance("OPPlayBack"));

  // The first download finds the playback's connection and closes it; the second must invite again.
  for (const size_t invitations : {1, 2}) {
    const std::string file = folder.File(std::to_string(invitations) + ".h264");
    const int32_t download =
        VELTRA_GetFileByName(loginId, &record, file.c_str(), Receiver::OnPosition, user, nullptr);
    ASSERT_EQ(app.Outcome(1 + invitations), VELTRA_POSITION_END);
    EXPECT_TRUE(sim::LoadFile(file) == recording.bytes);
    EXPECT_TRUE(VELTRA_StopGetFile(download));
    EXPECT_TRUE(Link()->WaitClosed());
    EXPECT_EQ(recorder.Received(sim::kPlaybackClaimReply).size(), invitations);
  }
}

TEST_F(RegisteredDevice, TalksOverAnInvitedConnection) {
  const int32_t talk = StartTalk();
  ASSERT_GT(talk, 0);
  const sim::Request accepted = recorder.WaitFor(sim::kTalkClaimReply);
  EXPECT_EQ(accepted.body, Acceptance("OPTalk"));

  accepted.connection->Send({.messageId = sim::kTalkDataFromDevice, .body = "hello"});
  EXPECT_EQ(heard.WaitForCount(1)[0], "hello");
  EXPECT_TRUE(VELTRA_VoiceComSendData(talk, "yes", 3));
  const sim::Request sent = recorder.WaitFor(sim::kTalkDataToDevice);
  EXPECT_EQ(sent.body, "yes");
  EXPECT_EQ(sent.connection, accepted.connection);

  EXPECT_TRUE(VELTRA_StopVoiceCom(talk));
  EXPECT_TRUE(accepted.connection->WaitClosed());
  EXPECT_GT(StartTalk(), 0);
}

TEST_F(RegisteredDevice, AViewTakesNoClaimForAnotherChannelAndFailsWithTheSession) {
  recorder.Ignore(sim::kMonitorControl);
  auto device = std::async(std::launch::async, [&] {
    recorder.WaitForAction(sim::kMonitorControl, "Request");
    const sim::ConnectionPtr wrong = recorder.Dial(port);
    wrong->Send({.messageId = sim::kMonitorClaim, .sessionId = sessionId, .totalPackets = 2});
    EXPECT_TRUE(wrong->WaitClosed());
    command->Reset();
  });
  const VELTRA_RealPlayInfo view{.channel = 1};
  EXPECT_EQ(VELTRA_RealPlay(loginId, &view), 0);
  EXPECT_EQ(VELTRA_GetLastError(), -11203);
  device.get();
  EXPECT_TRUE(recorder.Received(sim::kMonitorClaimReply).empty());
}

TEST_F(RegisteredDevice, ThatFallsSilentIsLostAndMayRegisterAgain) {
  recorder.Ignore(sim::kKeepAlive);
  EXPECT_EQ(recorder
                .WaitForMatch([&](const sim::Request& request) {
                  return request.messageId == sim::kKeepAlive && request.connection == command;
                })
                .sessionId,
            sessionId);
  ASSERT_TRUE(VELTRA_SetKeepLifeTime(loginId, 1, 1));
  const Disconnect loss = disconnects.WaitForCount(1)[0];
  EXPECT_EQ(loss.loginId, loginId);
  EXPECT_EQ(loss.address, recorder.Address());
  EXPECT_TRUE(command->WaitClosed());

  ASSERT_TRUE(VELTRA_SetKeepLifeTime(loginId, 20, 60));  // The limit is the server's, not the session's.
  recorder.Register(port, "camera");
  EXPECT_GT(registered.WaitForCount(2)[1], loginId);
}

}  // namespace
}  // namespace e2e
