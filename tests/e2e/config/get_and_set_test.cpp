// What all commands share: the envelope, channel numbers, outcomes, waiting, and the general command.

#include <thread>

#include "command_cases.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace e2e {
namespace {

using namespace std::string_literals;

class GetAndSet : public ConfigTest {
 protected:
  int32_t General(int32_t messageId, const std::string& text, std::string& answer) {
    const std::vector<char> unterminated(text.begin(), text.end());
    return VELTRA_CmdGeneral(loginId, messageId, "", answer.data(), answer.size(), &returned, kPatientMs,
                             unterminated.data(), static_cast<int32_t>(text.size()), 0);
  }

  VELTRA_NetDNSConfig dns{};
  VELTRA_RecordConfig plan{};
};

TEST_F(GetAndSet, RequestsOnTheWire) {
  ASSERT_EQ(Get(32, *std::make_unique<VELTRA_AutoMaintainConfig>(), -1, 0), 1);
  EXPECT_EQ(NextRequest().body, "{ \"Name\" : \"General.AutoMaintain\", \"SessionID\" : \"0x0000002A\" }\n");
  ASSERT_EQ(Set(32, VELTRA_AutoMaintainConfig{1, 3, 0}, 299), 1);
  EXPECT_EQ(NextRequest().body,
            R"({ "General.AutoMaintain" : { "AutoDeleteFilesDays" : 0, "AutoRebootDay" : "Everyday", )"
            R"("AutoRebootHour" : 3 }, "Name" : "General.AutoMaintain", "SessionID" : "0x2a", "opt" : 128 })"
            "\n");

  ASSERT_EQ(Set(23, std::string(87040, '\0'), 299), 1);
  const sim::Request all = NextRequest();
  EXPECT_EQ(all.Name(), "Record");
  EXPECT_EQ(all.Record().size(), kChannels);
  EXPECT_FALSE(all.Json().isMember("opt"));
}

TEST_F(GetAndSet, TheRecordIsFoundUnderTheNameThatWasSent) {
  recorder.On(sim::kConfigGet, [](const sim::Request& request) {
    request.ReplyRecord(sim::ParseJson(R"({"PreRecord": 7})"));
  });
  for (const auto& [channel, name] : std::vector<std::pair<int32_t, std::string>>{{255, "Record.[ff]"},
                                                                                  {256, "Record.[256]"},
                                                                                  {257, "Record.[0]"},
                                                                                  {-2, "Record"},
                                                                                  {-3, "Record.[0]"}}) {
    ASSERT_EQ(Get(23, plan, channel), 1);
    EXPECT_EQ(NextRequest().Name(), name);
    EXPECT_EQ(plan.preRecord, 7) << name;
  }

  AnswerWith(sim::kConfigGet, R"({"Ret": 100, "Record.[255]": {"PreRecord": 8}})");
  ASSERT_EQ(Get(23, plan, 255), 1);
  EXPECT_EQ(plan.preRecord, 8);
}

TEST_F(GetAndSet, OutcomesOfAReply) {
  const std::string record = R"("NetWork.NetDNS": {"Address": "0x1"})";
  struct {
    std::string body;
    int32_t get;
    int32_t set;
    uint32_t address;
  } const cases[] = {
      {R"({"Ret": 100, )" + record + "}", 1, 1, 1},
      {R"({"Ret": 100})", 1, 1, 0},
      {R"({"Ret": 103, )" + record + "}", VELTRA_ERROR_NOT_PERMITTED, VELTRA_ERROR_NOT_PERMITTED, 1},
      {R"({"Ret": 999})", -999, -999, 0},
      {R"({"Ret": 1})", 1, -1, 0},
      {R"({"Ret": -1})", VELTRA_ERROR_BAD_REPLY, -1, 0},
      {"{" + record + "}", 1, VELTRA_ERROR_BAD_REPLY, 1},
      {"{}", VELTRA_ERROR_BAD_REPLY, VELTRA_ERROR_BAD_REPLY, 0},
      {"<html>", VELTRA_ERROR_BAD_REPLY, VELTRA_ERROR_BAD_REPLY, 0},
      {"", VELTRA_ERROR_BAD_REPLY, VELTRA_ERROR_BAD_REPLY, 0},
  };
  for (const auto& [body, get, set, address] : cases) {
    SCOPED_TRACE(body);
    AnswerWith(sim::kConfigGet, body);
    AnswerWith(sim::kConfigSet, body);
    dns.address = 9;
    EXPECT_EQ(Get(43, dns), get);
    EXPECT_EQ(dns.address, address);
    EXPECT_EQ(Set(43, dns), set);
  }
}

TEST_F(GetAndSet, AGetAnsweredWithRetOneIsCompletedLikeAnySuccess) {
  AnswerWith(1020, R"({"Ret": 1, "SystemInfo": {}})");
  VELTRA_DeviceInfo system;
  ASSERT_EQ(Get(17, system), 1);
  EXPECT_EQ(system.deviceType, VELTRA_DEVICE_HVR);

  AnswerWith(1360, R"({"Ret": 1, "BlindCapability": {}})");
  std::string roomy(100, '?');
  ASSERT_EQ(Get(14, roomy), 1);
  EXPECT_EQ(returned, 100u);
}

TEST_F(GetAndSet, BadArguments) {
  EXPECT_EQ(VELTRA_GetDevConfig(loginId, 43, -1, nullptr, 8, &returned, 0), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(VELTRA_GetDevConfig(loginId, 43, -1, &dns, 8, nullptr, 0), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(VELTRA_SetDevConfig(loginId, 43, -1, nullptr, 8, 0), VELTRA_ERROR_GENERAL);
  EXPECT_EQ(VELTRA_GetDevConfig(loginId + 1, 43, -1, &dns, 8, &returned, 0), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_INVALID_HANDLE);
}

TEST_F(GetAndSet, ConcurrentGetsAnsweredInReverseEachGetTheirOwn) {
  constexpr int kGets = 8;
  recorder.Ignore(sim::kConfigGet);
  std::vector<std::jthread> callers;
  for (int32_t channel = 0; channel < kGets; ++channel) {
    callers.emplace_back([this, channel] {
      VELTRA_RecordConfig own;
      uint32_t size = 0;
      EXPECT_EQ(VELTRA_GetDevConfig(loginId, 23, channel, &own, sizeof own, &size, kPatientMs), 1);
      EXPECT_EQ(own.preRecord, 100 + channel);
    });
  }
  for (int nth = kGets; nth > 0; --nth) {
    const sim::Request request = recorder.WaitFor(sim::kConfigGet, nth);
    Json::Value record;
    record["PreRecord"] = 100 + std::stoi(request.Name().substr(std::strlen("Record.[")));
    request.ReplyRecord(record);
  }
}

TEST_F(GetAndSet, ALateReplyTouchesNothing) {
  recorder.Ignore(sim::kConfigGet);
  for (const uint32_t waitMs : {kBriefMs, 0u}) {
    EXPECT_EQ(Get(43, dns, -1, waitMs), waitMs ? VELTRA_ERROR_TIMEOUT : 1);
    EXPECT_EQ(returned, 0u);
    dns.address = 9;
    NextRequest().ReplyRecord(sim::ParseJson(R"({"Address": "0x1"})"));
    // Its answer comes after the late one.
    ASSERT_EQ(Set(43, VELTRA_NetDNSConfig{}), 1);
    NextRequest();
    EXPECT_EQ(dns.address, 9u);
    EXPECT_EQ(returned, 0u);
  }
}

TEST_F(GetAndSet, SomeSetsAreNotWaitedFor) {
  recorder.Ignore(1590);
  recorder.Ignore(sim::kConfigSet);
  EXPECT_EQ(Set(87, VELTRA_SystemTime{}), 1);
  EXPECT_EQ(Set(43, dns, -1, kBriefMs), VELTRA_ERROR_TIMEOUT);
}

#ifdef _WIN32
TEST_F(GetAndSet, OnlySomeTextsAreInTheLocalCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "needs the Western European code page";
  const std::string utf8 = "\xC3\xA9";
  recorder.Config().SetText("NetWork.NetNTP", R"({"Server": {"Name": "\u00e9", "UserName": "\u00e9"}})");
  VELTRA_NetNTPConfig ntp;
  ASSERT_EQ(Get(41, ntp), 1);
  EXPECT_STREQ(ntp.server.name, "\xE9");
  EXPECT_EQ(ntp.server.userName, utf8);

  std::memset(ntp.server.name, 0xE9, 40);
  ASSERT_EQ(Set(41, ntp), 1);
  const Json::Value server = recorder.Config().Get("NetWork.NetNTP")["Server"];
  EXPECT_EQ(server["Name"].asString().size(), 62u) << "as many whole characters as the field holds";
  EXPECT_EQ(server["UserName"], utf8);
}
#else
TEST_F(GetAndSet, ATextIsCutBetweenCharactersBothWays) {
  const std::string name = std::string(62, 'a') + "\xC3\xA9";
  VELTRA_NetCommonConfig common;
  recorder.Config().SetText("NetWork.NetCommon", R"({"HostName": ")" + name + R"("})");
  ASSERT_EQ(Get(20, common), 1);
  EXPECT_EQ(common.hostName, std::string(62, 'a'));

  name.copy(common.hostName, sizeof common.hostName);
  ASSERT_EQ(Set(20, common), 1);
  EXPECT_EQ(recorder.Config().Get("NetWork.NetCommon")["HostName"], std::string(62, 'a'));
}
#endif

TEST_F(GetAndSet, ARelayedSessionSendsJsonBehindThePrefixAndRawBytesWithout) {
  loginId = LogIn(VELTRA_SOCKET_RELAY);
  SkipRequests();
  VELTRA_NetCommonConfig common;
  ASSERT_EQ(Get(20, common), 1);
  EXPECT_STREQ(common.hostName, "simulator");
  EXPECT_TRUE(NextRequest().relayed);
  ASSERT_EQ(Set(20, common), 1);
  EXPECT_TRUE(NextRequest().relayed);
  Set(52, "bytes"s, -1, 0);
  EXPECT_FALSE(NextRequest().relayed);
}

TEST_F(GetAndSet, AGeneralCommandGetsTheSessionsId) {
  const std::string id = R"("SessionID":"0x0000002A")";
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Name":"OPTimeQuery", "SessionID" : "0x0" })", R"({"Name":"OPTimeQuery", )" + id + " }"},
      {R"({"SessionID":12,"A":1})", "{" + id + R"(,"A":1})"},
      {R"({"A":"SessionID","SessionID":"x"})", R"({"A":"SessionID",)" + id + "}"},
      {"{\"SessionID\":0}\0rest"s, "{" + id + "}"},
      {R"({"SessionID")", R"({"SessionID")"},
      {R"({"SessionID": 12)", R"({"SessionID": 12)"},
      {"no\0json"s, "no\0json"s},
      {"", ""},
  };
  AnswerWith(1452, R"({"Ret": 103})");
  for (const auto& [text, sent] : cases) {
    std::string answer(12, '?');
    ASSERT_EQ(General(1452, text, answer), 1);
    EXPECT_EQ(NextRequest().body, sent);
    EXPECT_EQ(answer, R"({"Ret": 103})");
    EXPECT_EQ(returned, 12u);
  }

  std::string tooShort(11, '?');
  EXPECT_EQ(General(1452, "{}", tooShort), VELTRA_ERROR_BAD_REPLY);
  EXPECT_EQ(VELTRA_CmdGeneral(loginId, 1452, "", nullptr, 0, &returned, kPatientMs, "{}", 2, 0), 1);
}

TEST_F(GetAndSet, AGeneralCommandGoesOutOneNumberLowAndIsAnsweredUnderEither) {
  ASSERT_EQ(Set(43, dns), 1);
  const uint32_t before = NextRequest().sequence;
  std::string answer(64, '\0');
  for (const uint32_t offset : {0, 1}) {
    recorder.On(sim::kConfigSet, [offset](const sim::Request& request) {
      sim::Packet reply = request.Answer("done");
      reply.sequence += offset;
      request.connection->Send(reply);
    });
    ASSERT_EQ(General(sim::kConfigSet, "{}", answer), 1);
    EXPECT_EQ(NextRequest().sequence, before + offset);
  }
}

}  // namespace
}  // namespace e2e
