#include "numbered_cases.h"

namespace e2e {
namespace {

CommandCase Ability(int32_t command, std::string name, size_t size, std::string json,
                    std::function<void(const void*)> check = {}) {
  return {.command = command,
          .name = std::move(name),
          .size = size,
          .access = Access::kAbility,
          .json = std::move(json),
          .check = std::move(check)};
}

CommandCase OfAnySize(CommandCase command) {
  command.anySize = true;
  return command;
}

// A count at that offset, then "A" and "B" in slots of that width.
std::function<void(const void*)> HoldsTwoNames(size_t width, size_t offset = 0) {
  return [width, offset](const void* record) {
    Holds(offset, {2, 0, 0, 0, 'A', 0})(record);
    Holds(offset + 4 + width, {'B', 0})(record);
  };
}

CommandCase Names(int32_t command, std::string name, size_t size, size_t width) {
  return Ability(command, std::move(name), size, R"(["A", "B"])", HoldsTwoNames(width));
}

std::string StreamsJson() {
  std::string json;
  for (const std::string type :
       {"MainStream", "ExtraStream2", "ExtraStream3", "ExtraStream4", "JPEGStream"}) {
    json += (json.empty() ? "[" : ", ") + (R"({"Enable": true, "HaveAudio": false, "StreamType": ")" + type +
                                           R"(", "CompressionMask": $, "ResolutionMask": $})");
  }
  return json + "]";
}

// `onlyRead` are the members that a set does not take from the record.
std::string CapabilityJson(size_t channels, const std::string& onlyRead) {
  const std::string words = ArrayJson(channels, "$");
  return R"({"MaxEncodePower": @, "ChannelMaxSetSync": @, "MaxEncodePowerPerChannel": )" + words +
         R"(, "ImageSizePerChannel": )" + words + R"(, "ExImageSizePerChannel": )" + words + ", " + onlyRead +
         R"(, "EncodeInfo": )" + StreamsJson() + R"(, "CombEncodeInfo": )" + StreamsJson() +
         R"(, "MaxBitrate": @, "ExImageSizePerChannelEx": )" + ArrayJson(channels, ArrayJson(32, "$")) + "}";
}

CommandCase EncodeCase() {
  const std::string onlyRead =
      R"("Compression": "0x00000003", "ThirdStreamImageSize": [$, $, $], "FourthStreamImageSize": [$, $, $])";
  return Numbered(OfAnySize(
      Ability(10, "EncodeCapability", 9900, CapabilityJson(kVideoInputs, onlyRead), [](const void* record) {
        Holds(776, {3, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0})(record);
        for (uint8_t type = 0; type < 5; ++type) Holds(1544 + 16 * type, {1, 0, 0, 0, type})(record);
      })));
}

CommandCase DigitalAbilityCase() {
  const auto withWord = [](const std::string& word) {
    const std::string onlyRead = R"("Compression": )" + word + R"(, "ThirdStreamImageSize": )" +
                                 ArrayJson(2, word) + R"(, "FourthStreamImageSize": )" + ArrayJson(2, word);
    return Numbered(
        {.command = 173,
         .name = "NetUse.DigitalAbility",
         .size = 9932,
         .shape = Shape::kSuffixed,
         .option = false,
         .json = R"({"enable": true, "nCapture": 2, "nAudio": @, "videoFormat": @, "ability": )" +
                 CapabilityJson(2, onlyRead) +
                 R"(, "IFrameRange": {"main_min": @, "main_max": @, "sub_min": @, "sub_max": @}})",
         .check = Holds(16 + 776 + 512, {7})});
  };
  CommandCase command = withWord(R"("0x00000007")");
  command.setJson = withWord(R"("0x00000000")").json;
  return command;
}

