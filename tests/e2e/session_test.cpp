/*
 * Exercises logging in, staying connected, losing a connection and shutting down, by driving the
 * VELTRA client library against simulated recorders. A test scripts a recorder's answers with On,
 * Refuse or Ignore, calls the library, then checks return values, error codes, the bytes the
 * recorder received and the disconnect reports collected in disconnects. Answers must be scripted
 * before the call that triggers them. Tests synchronise by waiting for a request, a closed
 * connection or a report count, and they prove that something did not happen by first waiting for
 * a later event.
 */
#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "e2e/library_fixture.h"
#include "support/network.h"
#include "support/process_counts.h"

namespace e2e {
namespace {

class Session : public LibraryTest {
 protected:
  // The error of a login that must fail.
  int32_t FailedLogin(const char* password = sim::kPassword, int32_t socketType = VELTRA_SOCKET_TCP) {
    // Starts at 1, a value no caller expects, so a login that fails without writing its error is
    // noticed.
    int32_t error = 1;
    EXPECT_EQ(
        VELTRA_Login(recorder.Address(), recorder.Port(), sim::kUser, password, nullptr, &error, socketType),
        0);
    return error;
  }
};

TEST_F(Session, LoginSendsTheExactRequestAndKeepsAlive) {
  const int32_t loginId = LogIn();

  const std::string text =
      R"({ "EncryptType" : "MD5", "LoginType" : "Kelvo-Web", "PassWord" : "awAU3E4X", "UserName" : "admin" })"
      "\n";
  // Numbers are little-endian: bytes 14 and 15 hold the message id, E8 03 = 1000, and bytes 16 to
  // 19 the body length, 0x64 = 100, which counts the closing newline. The explicit size 20 is
  // needed because the string would otherwise end at the first zero byte.
  const std::string header("\xFF\0\0\0\0\0\0\0\0\0\0\0\0\0\xE8\x03\x64\0\0\0", 20);
  EXPECT_EQ(recorder.WaitFor(sim::kLogin).bytes, header + text);

  const sim::Request keepAlive = recorder.WaitFor(sim::kKeepAlive);
  EXPECT_EQ(keepAlive.sessionId, 0x2AU);
  EXPECT_EQ(keepAlive.body, "{ \"Name\" : \"KeepAlive\", \"SessionID\" : \"0x0000002A\" }\n");

  // A logout closes the connection and uses up the id, so a second one fails with -10003. A loss
  // that the caller asked for is not reported as a disconnect.
  EXPECT_TRUE(VELTRA_Logout(loginId));
  EXPECT_TRUE(keepAlive.connection->WaitClosed());
  EXPECT_FALSE(VELTRA_Logout(loginId));
  EXPECT_EQ(VELTRA_GetLastError(), -10003);
  EXPECT_EQ(disconnects.Count(), 0U);
}

// Client type and customer each influence the request: type 1 alone is not announced as
// "Kelvo-Web", but type 1 with customer 1004 is, and its password gains a prefix.
TEST_F(Session, ClientTypeAndCustomerShapeTheLoginRequest) {
  const struct {
    uint32_t clientType;
    int32_t customer;
    const char* encryptType;
    const char* password;
    bool asWebClient;
  } cases[] = {
      {1, 0, "MD5", "awAU3E4X", false},
      {77, 0, "MD5", "awAU3E4X", true},
      {101, 0, "PMWX", "awAU3E4X", true},
      {102, 0, "MD5", "secret", true},
      {1, 1004, "Pendra", "DRAVIK_awAU3E4X", true},
  };
  // A refused login still sends its request, which is all this test looks at, and no session is
  // left to log out between cases.
  recorder.Refuse(sim::kLogin, sim::kRetFailed);
  size_t logins = 0;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.clientType);
    info.customer = each.customer;
    VELTRA_LoginEx(recorder.Address(), recorder.Port(), sim::kUser, sim::kPassword, &info, each.clientType,
                   nullptr);
    // Earlier requests stay recorded, so the count goes up before the wait: 1 selects the first
    // case's request, 2 the second's.
    const Json::Value sent = recorder.WaitFor(sim::kLogin, ++logins).Json();
    EXPECT_EQ(sent["EncryptType"], each.encryptType);
    EXPECT_EQ(sent["PassWord"], each.password);
    EXPECT_EQ(sent["LoginType"] == "Kelvo-Web", each.asWebClient);
  }
}

