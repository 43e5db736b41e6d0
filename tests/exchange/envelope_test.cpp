#include "codec_testing.h"

// Outside the library's namespace, like the public records, and with a codec declared after the templates.
struct ForeignRecord {
  int32_t first;
  int32_t second;
};

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, ForeignRecord& record) {
  Exchange(json["A"], record.first);
  Exchange(json["B"]["C"][1], record.second);
}

namespace {

using Foreign = TExchangeAL<ForeignRecord>;

TEST(RequestEnvelope, CarriesTheRecordUnderItsName) {
  static constexpr ForeignRecord kReadOnly = {1, 2};
  EXPECT_EQ(Foreign::Build(0xAB, kReadOnly, "Uart.PTZ.[3]", 128),
            R"({ "Name" : "Uart.PTZ.[3]", "SessionID" : "0xab", )"
            R"("Uart.PTZ.[3]" : { "A" : 1, "B" : { "C" : [ null, 2 ] } }, "opt" : 128 })"
            "\n");
  EXPECT_EQ(TExchangeAL<std::vector<ForeignRecord>>::BuildCounted(0, {kReadOnly}, "All", 0),
            "{ \"All\" : null, \"Name\" : \"All\", \"SessionID\" : \"0x0\" }\n");
  EXPECT_EQ(TExchangeAL<int32_t>::Build(1, 5, {}),
            "{ \"\" : 5, \"Name\" : \"\", \"SessionID\" : \"0x1\" }\n");
  EXPECT_NO_THROW(Foreign::Build(1, kReadOnly, "Name"));
}

TEST(RequestEnvelope, PlainBodiesPadTheSessionId) {
  EXPECT_EQ(WriteRequestJson({42, "KeepAlive"}),
            "{ \"Name\" : \"KeepAlive\", \"SessionID\" : \"0x0000002A\" }\n");
  EXPECT_EQ(TExchangeAL<DefaultResponse>::Build({42, 100, "OPMonitor"}),
            "{ \"Name\" : \"OPMonitor\", \"Ret\" : 100, \"SessionID\" : \"0x0000002A\" }\n");
}

TEST(ReplyEnvelope, TellsAMissingResultFromZero) {
  EXPECT_EQ(ReplyEnvelope(R"({"Ret":0})").Ret(), 0);
  EXPECT_EQ(ReplyEnvelope(R"({"Ret":"0x64"})").Ret(), 100);
  EXPECT_EQ(ReplyEnvelope(std::string_view("{\"Ret\":100}\n\0junk", 17)).Ret(), 100);
  EXPECT_EQ(ReplyEnvelope(std::string_view()).Ret(), std::nullopt);
  for (const char* text : {"", "nonsense", "100", "[100]", "{}", R"({"ret":100})", R"({"Ret":null})",
                           R"({"Ret":[100]})", R"({"Ret":)"}) {
    EXPECT_EQ(ReplyEnvelope(text).Ret(), std::nullopt) << text;
  }
}

TEST(ReplyEnvelope, TakesTheSessionIdOnlyAsHexadecimalText) {
  EXPECT_EQ(ReplyEnvelope(R"({"SessionID":"0x001a"})").SessionId(), 26u);
  for (const char* text : {R"({"SessionID":"0X1A"})", R"({"SessionID":"26"})", R"({"SessionID":26})"}) {
    EXPECT_EQ(ReplyEnvelope(text).SessionId(), std::nullopt) << text;
  }
}

TEST(ReplyEnvelope, LeavesTheRecordAloneUnlessItsExactNameIsPresent) {
  const ReplyEnvelope reply(R"({"X":{"A":1,"B":{"C":[0,2]}},"Null":null,"Odd":"text","All":[{"A":5}]})");
  ForeignRecord record = {7, 7};
  EXPECT_FALSE(Foreign::Parse(reply, "X.[0]", record));
  EXPECT_FALSE(Foreign::Parse(reply, "Null", record));
  EXPECT_EQ(record.first, 7);
  EXPECT_TRUE(Foreign::Parse(reply, "X", record));
  EXPECT_EQ(record.second, 2);
  EXPECT_TRUE(Foreign::Parse(reply, "Odd", record));
  EXPECT_EQ(record.second, 0);

  std::vector<ForeignRecord> all;
  EXPECT_TRUE(TExchangeAL<decltype(all)>::Parse(reply, "All", all, 2));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, 5);
}

TEST(ReplyEnvelope, KeepsTheMembersBeforeABreakAndReadsNothingBeyondIt) {
  const std::string text = R"({"Ret":100,"X":{"A":1,"B":{"C":["\u00e9\ud83d\ude00",-2.5e1]}}/*c*/})";
  for (size_t size = 0; size <= text.size(); ++size) {
    const std::vector<char> exact(text.begin(), text.begin() + size);
    const ReplyEnvelope reply({exact.data(), exact.size()});
    ForeignRecord record{};
    Foreign::Parse(reply, "X", record);
    EXPECT_EQ(record.first, size > text.find("1,") ? 1 : 0) << size;
  }
}

TEST(ReplyEnvelope, SurvivesAnyDepthOfNesting) {
  for (const std::string opening : {"[", R"({"Ret":)"}) {
    std::string text;
    while (text.size() < 500'000) text += opening;
    EXPECT_EQ(ReplyEnvelope(text).Ret(), std::nullopt);
  }
}

}  // namespace
}  // namespace TQ_QUARVEL
