// Which texts of the records are in the local code page. A converted text is told from
// one that is carried as it is by the byte 0xFF, which no UTF-8 holds.
#include <set>

#include "config_fixture.h"

namespace e2e {
namespace {

using Keys = std::set<std::string>;

// Every number made of these bytes is positive.
const std::string kMarks = "\xFF\x01";

template <typename Visit>
void VisitMarkedTexts(Json::Value& json, const std::string& key, const Visit& visit) {
  if (json.isString() && json.asString().find(kMarks[1]) != std::string::npos) visit(key, json);
  for (auto member = json.begin(); member != json.end(); ++member) {
    VisitMarkedTexts(*member, json.isObject() ? member.name() : key, visit);
  }
}

Keys ConvertedKeys(Json::Value record) {
  Keys keys;
  VisitMarkedTexts(record, "", [&keys](const std::string& key, const Json::Value& text) {
    if (text.asString().find(kMarks[0]) == std::string::npos) keys.insert(key);
  });
  return keys;
}

struct TextCase {
  uint32_t command;
  size_t size;
  Keys converted;
  Keys onlyDelivered;
};

using RecordTextsTest = ConfigTest;

TEST_F(RecordTextsTest, EachRecordConvertsItsOwnTexts) {
  const TextCase cases[] = {
      {21, 60},
      {24, 2688},
      {30, 360, {"Name"}},
      {59, 464, {"APN", "DialNum", "UserName"}},
      {62, 13568},
      {66, 284},
      {73, 336},
      {79, 19356, {"UserName", "ConfName"}, {"PassWord"}},
      {104, 264, {"ServerAddr", "UserName", "DeviceID"}},
      {110, 144, {"ServerName", "ID", "UserName", "Password"}},
      {112, 5152},
      {113, 140, {"MainServerName", "ExServerName"}},
      {116, 1600, {"Key", "UserData"}},
      {122, 84, {"Addr"}},
      {126, 208, {"UserName", "Password", "ServerName"}},
      {130,
       872,
       {"UserName", "UserAddr", "UserAttr", "BelongUnit", "PoliceUnit", "PoliceUnitAddr"},
       {"BelongUnitPhone", "PoliceUnitPhone", "PolicePhone", "PolOrCenPhone", "FTP", "EMail"}},
      {133, 256, {"ServerAddr", "PUID"}},
      {139, 50948, {"Info"}},
      {140, 200},
      {143, 228, {"ServerName", "Username"}},
      {144, 352, {"ServerName"}},
      {146, 392, {"ServerName"}},
      {159, 1972},
      {187, 418308, {"AuthorityList", "Group", "Memo", "Name", "Password"}},
      {238, 3172},
      {276, 83712, {"DevName"}},
  };
  recorder.Refuse(1040, sim::kRetOk);
  for (const TextCase& texts : cases) {
    SCOPED_TRACE(texts.command);
    std::string record;
    while (record.size() < texts.size) record += kMarks;
    ASSERT_EQ(Set(texts.command, record, 0), 1);
    Json::Value held = NextRequest().Record();
    EXPECT_EQ(ConvertedKeys(held), texts.converted);

    VisitMarkedTexts(held, "", [](const std::string&, Json::Value& text) { text = kMarks; });
    recorder.On(1042, [held](const sim::Request& request) { request.ReplyRecord(held); });
    ASSERT_EQ(Get(texts.command, record, 0), 1);
    NextRequest();
    ASSERT_EQ(Set(texts.command, record, 0), 1);
    Keys delivered = texts.converted;
    delivered.insert(texts.onlyDelivered.begin(), texts.onlyDelivered.end());
    EXPECT_EQ(ConvertedKeys(NextRequest().Record()), delivered);
  }
}

}  // namespace
}  // namespace e2e