CommandCase DimenCodeCase() {
  return Ability(162, "DimenCode", 15696,
                 R"({"SN": {"size": 3, "code": "0x04030201"}, "appIOS": {"size": 4, "code": "0x00000605"},
         "appAndroid": {"size": 5, "code": "0x0A090807FFFFFFFF"}, "otherInfo": {"size": 0, "code": "0x000000FF"}})",
                 [](const void* record) {
                   Holds(0, {3, 0, 0, 0, 1, 2, 0})(record);
                   Holds(3924, {4, 0, 0, 0, 5, 6, 0})(record);
                   Holds(2 * 3924, {5, 0, 0, 0, 7, 8, 9, 10, 0})(record);
                   Holds(3 * 3924, {0, 0, 0, 0, 0})(record);
                 });
}

std::vector<CommandCase> Cases() {
  return {
      EncodeCase(),
      Names(11, "PTZProtocol", 3204, 32),
      Names(12, "ComProtocol", 3204, 32),
      Numbered({.command = 13,
                .name = "MotionArea",
                .size = 8,
                .access = Access::kAbility,
                .shape = Shape::kSuffixed,
                .anySize = true,
                .channel = 300,
                .json = R"({"GridRow": @, "GridColumn": @})"}),
      Numbered(OfAnySize(Ability(14, "BlindCapability", 4, R"({"BlindCoverNum": @})"))),
      OfAnySize(Names(15, "DDNSService", 324, 64)),
      Names(48, "MultiLanguage", 8196, 64),
      {.command = 56,
       .name = "LanguageList",
       .size = 8196,
       .getId = 1360,
       .setName = "General.SupportLang",
       .json = R"(["A", "B"])"},
      {.command = 63,
       .name = "VstdList",
       .size = 196,
       .getId = 1360,
       .setName = "Ability.SupportVstd",
       .json = R"("PAL|NTSC")"},
      Ability(64, "MultiVstd", 196, R"("A|B")", HoldsTwoNames(64)),
      Names(86, "UartProtocol", 3204, 32),
      Ability(108, "NetOrder", 1, R"({"NetOrder": true})", Holds(0, {1})),
      Numbered(Ability(125, "CarStatusNum", 4, R"({"CarStatusNum": @})")),
      Names(128, "VGAresolution", 324, 10),
      Numbered(Ability(132, "EncStaticParam", 4, R"({"EncStaticParam": $})")),
      Ability(136, "NetKeyboardability", 2056, R"({"TransProtocol": ["T"], "ParserProtocol": ["A", "B"]})",
              [](const void* record) {
                Holds(0, {1, 0, 0, 0, 'T'})(record);
                HoldsTwoNames(32, 1028)(record);
              }),
      Numbered(Ability(142, "PTZcontrol", 4, R"({"PTZPositon": $})")),
      Numbered(Ability(151, "DecodeDeleyTimePrame", 28, R"({"DecodeDeleyTime": [$, $, $, $, $, $, $]})")),
      Numbered(Ability(154, "OnvifSubProtocol", 4, R"({"AbilityPram": $})")),
      Numbered(
          {.command = 160, .name = "PMS.num", .size = 4, .option = false, .json = R"({"AbilityPram": $})"}),
      DimenCodeCase(),
      Numbered(Ability(167, "MaxPreRecord", 4, R"({"AbilityPram": $})")),
      DigitalAbilityCase(),
      Ability(179, "AHDEncodeL", 128, R"({"AHDLMask": "0x000000000000000000000000A0000000"})",
              Holds(124, {0, 1, 0, 1})),
      Numbered(Ability(184, "SupportExtRecord", 4, R"({"AbilityPram": $})")),
      {.command = 253,
       .name = "General.SupportLang",
       .size = 8196,
       .access = Access::kWriteOnly,
       .getId = 2036,
       .setId = 2036,
       .json = R"(["English", "Dansk"])",
       .record = RecordOf<VELTRA_MultiLangFunction>([](auto& list) {
         list = {2, {"English", "Dansk", "Unused"}};
       })},
      Names(257, "QuestionDelivery", 1796, 256),
  };
}

