// Where the arrays of neighbouring commands differ: null elements, refusals, single channels and the option.
#include <tuple>

#include "config_fixture.h"

namespace e2e {
namespace {

struct ListCase {
  uint32_t command;
  std::string name;
  size_t slot;
  size_t size;  // For all channels.
  int32_t channel = -1;
};

bool IsZero(const std::string& bytes) { return bytes.find_first_not_of('\0') == std::string::npos; }

// In each of these records an empty object reads as an enumeration's last name, which is not 0.
class ListFormsTest : public ConfigTest {
 protected:
  void AnswerList(const ListCase& list, const std::string& elements, int ret = 100) {
    AnswerWith(1042, R"({"Ret": )" + std::to_string(ret) + ", \"" + list.name + "\": " + elements + "}");
  }

  void ExpectNullElement(const ListCase& list, bool read) {
    SCOPED_TRACE(list.command);
    AnswerList(list, "[null, {}]");
    std::string array(list.size, '?');
    ASSERT_EQ(Get(list.command, array, list.channel), 1);
    const std::string empty = array.substr(list.slot, list.slot);
    EXPECT_FALSE(IsZero(empty));
    EXPECT_TRUE(array.starts_with(read ? empty : std::string(list.slot, '\0')));
  }
};

const ListCase kEncode{19, "AVEnc.Encode", 396, 25344};
const ListCase kPtz{21, "Uart.PTZ", 60, 3840};
const ListCase kComm{22, "Uart.Comm", 52, 104};
const ListCase kCombined{50, "AVEnc.CombineEncode", 396, 792};
const ListCase kCombinedMode{54, "AVEnc.CombineEncodeParam", 4, 8};
const ListCase kSimpleEncode{68, "Simplify.Encode", 88, 5632};
const ListCase kTimeSync{168, "NetWork.DigTimeSyn", 4, 256};
const ListCase kDigitalEncode{172, "NetUse.DigitalEncode.[-1]", 88, 5634};

TEST_F(ListFormsTest, SomeReadANullElementAsMissingMembers) {
  const ListCase lists[] = {
      kComm,
      kCombined,
      kCombinedMode,
      kTimeSync,
      {24, "Detect.MotionDetect", 2688, 172032},
      {25, "Detect.BlindDetect", 2560, 163840},
      {26, "Detect.LossDetect", 2556, 163584},
      {27, "Alarm.LocalAlarm", 2560, 163840},
      {28, "Alarm.AlarmOut", 8, 512},
      {70, "Alarm.NetAlarm", 2556, 163584},
      {79, "NetWork.RemoteDeviceV3", 19356, 1238784},
      {112, "Detect.Analyze", 5152, 329728},
      {157, "Alarm.IPCAlarm", 2560, 163840},
      {170, "NetWork.Pos", 104, 3328},
      {260, "Alarm.Serial", 2560, 163840},
      {262, "Alarm.PIR", 2560, 163840},
  };
  for (const ListCase& list : lists) ExpectNullElement(list, true);
}

TEST_F(ListFormsTest, OthersLeaveItZero) {
  const ListCase lists[] = {
      kEncode,
      kPtz,
      kSimpleEncode,
      kDigitalEncode,
      {58, "Storage.Snapshot", 1356, 86784},
      {85, "Uart.RS485", 60, 3840},
      {145, "Camera.ParamEx", 264, 16896},
      {180, "Alarm.SpeedAlarm", 2560, 5120},
      {276, "Alarm.433AlarmDev", 2616, 83712, 0},
  };
  for (const ListCase& list : lists) ExpectNullElement(list, false);
}

TEST_F(ListFormsTest, SomeDeliverNothingOfARefusal) {
  for (const ListCase& list : {kPtz, kSimpleEncode, kTimeSync, kDigitalEncode, kEncode}) {
    AnswerList(list, "[{}]", 107);
    std::string array(list.size, '?');
    EXPECT_EQ(Get(list.command, array), VELTRA_ERROR_NO_RIGHT);
    EXPECT_EQ(IsZero(array), list.command != kEncode.command) << list.command;
  }
}

TEST_F(ListFormsTest, OneChannelIsTakenFromTheListOfAll) {
  for (const ListCase& list : {kEncode, kComm, kCombined, kCombinedMode, kSimpleEncode}) {
    SCOPED_TRACE(list.command);
    AnswerList(list, R"([{"PortNo": 1, "EncodeParm": {"TransMode": "MultiReplay"},
                          "MainFormat": [{"VideoEnable": true}], "ExtraFormat": {"VideoEnable": true}}, {}])");
    std::string array(list.size, '?');
    std::string one(list.slot, '?');
    ASSERT_EQ(Get(list.command, array), 1);
    ASSERT_EQ(Get(list.command, one, 1), 1);
    EXPECT_EQ(returned, list.slot);
    EXPECT_FALSE(array.starts_with(one));
    EXPECT_EQ(one, array.substr(list.slot, list.slot));
  }
}

