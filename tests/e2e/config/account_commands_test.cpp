#include "command_cases.h"
#include "support/password_digest.h"

namespace e2e {
namespace {

CommandCase Change(int32_t command, std::string name, size_t size, uint16_t id) {
  return {.command = command,
          .name = std::move(name),
          .size = size,
          .access = Access::kByHand,
          .getId = id,
          .setId = id};
}

std::vector<CommandCase> Cases() {
  return {Change(2, "User", 6536, 1482),  Change(3, "", 6568, 1484), Change(4, "", 6536, 1486),
          Change(5, "Group", 6468, 1476), Change(6, "", 6500, 1478), Change(7, "", 6468, 1480),
          Change(8, "", 96, 1488)};
}

[[maybe_unused]] const bool kRegistered = RegisterCases(Cases);

class AccountCommands : public CommandCaseTest {
 protected:
  template <typename Record>
  std::string BodyOf(uint32_t command, const Record& record) {
    EXPECT_EQ(Set(command, record), 1);
    return NextRequest().body;
  }

  const std::unique_ptr<VELTRA_AccountRecord> accounts = std::make_unique<VELTRA_AccountRecord>();
};

TEST_F(AccountCommands, NamesMessagesAndSizes) { CheckNamesMessagesAndSizes(Cases); }

TEST_F(AccountCommands, ChangesAreSentInTheirOwnForms) {
  const VELTRA_UserConfig user{2, {"Live", "Talk", "Unused"}, "staff", "night", "kim", "word", 0, 7};
  const auto userJson = [](const std::string& password) {
    return R"({ "AuthorityList" : [ "Live", "Talk" ], "Group" : "staff", "Memo" : "night", "Name" : "kim", )"
           R"("Password" : ")" +
           password + R"(", "Reserved" : false, "Sharable" : true })";
  };
  EXPECT_EQ(BodyOf(2, user), R"({ "Name" : "User", "SessionID" : "0x2a", "User" : )" +
                                 userJson(sim::PasswordDigest("word")) + " }\n");
  EXPECT_EQ(BodyOf(3, VELTRA_ModifyUserConfig{"old", user}),
            R"({ "User" : )" + userJson("word") + ", \"UserName\" : \"old\" }\n");
  EXPECT_EQ(BodyOf(4, user), "{ \"Name\" : \"kim\", \"SessionID\" : \"0x0000002A\" }\n");

  VELTRA_GroupConfig group{1, "staff", "day", {"Live"}};
  const std::string groupJson =
      R"({ "Group" : { "AuthorityList" : [ "Live" ], "Memo" : "day", "Name" : "staff" })";
  EXPECT_EQ(BodyOf(5, group), groupJson + ", \"Name\" : \"Group\", \"SessionID\" : \"0x2a\" }\n");
  EXPECT_EQ(BodyOf(6, VELTRA_ModifyGroupConfig{"old", group}), groupJson + ", \"GroupName\" : \"old\" }\n");
  EXPECT_EQ(BodyOf(7, group), "{ \"Name\" : \"staff\", \"SessionID\" : \"0x0000002A\" }\n");

  EXPECT_EQ(
      BodyOf(8, VELTRA_ModifyPasswordRequest{"kim", "one", "two"}),
      R"({ "EncryptType" : "MD5", "NewPassWord" : "two", "PassWord" : "one", "SessionID" : "0x0000002A", )"
      "\"UserName\" : \"kim\" }\n");

  group.rightCount = 100000;
  EXPECT_EQ(sim::ParseJson(BodyOf(5, group))["Group"]["AuthorityList"].size(), 200u);
}

TEST_F(AccountCommands, ThreeListsFillTheRecordUpToItsLimits) {
  // Far more text than the arrays have bytes.
  const std::string rights = ArrayJson(210, "\"right # " + std::string(40, '.') + "\"");
  AnswerWith(1470, R"({"Ret": 100, "AuthorityList": )" + rights + "}");
  AnswerWith(1474, R"({"Ret": "0x64", "Groups": [{"Name": "staff", "Memo": "day", "AuthorityList": )" +
                       rights + "}]}");
  AnswerWith(1472, R"({"Ret": 100, "Users": )" +
                       ArrayJson(70, R"({"Name": "user#", "Password": "p", "Memo": "m",
      "Group": "staff", "Reserved": true, "Sharable": false, "AuthorityList": ["Live"]})") +
                       "}");

  ASSERT_EQ(Get(1, *accounts), 1);
  EXPECT_EQ(returned, 721972u);
  for (const int id : {1470, 1474, 1472}) {
    const sim::Request request = NextRequest();
    EXPECT_EQ(request.messageId, id);
    EXPECT_EQ(request.body, "");
  }
  EXPECT_EQ((std::vector{accounts->rightCount, accounts->groupCount, accounts->groups[0].rightCount,
                         accounts->userCount}),
            (std::vector{200, 1, 200, 60}));
  EXPECT_EQ(accounts->rights[199], "right 200 " + std::string(21, '.'));
  EXPECT_STREQ(accounts->groups[0].name, "staff");
  EXPECT_STREQ(accounts->groups[0].memo, "day");
  const VELTRA_UserConfig& user = accounts->users[59];
  EXPECT_EQ((std::vector<std::string>{user.name, user.password, user.memo, user.group, user.rights[0]}),
            (std::vector<std::string>{"user60", "p", "m", "staff", "Live"}));
  EXPECT_EQ((std::vector<int>{user.rightCount, user.reserved, user.shareable}), (std::vector{1, 1, 0}));
}

TEST_F(AccountCommands, AnEmptyListIsSkippedAndARefusalEndsTheRead) {
  AnswerWith(1470, "");
  AnswerWith(1474, R"({"Ret": 100, "Groups": [{"Name": "staff"}]})");
  AnswerWith(1472, R"({"Ret": 107, "Users": [{"Name": "kim"}]})");
  EXPECT_EQ(Get(1, *accounts), VELTRA_ERROR_NO_RIGHT);
  EXPECT_EQ((std::vector{accounts->rightCount, accounts->groupCount, accounts->userCount}),
            (std::vector{0, 1, 0}));

  AnswerWith(1472, R"({"Ret": 1, "Users": [{"Name": "kim"}]})");
  EXPECT_EQ(Get(1, *accounts), VELTRA_ERROR_GENERAL) << "not a device without users";
  AnswerWith(1474, "nonsense");
  EXPECT_EQ(Get(1, *accounts), VELTRA_ERROR_BAD_REPLY);
  std::string tooShort(721971, '\0');
  EXPECT_EQ(Get(1, tooShort), VELTRA_ERROR_BAD_REPLY);
}

}  // namespace
}  // namespace e2e
