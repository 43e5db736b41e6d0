#include "command_cases.h"

namespace e2e {
namespace {

using namespace std::string_literals;

CommandCase Raw(int32_t command, std::string name, uint16_t getId, uint16_t setId, size_t size = 0) {
  return {.command = command,
          .name = std::move(name),
          .size = size ? size : 9,
          .access = Access::kByHand,
          .getId = getId,
          .setId = setId,
          .anySize = size == 0};
}

std::vector<CommandCase> Cases() {
  return {Raw(40, "NULL", 1042, 1040, 208),
          Raw(51, "", 1542, 1542),
          Raw(52, "", 1540, 1540),
          Raw(53, "", 1544, 1544),
          Raw(78, "NetWork.RemoteDeviceV2", 1042, 1040, 868608),
          Raw(96, "DebugCamera", 1052, 1052),
          Raw(115, "DebugCameraSaveCmd", 1052, 1052),
          Raw(155, "", 1644, 1644),
          Raw(191, "", 1770, 1770),
          Raw(197, "", 1638, 1638),
          Raw(201, "StartUpgrade", 2002, 2002),
          Raw(218, "PowerSocket.WechatAccount", 1042, 1040),
          Raw(219, "PowerSocket.WechatRenew", 1042, 1040),
          Raw(220, "PowerSocket.WiFi", 1042, 1040),
          Raw(232, "", 1776, 1776),
          Raw(242, "", 1772, 1772, 72),
          Raw(291, "", 2122, 2120)};
}

[[maybe_unused]] const bool kRegistered = RegisterCases(Cases);
using RawCommands = CommandCaseTest;

TEST_F(RawCommands, NamesMessagesAndSizes) { CheckNamesMessagesAndSizes(Cases); }

TEST_F(RawCommands, AGetDeliversTheBodyAsItCame) {
  const std::string body = "\x01\0binary"s;
  const std::string refusal = R"({"Ret": 107})";
  struct {
    uint32_t command;
    uint16_t id;
    bool heedsRet;
  } const cases[] = {{51, 1542, true},   {52, 1540, true},  {53, 1544, true},  {155, 1644, false},
                     {189, 1666, true},  {190, 1668, true}, {191, 1770, true}, {201, 2002, true},
                     {232, 1776, false}, {242, 1772, true}, {291, 2122, false}};
  for (const auto& [command, id, heedsRet] : cases) {
    SCOPED_TRACE(command);
    std::string buffer(72, '?');
    AnswerWith(id, body);
    EXPECT_EQ(Get(command, buffer, 7), 1);
    EXPECT_EQ(buffer.substr(0, returned + 1), body + '\0');

    AnswerWith(id, refusal);
    EXPECT_EQ(Get(command, buffer), heedsRet ? VELTRA_ERROR_NO_RIGHT : 1);

    AnswerWith(id, std::string(73, 'x'));
    EXPECT_EQ(Get(command, buffer), VELTRA_ERROR_BAD_REPLY);
    EXPECT_EQ(returned, 0u);
  }
  EXPECT_EQ(recorder.WaitFor(1666).Name(), "7");
  EXPECT_EQ(recorder.WaitFor(1776).body, "");
}

TEST_F(RawCommands, ASetSendsItsBytesAndNoMore) {
  const std::string account = "add\0"s + std::string(60, 'c') + "twelve-chars" + "a\"b" +
                              std::string(125, '\0') + "user" + std::string(60, '\0') + "pw" +
                              std::string(62, '\0');
  const std::string longAcme(2000, 'z');
  struct {
    uint32_t command;
    int32_t channel;
    std::string input;
    std::string body;
  } const cases[] = {
      {52, -1, "a\0b"s, "a\0b"s},
      {190, 3, "a\0b"s, "{ \"Name\" : \"3\", \"SessionID\" : \"0x0000002A\" }\na\0b"s},
      {169, 2, std::string(240, 'b'), "\x28\0\x30\0"s + std::string(12, '\0') + std::string(240, 'b')},
      {169, 1, "", "\0\0\x18\0"s + std::string(12, '\0')},
      {291, -1, "{}\0rest"s, "{}"},
      {291, -1, "unterminated", "unterminated"},
      {96, 299, "ls",
       "{ \"DebugCamera\" : \"ls\", \"Name\" : \"DebugCamera\", \"SessionID\" : \"0x2a\", \"opt\" : 128 }\n"},
      {197, -1, "x",
       R"({"acme" : "","asid" : "","command" : "x","passwd" : "","type" : "","username" : ""})"},
      {197, -1, account + longAcme,
       R"({"acme" : ")" + longAcme +
           R"(","asid" : "a\"b","command" : "add","passwd" : "pw",)"
           R"("type" : "twelve-chars","username" : "user"})"},
      {218, -1, "ignored", ""},
  };
  recorder.Ignore(1052);
  AnswerWith(1638, "");
  for (const auto& [command, channel, input, body] : cases) {
    SCOPED_TRACE(command);
    // On the heap and without a terminator, so that a read past the size shows.
    const std::vector<char> exact(input.begin(), input.end());
    ASSERT_EQ(VELTRA_SetDevConfig(loginId, command, channel, input.empty() ? "" : exact.data(), exact.size(),
                                  kPatientMs),
              1);
    EXPECT_EQ(NextRequest().body, body);
  }
  EXPECT_EQ(Set(169, "bits"s, 0), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(Set(52, ""s), VELTRA_ERROR_BAD_ARGUMENT);
}

TEST_F(RawCommands, ABitmapIsCutToItsPixels) {
  const auto bitmap = std::make_unique<VELTRA_Bitmap>();
  std::memset(bitmap->bits, 'b', sizeof bitmap->bits);
  bitmap->width = 320;
  bitmap->height = 240;
  ASSERT_EQ(Set(93, *bitmap, 3), 1);
  const sim::Request request = NextRequest();
  EXPECT_EQ(request.messageId, 1050);
  EXPECT_EQ(request.totalPackets, 3);
  EXPECT_EQ(request.body, "\x40\x01\xF0\0"s + std::string(12, '\0') + std::string(9600, 'b'));

  bitmap->width = bitmap->height = 0x7FFFFFFF;
  ASSERT_EQ(Set(93, *bitmap), 1);
  EXPECT_EQ(NextRequest().body.size(), 16u + 36864u);
  EXPECT_EQ(Set(93, std::string(100, '\0')), VELTRA_ERROR_BAD_ARGUMENT);
}

TEST_F(RawCommands, AGetWithoutARecordTakesNoReply) {
  recorder.Refuse(sim::kConfigGet, sim::kRetOk);
  std::string buffer(208, '\0');
  EXPECT_EQ(Get(40, buffer, -1, kBriefMs), VELTRA_ERROR_TIMEOUT);
}

}  // namespace
}  // namespace e2e