TEST_F(ListFormsTest, OnlySomePairsCarryTheOption) {
  const ListCase speedAlarms{180, "Alarm.SpeedAlarm", 2560, 5120};
  recorder.Refuse(1040, sim::kRetOk);
  for (const ListCase& list : {kComm, kCombined, kCombinedMode, speedAlarms, kEncode}) {
    ASSERT_EQ(Set(list.command, std::string(list.size, '\0'), 299), 1);
    const bool option = list.command != speedAlarms.command && list.command != kEncode.command;
    EXPECT_EQ(NextRequest().Json().isMember("opt"), option) << list.command;
  }
}

class NoChannelsTest : public LibraryTest {
 protected:
  NoChannelsTest() : LibraryTest({.channels = 0}) {}
};

TEST_F(NoChannelsTest, NoListIsSent) {
  const std::tuple<uint32_t, size_t, const char*> cases[] = {{21, 3840, "null"},
                                                             {85, 3840, "null"},
                                                             {139, 50948, R"({"strEnc": "UTF-8"})"},
                                                             {175, 3076, R"({"Enable": false})"},
                                                             {252, 591104, "null"}};
  const int32_t loginId = LogIn();
  recorder.Refuse(1040, sim::kRetOk);
  for (const auto& [command, size, sent] : cases) {
    const std::string record(size, '\0');
    ASSERT_EQ(VELTRA_SetDevConfig(loginId, command, -1, record.data(), size, kPatientMs), 1);
    EXPECT_EQ(recorder.Received(1040).back().Record(), sim::ParseJson(sent)) << command;
  }
}

TEST_F(NoChannelsTest, ArraysInsideARecordAreLeftOut) {
  const int32_t loginId = LogIn();
  recorder.Refuse(1040, sim::kRetOk);
  for (const auto& [command, size] : {std::pair{137, 9064}, {159, 1972}}) {
    const std::string record(size, '\0');
    ASSERT_EQ(VELTRA_SetDevConfig(loginId, command, -1, record.data(), size, kPatientMs), 1);
    const Json::Value sent = recorder.Received(1040).back().Record();
    ASSERT_TRUE(sent.isObject()) << command;
    for (const Json::Value& member : sent) EXPECT_FALSE(member.isNull() || member.isArray()) << command;
  }
}

class ManyChannelsTest : public LibraryTest {
 protected:
  ManyChannelsTest() : LibraryTest({.channels = 100}) {}
};

TEST_F(ManyChannelsTest, ListsEndWithTheirArrays) {
  struct Case {
    uint32_t command;
    uint32_t size;
    const char* member;  // Under which the list lies, if any.
    Json::ArrayIndex slots;
  };
  const int32_t loginId = LogIn();
  recorder.Refuse(1040, sim::kRetOk);
  for (const Case& list : {Case{62, 13568, nullptr, 64},
                           {137, 9064, "AlarmLevel", 64},
                           {159, 1972, "channelExtra", 64},
                           {170, 3328, nullptr, 32}}) {
    SCOPED_TRACE(list.command);
    std::string record(list.size, '\0');
    ASSERT_EQ(VELTRA_SetDevConfig(loginId, list.command, -1, record.data(), list.size, kPatientMs), 1);
    Json::Value held = recorder.Received(1040).back().Record();
    Json::Value& elements = list.member ? held[list.member] : held;
    ASSERT_EQ(elements.size(), list.slots);

    elements.append(Json::Value(elements[0]));
    recorder.On(1042, [held](const sim::Request& request) { request.ReplyRecord(held); });
    uint32_t returned = 0;
    EXPECT_EQ(VELTRA_GetDevConfig(loginId, list.command, -1, record.data(), list.size, &returned, kPatientMs),
              1);
    EXPECT_EQ(returned, list.size);
  }
}

}  // namespace
}  // namespace e2e
