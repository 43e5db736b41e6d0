#include "command_cases.h"

namespace e2e {
namespace {

std::string FormatJson(const std::string& bitRate) {
  return R"({"VideoEnable": true, "AudioEnable": false,
             "Audio": {"BitRate": 64, "SampleRate": 8000, "MaxVolume": 50},
             "Video": {"Compression": "H.264", "Resolution": "1080P", "BitRateControl": "VBR", "Quality": 4,
                       "FPS": 25, "GOP": 2, "BitRate": )" +
         bitRate + "}}";
}

std::string EncodeJson() {
  return R"({"MainFormat": )" + ArrayJson(3, FormatJson("100#")) + R"(, "ExtraFormat": )" +
         ArrayJson(3, FormatJson("200#")) + R"(, "SnapFormat": )" + ArrayJson(3, FormatJson("300#")) + "}";
}

std::string SimpleEncodeJson() {
  return R"({"MainFormat": )" + FormatJson("4096") + R"(, "ExtraFormat": )" + FormatJson("512") + "}";
}

CommandCase CombinedModeCase(const std::string& mode, int32_t value) {
  return {.command = 54,
          .name = "AVEnc.CombineEncodeParam",
          .size = 4,
          .allSize = 8,
          .shape = Shape::kPerChannel,
          .oneChannelSet = false,
          .getCount = 2,
          .setCount = 2,
          .json = R"({"EncodeParm": {"TransMode": ")" + mode + R"("}})",
          .check = Words({{0, {value}}})};
}

CommandCase ProfileCase(const std::string& profile, int32_t value) {
  return {.command = 131,
          .name = "AVEnc.EncodeStaticParamV2",
          .size = 20,
          .json = R"({"Profile": ")" + profile + R"("})",
          .check = Words({{0, {value}}})};
}

std::vector<CommandCase> Cases() {
  return {
      {.command = 16,
       .name = "TalkAudioFormat",
       .size = 256,
       .access = Access::kAbility,
       .anySize = true,
       .json = R"([{"BitRate": 128, "SampleRate": 8000, "SampleBit": 8, "EncodeType": "G711_ALAW"}])",
       .check = Words({{0, {128, 8000, 8, 11}}, {240, {0, 0, 0, 15}}})},
      {.command = 19,
       .name = "AVEnc.Encode",
       .size = 396,
       .allSize = 25344,
       .shape = Shape::kPerChannel,
       .json = EncodeJson(),
       .check = Words({{0, {7, 14, 1, 4, 25, 1001, 2, 64, 8000, 50, 1}}, {152, {2001}}, {372, {3003}}})},
      {.command = 50,
       .name = "AVEnc.CombineEncode",
       .size = 396,
       .allSize = 792,
       .shape = Shape::kPerChannel,
       .getCount = 2,
       .setCount = 2,
       .json = EncodeJson()},
      CombinedModeCase("MultiReplay", 1),
      CombinedModeCase("NarrowBand", 2),
      {.command = 68,
       .name = "Simplify.Encode",
       .size = 88,
       .allSize = 5632,
       .shape = Shape::kPerChannel,
       .getCount = kVideoInputs,
       .json = SimpleEncodeJson(),
       .check = Words({{20, {4096}}, {64, {512}}})},
      {.command = 117,
       .name = "AVEnc.EncodeStaticParam",
       .size = 1536,
       .shape = Shape::kList,
       .json = R"({"Profile": 3, "Level": 41})",
       .check = Words({{0, {3, 41}}})},
      ProfileCase("baseline", 0),
      ProfileCase("mainprofile", 1),
      ProfileCase("highprofile", 2),
      {.command = 172,
       .name = "NetUse.DigitalEncode",
       .size = 5634,
       .shape = Shape::kSuffixed,
       .option = false,
       .anySize = true,
       .returned = 5632,
       .json = ArrayJson(4, SimpleEncodeJson()),
       .setJson = ArrayJson(2, SimpleEncodeJson()),
       .check = Words({{108, {4096}}, {196, {0}}})},
      {.command = 222,
       .name = "AVEnc.EncodeAddBeep",
       .size = 8,
       .option = false,
       .json = R"({"Enable": 2})",
       .check = Words({{0, {2, 0}}})},
      {.command = 249,
       .name = "AVEnc.SmartH264",
       .size = 1,
       .allSize = 64,
       .shape = Shape::kPerChannel,
       .option = false,
       .getCount = kVideoInputs,
       .json = R"({"SmartH264": true})"},
  };
}

QUARVEL_COMMAND_CASES(Encoding, Cases)

class EncodingTest : public ConfigTest {
 protected:
  // `names` are those of the values from 0 up. One that is empty is no name, and its value has none.
  void ExpectNames(const char* key, int32_t VELTRA_EncodeFormat::*field,
                   const std::vector<std::string>& names) {
    const int32_t last = static_cast<int32_t>(names.size()) - 1;
    for (int32_t value = 0; value <= last; ++value) {
      VELTRA_CONFIG_ENCODE_SIMPLIIFY encode{};
      encode.mainFormat.*field = value;
      ASSERT_EQ(Set(68, encode, 0), 1);
      const bool named = !names[value].empty();
      EXPECT_EQ(recorder.Config().Get("Simplify.Encode")[0]["MainFormat"]["Video"][key],
                names[named ? value : last]);
      ASSERT_EQ(Get(68, encode, 0), 1);
      EXPECT_EQ(encode.mainFormat.*field, named ? value : last);
    }
  }
};

TEST_F(EncodingTest, FormatsTravelByName) {
  recorder.Config().SetText("Simplify.Encode", "[{}]");
  ExpectNames("Compression", &VELTRA_EncodeFormat::compression,
              {"MPEG4", "", "MPEG2", "MPEG1", "H.263", "MJPG", "", "H.264", "H.265"});
  ExpectNames("BitRateControl", &VELTRA_EncodeFormat::bitRateControl, {"CBR", "VBR", "MBR"});
  ExpectNames("Resolution", &VELTRA_EncodeFormat::resolution,
              {"D1",   "HD1",  "BCIF", "CIF",   "QCIF",  "VGA",  "QVGA", "SVCD", "QQVGA", "ND1", "650TVL",
               "720P", "1_3M", "UXGA", "1080P", "WUXGA", "2_5M", "3M",   "5M",   "1080N", "4M",  "6M",
               "8M",   "12M",  "4K",   "720N",  "WSVGA", "NHD",  "3M_N", "4M_N", "5M_N",  "4K_N"});
}

TEST_F(EncodingTest, TheSizeOfADigitalEncodeCarriesABoundedCount) {
  EXPECT_EQ(Set(172, std::string(5632, '\0'), 0), VELTRA_ERROR_BAD_ARGUMENT);
  recorder.Refuse(1040, sim::kRetOk);
  ASSERT_EQ(Set(172, std::string(5632 + 1000, '\0'), 0), 1);
  EXPECT_EQ(NextRequest().Record().size(), 64u);

  AnswerWith(1042, R"({"Ret": 100, "NetUse.DigitalEncode.[-1]": )" + ArrayJson(70, SimpleEncodeJson()) + "}");
  std::string buffer(5632 + 1000, '?');
  ASSERT_EQ(Get(172, buffer), 1);
  EXPECT_EQ(buffer.substr(63 * 88, 88), buffer.substr(0, 88));
  EXPECT_EQ(buffer.find_last_not_of('\0') / 88, 63u);
}

}  // namespace
}  // namespace e2e