QUARVEL_COMMAND_CASES(Ability, Cases)

TEST_F(AbilityCommands, VideoStandardsAreCutAtEverySeparator) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {""}}, {"PAL|", {"PAL", ""}}, {"A||C|D", {"A", "", "C"}}};
  for (const auto& [text, names] : cases) {
    AnswerWith(1360, R"({"Ret": 100, "MultiVstd": ")" + text + "\"}");
    VELTRA_MultVstdFunction list;
    ASSERT_EQ(Get(64, list), 1);
    EXPECT_EQ(std::vector<std::string>(list.names, list.names + list.count), names);
  }

  SkipRequests();
  recorder.Refuse(1040, sim::kRetOk);
  ASSERT_EQ(Set(63, VELTRA_MultVstdFunction{3, {"", "B", ""}}), 1);
  EXPECT_EQ(NextRequest().body,
            R"({ "Ability.SupportVstd" : "|B|", "Name" : "Ability.SupportVstd", "SessionID" : "0x2a" })"
            "\n");
  ASSERT_EQ(Set(63, VELTRA_MultVstdFunction{-1, {"A"}}), 1);
  EXPECT_EQ(NextRequest().Record(), "");
}

TEST_F(AbilityCommands, TheEncoderTakesALargerBufferAndLeavesUnlistedStreamsZero) {
  AnswerWith(1360, R"({"Ret": 100, "EncodeCapability": {"EncodeInfo": [null]}})");
  std::string buffer(9899, '?');
  EXPECT_EQ(Get(10, buffer), VELTRA_ERROR_BAD_ARGUMENT);

  struct {
    VELTRA_EncodeCapability record;
    char more[100];
  } larger;
  ASSERT_EQ(Get(10, larger), 1);
  EXPECT_EQ(returned, 10000u);
  EXPECT_EQ(larger.record.streams[0].streamType, VELTRA_ENCODE_STREAM_JPEG);
  EXPECT_EQ(larger.record.streams[1].streamType, 0);
}

TEST_F(AbilityCommands, ADigitalChannelWithoutCapturesSendsNoEncoder) {
  recorder.Refuse(1040, sim::kRetOk);
  ASSERT_EQ(Set(173, VELTRA_DigitDevInfo{}, 1), 1);
  EXPECT_FALSE(NextRequest().Record().isMember("ability"));
}

TEST_F(AbilityCommands, DeliveredCountsFitTheirArrays) {
  struct CountCase {
    uint32_t command;
    size_t size;
    std::string json;
    size_t offset;
    int32_t count;
  };
  const CountCase cases[] = {
      {11, 3204, ArrayJson(101, "\"#\""), 0, 100},
      {95, 176, R"({"Count": 20})", 0, 16},
      {95, 176, R"({"Count": -1})", 0, 0},
      {112, 329728,
       R"([{"RuleConfig": {"PEARule": {"PerimeterRule": {"LimitPara": {"Boundary": {"PointNum": 9}}}}}}])",
       2608, 8},
      {162, 15696, R"({"SN": {"size": 65536}})", 0, 177},
      {173, 9932, R"({"nCapture": 65})", 4, 64},
      {187, 418308, R"({"UserNum": 70})", 0, 64},
      {238, 3172, R"({"count": "0xFFFFFFFF"})", 0, 8},
      {257, 1796, ArrayJson(8, "\"#\""), 0, 7},
  };
  for (const CountCase& test : cases) {
    const auto answer = [json = sim::ParseJson(test.json)](const sim::Request& request) {
      request.ReplyRecord(json);
    };
    recorder.On(1042, answer);
    recorder.On(1360, answer);
    std::string record(test.size, '?');
    ASSERT_EQ(Get(test.command, record), 1) << test.command;
    int32_t count = 0;
    std::memcpy(&count, &record[test.offset], sizeof count);
    EXPECT_EQ(count, test.count) << test.command;
  }
}

}  // namespace
}  // namespace e2e
