#include "command_cases.h"

namespace e2e {
namespace {

std::string UserMapJson() {
  return R"({"UserNum": 2, "User": )" +
         ArrayJson(2, R"({"AuthorityList": ["Live", "Right#"], "Group": "group#", "Memo": "memo#",
    "Name": "name#", "Password": "word#", "Reserved": false, "Sharable": true})") +
         "}";
}

std::vector<CommandCase> Cases() {
  return {{.command = 187,
           .name = "System.ExUserMap",
           .size = 418308,
           .option = false,
           .json = UserMapJson(),
           .check = Check<VELTRA_UserMap>([](const auto& map) {
             EXPECT_EQ(map.users[1].rightCount, 2);
             EXPECT_STREQ(map.users[1].group, "group2");
             EXPECT_STREQ(map.users[1].memo, "memo2");
             EXPECT_STREQ(map.users[1].name, "name2");
             EXPECT_STREQ(map.users[1].password, "word2");
           })}};
}

QUARVEL_COMMAND_CASES(UserMap, Cases)

TEST_F(UserMapCommands, ARefusalDeliversTheCountAlone) {
  AnswerWith(1042, R"({"Ret": 107, "System.ExUserMap": )" + UserMapJson() + "}");
  std::string record(418308, '?');
  EXPECT_EQ(Get(187, record), VELTRA_ERROR_NO_RIGHT);
  EXPECT_EQ(record[0], 2);
  EXPECT_EQ(record.find_first_not_of('\0', 1), std::string::npos);
}

}  // namespace
}  // namespace e2e