TEST_F(Session, EachFailureOfALoginHasItsCodeAndLeavesTheLastError) {
  EXPECT_EQ(FailedLogin("wrong"), -11301);
  EXPECT_EQ(FailedLogin(sim::kPassword, 3), -1);

  // A result code without a translation of its own comes back negated, 999 as -999.
  recorder.Refuse(sim::kLogin, 999);
  EXPECT_EQ(FailedLogin(), -999);
  // The first reply is not JSON at all, the second is valid JSON with nothing but a session id.
  // Both must end in the same error.
  for (const char* nonsense : {"<html>", R"({ "SessionID" : "0x1" })"}) {
    recorder.On(sim::kLogin, [nonsense](const sim::Request& request) { request.ReplyText(nonsense); });
    EXPECT_EQ(FailedLogin(), -11000);
  }

  recorder.Ignore(sim::kLogin);
  VELTRA_SetConnectTime(1500, 3);
  EXPECT_EQ(FailedLogin(), -10005);

  const sim::ClosedPort closed;
  int32_t error = 0;
  // A failed login reports through its out parameter only; the thread's last error still reads 0
  // after all the failures above.
  EXPECT_EQ(VELTRA_LoginEx_V2("127.0.0.1", closed.Port(), sim::kUser, nullptr, nullptr, 0, &error, 0), 0);
  EXPECT_EQ(error, -11307);
  EXPECT_EQ(VELTRA_GetLastError(), 0);
}

// Rejected arguments are reported the opposite way from failed logins: the last error is set and
// the out parameter keeps its 1.
TEST_F(Session, BadArgumentsSetOnlyTheCallingThreadsLastError) {
  int32_t error = 1;
  const std::string tooLong(65, 'u');
  EXPECT_EQ(VELTRA_Login(recorder.Address(), recorder.Port(), tooLong.c_str(), "", nullptr, &error, 0), 0);
  EXPECT_EQ(VELTRA_GetLastError(), -10002);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(VELTRA_LoginEx(nullptr, 0, sim::kUser, "", nullptr, 0, nullptr), 0);
  // A fresh thread reads 0 although this one has just failed, so the last error is kept per
  // thread.
  std::thread([] { EXPECT_EQ(VELTRA_GetLastError(), 0); }).join();

  // The null buffer is refused before the session is looked up: with a usable buffer, the same
  // login id 0 gives -11200 instead.
  EXPECT_EQ(VELTRA_SetConfigOverNet(0, 0, nullptr, 0, 0), -10002);
  EXPECT_EQ(VELTRA_SetConfigOverNet(0, 0, &error, 4, 0), -11200);
  EXPECT_FALSE(VELTRA_SetSubDisconnectCallBack(nullptr, 0));
  EXPECT_FALSE(VELTRA_SetDVRMessCallBack(nullptr, 0));
}

TEST_F(Session, RelayLoginSendsTheBinaryRecordAndTranslatesTheResult) {
  LogIn(VELTRA_SOCKET_RELAY);
  // The record has a fixed size of 292 bytes, which the prefix announces in its last two bytes as
  // 24 01 = 0x0124. Each replacement is as long as what it overwrites, so later offsets do not
  // shift.
  std::string record(292, '\0');
  record.replace(0, 5, "admin").replace(128, 8, "awAU3E4X").replace(256, 4, "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(recorder.WaitFor(sim::kRelayLogin).bytes, std::string("QVRX\x69\0\1\0\1\1\x24\1", 12) + record);

  recorder.On(sim::kRelayLogin,
              [](const sim::Request& request) { request.connection->SendBytes(sim::RelayLoginReply(103)); });
  EXPECT_EQ(FailedLogin(sim::kPassword, VELTRA_SOCKET_RELAY), -117);
}

TEST_F(Session, ARelayedSessionHasOneConnectionNoKeepAliveAndAnswersWithoutTheirNumber) {
  // Shifts the sequence number of the answer so that it no longer matches the request. The serial
  // number must still arrive, so a relayed session cannot pair answers by that number. The request
  // is taken by value to allow the change.
  recorder.On(sim::kInfoGet, [this](sim::Request request) {
    request.sequence += 7;
    recorder.AnswerByDefault(request);
  });
  const int32_t loginId = LogIn(VELTRA_SOCKET_RELAY);
  EXPECT_STREQ(info.serialNumber, "0123456789abcdef");

  VELTRA_RealPlayInfo view{.channel = 1};
  EXPECT_EQ(VELTRA_RealPlay(loginId, &view), 0);  // A relay speaks for one channel.
  view.channel = 0;
  recorder.Refuse(sim::kMonitorControl, 122);
  EXPECT_EQ(VELTRA_RealPlay(loginId, &view), 0);
  EXPECT_EQ(VELTRA_GetLastError(), -11204);
  // Drops the scripted refusal, so the recorder answers by default again and the same view now
  // starts.
  recorder.On(sim::kMonitorControl, nullptr);
  EXPECT_GT(VELTRA_RealPlay(loginId, &view), 0);

  const sim::Request start = recorder.WaitForAction(sim::kMonitorControl, "Start");
  const std::string prefix("QVRX\xCA\0\1\0\1\1\0\0\0\0\0\0", 16);
  // Same layout as the login header: message id 82 05 = 0x0582 = 1410 and body length 0xB8 = 184,
  // newline included.
  const std::string header("\xFF\0\0\0\0\0\0\0\0\0\0\0\0\0\x82\x05\xB8\0\0\0", 20);
  EXPECT_EQ(
      start.bytes,
      prefix + header +
          R"({ "Name" : "OPMonitor", "OPMonitor" : { "Action" : "Start", "Parameter" : { "Channel" : 0, )"
          R"("CombinMode" : "NONE", "StreamType" : "Main", "TransMode" : "TCP" } }, "SessionID" : "0x0" })"
          "\n");

  // Another session's keep-alive shows that the heartbeat has passed this one.
  EXPECT_TRUE(VELTRA_SetKeepLifeTime(loginId, 0, 0));
  sim::Recorder direct;
  LogIn(direct);
  direct.WaitFor(sim::kKeepAlive);
  EXPECT_TRUE(VELTRA_PTZControl(loginId, 0, VELTRA_PTZ_GOTO_PRESET, false, 1));
  EXPECT_FALSE(recorder.WaitFor(sim::kPtzControl).relayed);
  EXPECT_TRUE(recorder.Received(sim::kKeepAlive).empty());
  EXPECT_EQ(recorder.Connections().size(), 1U);

  // The session has only this connection, so closing the one that carried the view loses the
  // session itself.
  start.connection->Close();
  EXPECT_EQ(disconnects.WaitForCount(1)[0].loginId, loginId);
}

TEST_F(Session, SilenceLosesOnlyItsOwnSessionAndOnlyOnce) {
  sim::Recorder mute;
  mute.Ignore(sim::kKeepAlive);
  const int32_t healthy = LogIn();

  // Heartbeats pass before the second loss, and none of them may report the first again.
  const int32_t silent[] = {LogIn(mute), LogIn(mute)};
  for (size_t i = 0; i < std::size(silent); ++i) {
    // The last argument is 1 for the first session and 3 for the second, which spaces out the
    // losses and fixes their order.
    ASSERT_TRUE(VELTRA_SetKeepLifeTime(silent[i], 1, 2 * i + 1));
    EXPECT_EQ(disconnects.WaitForCount(i + 1)[i].loginId, silent[i]);
    EXPECT_TRUE(mute.WaitForConnection(i + 1)->WaitClosed());
  }

  VELTRA_OEMInfo maker{};
  recorder.Config().SetText("OEMInfo", "{}");
  // A lost session keeps its id until it is logged out: calls on it fail with -11200, yet the
  // logout succeeds.
  EXPECT_FALSE(VELTRA_GetOEMInfo(silent[0], &maker));
  EXPECT_EQ(VELTRA_GetLastError(), -11200);
  EXPECT_TRUE(VELTRA_Logout(silent[0]));
  EXPECT_TRUE(VELTRA_GetOEMInfo(healthy, &maker));
  // Two logins, two connections: the library did not reconnect by itself.
  EXPECT_EQ(mute.Connections().size(), 2U);
  EXPECT_EQ(disconnects.Count(), 2U);
}

TEST_F(Session, OnlyWholePacketsAreSignsOfLife) {
  sim::Recorder endless;
  sim::Recorder noisy;
  // Frames that lack the head flag are dropped unread, however punctually they come.
  noisy.On(sim::kKeepAlive, [](const sim::Request& request) {
    std::string noise = sim::Packet{.messageId = 1007, .body = "{}"}.Bytes();
    noise[0] = '\xFE';
    request.connection->SendBytes(noise);
  });
  const int32_t loginIds[] = {LogIn(), LogIn(endless), LogIn(noisy)};
  for (const int32_t loginId : loginIds) ASSERT_TRUE(VELTRA_SetKeepLifeTime(loginId, 1, 2));

  // A large packet with an unrelated id must not cost the healthy session its life.
  recorder.Claimed(sim::Link::kCommand)->Send({.messageId = 1234, .body = std::string(700'000, 'x')});
  // What follows a header that announces 2 GB is skipped, answers to the keep-alive among it.
  std::string announcement = sim::Packet{.messageId = 1234}.Bytes();
  // Byte 19 is the highest byte of the little-endian length, so 0x80 there announces 2^31 =
  // 2,147,483,648 bytes.
  announcement[19] = '\x80';
  endless.Claimed(sim::Link::kCommand)->SendBytes(announcement);
  const auto lost = disconnects.WaitForCount(2);
  // Compared as sets because either session may be lost first.
  EXPECT_EQ(std::set({lost[0].loginId, lost[1].loginId}), std::set({loginIds[1], loginIds[2]}));
  EXPECT_FALSE(noisy.Received(sim::kKeepAlive).empty());

  const size_t answered = recorder.Received(sim::kKeepAlive).size();
  // Three further keep-alives show that the first session outlived the other two.
  recorder.WaitFor(sim::kKeepAlive, answered + 3);
  EXPECT_EQ(disconnects.Count(), 2U);
}

TEST_F(Session, LoginStandsWithoutDeviceInformationAndBoundsTheChannelCount) {
  sim::Recorder boastful({.channels = 100000});
  boastful.Refuse(sim::kInfoGet, sim::kRetFailed);
  LogIn(boastful);
  // The count is clamped, not cut off: keeping just the low byte of 100000 would give 160.
  EXPECT_EQ(info.videoInChannels, 255);
  EXPECT_EQ(info.alarmInChannels, 255);
}

TEST_F(Session, ConnectionsComeFromTheBoundAddress) {
  VELTRA_SetLocalBindAddress("127.0.0.9");
  LogIn();
  EXPECT_EQ(recorder.WaitForConnection()->PeerAddress(), "127.0.0.9");
}

TEST_F(Session, OfTwoLogoutsAtOnceOneWins) {
  const int32_t loginId = LogIn();
  std::atomic<int> winners = 0;
  std::thread other([&] { winners += VELTRA_Logout(loginId); });
  // Each successful logout adds 1, so the sum is 1 whichever thread comes first.
  winners += VELTRA_Logout(loginId);
  other.join();
  EXPECT_EQ(winners, 1);
}

class LogoutOnLoss : public LibraryTest {
 protected:
  // Calls back into the library from its own callback, which must not deadlock. The loss is
  // recorded last, so a test that sees the count rise knows that the logout and any cleanup have
  // returned.
  void OnDisconnect(Disconnect loss) override {
    EXPECT_TRUE(VELTRA_Logout(loss.loginId));
    if (cleanUpToo) VELTRA_Cleanup();
    disconnects.Add(loss);
  }

  // Atomic because the test sets it and the callback, which may run on another thread, reads it.
  std::atomic<bool> cleanUpToo = false;
};

TEST_F(LogoutOnLoss, EveryLossIsReportedOnceEvenDuringTheLogin) {
  const int32_t first = LogIn();
  recorder.WaitForConnection()->Close();
  const Disconnect loss = disconnects.WaitForCount(1)[0];
  EXPECT_EQ(loss.loginId, first);
  EXPECT_EQ(loss.address, "127.0.0.1");
  EXPECT_EQ(loss.port, recorder.Port());

  // Closes right after the answer, so the loss can arrive while the login is still finishing. The
  // login must still return an id, and the report must carry that same id.
  recorder.On(sim::kLogin, [this](const sim::Request& request) {
    recorder.AnswerByDefault(request);
    request.connection->Close();
  });
  const int32_t second = LogIn();
  EXPECT_EQ(disconnects.WaitForCount(2)[1].loginId, second);
  VELTRA_Cleanup();
  EXPECT_EQ(disconnects.Count(), 2U);
}

TEST_F(LogoutOnLoss, TheLibraryCanBeCleanedUpFromTheCallbackAndStartedAgain) {
  cleanUpToo = true;
  LogIn();
  recorder.WaitForConnection()->Reset();
  // Without this wait, Init could run before the callback's Cleanup, which would then undo the new
  // start.
  disconnects.WaitForCount(1);
  ASSERT_TRUE(VELTRA_Init(nullptr, 0));
  LogIn();
}

TEST(Lifecycle, InitAndCleanupAreCountedAndLeaveNothingRunning) {
  sim::Recorder recorder;
  int32_t error = 0;
  const auto logIn = [&] {
    return VELTRA_Login(recorder.Address(), recorder.Port(), sim::kUser, sim::kPassword, nullptr, &error, 0);
  };
  // Taken once the recorder exists, so threads it has already started belong to the baseline.
  const size_t threads = sim::ThreadCount();

  EXPECT_TRUE(VELTRA_Cleanup());  // Unmatched: must not eat the next start.
  ASSERT_EQ(VELTRA_Init(nullptr, 0), 1);
  ASSERT_EQ(VELTRA_Init(nullptr, 0), 1);
  // Two starts minus one cleanup leave the library running, so the next login works.
  VELTRA_Cleanup();
  const int32_t first = logIn();
  EXPECT_GT(first, 0);

  // Brings the count to zero, which closes the open session without a logout and ends the
  // library's threads. They may take a moment to go, hence the polling.
  VELTRA_Cleanup();
  EXPECT_TRUE(recorder.WaitForConnection()->WaitClosed());
  EXPECT_TRUE(sim::Eventually([&] { return sim::ThreadCount() <= threads; }));
  EXPECT_EQ(logIn(), 0);
  EXPECT_EQ(error, -11307);

  ASSERT_EQ(VELTRA_Init(nullptr, 0), 1);
  // Ids continue across a restart, and the failed login in between used none up.
  EXPECT_EQ(logIn(), first + 1);
  VELTRA_Cleanup();
}

}  // namespace
}  // namespace e2e
