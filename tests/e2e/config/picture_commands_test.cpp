#include "command_cases.h"

namespace e2e {
namespace {

std::string WidgetJson(const std::string& left) {
  return R"({"FrontColor": "0x0000FF00", "BackColor": "0x7F000080", "PreviewBlend": false,
             "EncodeBlend": true, "RelativePos": [)" +
         left + ", 20, 30, 40]}";
}

std::string OsdJson(size_t channels, const std::string& block, const std::string& encoding) {
  return R"({"strEnc": ")" + encoding + R"(", "OSDInfo": )" + ArrayJson(channels, block) + "}";
}

std::string OsdBlockJson() {
  return R"({"OSDInfoWidget": )" + WidgetJson("#") + R"(, "Info": )" + ArrayJson(12, R"("L#")") + "}";
}

void FillOsd(VELTRA_OSDInfoConfigAll& record) {
  for (int32_t channel = 0; channel < 64; ++channel) {
    VELTRA_OSDInfoWidget& block = record.osdInfo[channel];
    block.widget = {0xFF00, 0x7F000080, {channel + 1, 20, 30, 40}, 0, 1};
    for (int line = 0; line < 12; ++line) ("L" + std::to_string(line + 1)).copy(block.info[line], 3);
  }
}

std::vector<CommandCase> Cases() {
  return {
      {.command = 30,
       .name = "AVEnc.VideoWidget",
       .size = 360,
       .allSize = 23040,
       .shape = Shape::kPerChannel,
       .json = R"({"ChannelTitle": {"Name": "G", "SerialNo": "18446744073709551614"}, "CoversNum": 4,
                   "Covers": )" +
               ArrayJson(8, WidgetJson("#")) + R"(, "ChannelTitleAttribute": )" + WidgetJson("9") +
               R"(, "TimeTitleAttribute": )" + WidgetJson("10") + "}",
       .check = Words({{0, {0xFF00, 0x7F000080, 1, 20, 30, 40, 0x100}},
                       {232, {9}},
                       {260, {10}},
                       {280, {'G'}},
                       {344, {-2, -1, 4}}})},
      {.command = 84,
       .name = "AVEnc.VideoColor",
       .size = 120,
       .allSize = 7680,
       .shape = Shape::kPerChannel,
       .json = ArrayJson(2, R"({"TimeSection": "1 0#:00:00-24:00:00", "Enable": #,
         "VideoColorParam": {"Brightness": 1#, "Contrast": 2#, "Saturation": 3#, "Hue": 4#, "Gain": 5#,
                             "Whitebalance": 6#, "Acutance": 7#}})"),
       .check = Words({{60, {1, 2, 0, 0, 24, 0, 0, 12, 22, 32, 42, 52, 62, 72, 2}}})},
      {.command = 116,
       .name = "AVEnc.WaterMark",
       .size = 1600,
       .shape = Shape::kList,
       .json = R"({"Enable": true, "Key": "K", "UserData": "U"})",
       .check = Words({{0, {0x4B01, 0, 0x5500}}})},
      {.command = 139,
       .name = "fVideo.OSDInfo",
       .size = 50948,
       .option = false,
       .json = OsdJson(kChannels + 1, OsdBlockJson(), "Unicode"),
       .setJson = OsdJson(kChannels, OsdBlockJson(), "UTF-8"),
       .check =
           Words({{796, {0xFF00, 0x7F000080, 2, 20, 30, 40, 0x100, 0x314C}}, {5 * 796, {0}}, {50944, {0}}})},
      {.command = 153,
       .name = "AVEnc.VideoColorCustom",
       .size = 160,
       .json = R"({"Saturation": 5, "Gain": 6, "Acutance": 7, "AeWight": 8, "VideoColorCustom": )" +
               ArrayJson(3, R"({"BrightnessRef": 1#, "ContrastRef": 2#, "ContrastThRef": 3#,
                 "ContrastSlopeRef": 4#, "DarkBlfRef": 5#, "DarkNfRef": 6#, "DarkEcPthRef": 7#,
                 "DarkEcMthRef": 8#, "DarkDcRef": 9#, "CbGain": 10#, "CrGain": 11#})") +
               "}",
       .check = Words({{96, {13, 23, 33, 43, 53, 63, 73, 83, 93, 103, 113, 0, 5, 6, 7, 8}}})},
      {.command = 183,
       .name = "OPSetOSD",
       .size = 50948,
       .access = Access::kWriteOnly,
       .getId = 1656,
       .setId = 1656,
       .option = false,
       .json = OsdJson(kChannels, OsdBlockJson(), "UTF-8"),
       .record = RecordOf<VELTRA_OSDInfoConfigAll>(FillOsd)},
  };
}

QUARVEL_COMMAND_CASES(Picture, Cases)

using PictureTest = ConfigTest;

TEST_F(PictureTest, ASerialNumberIsTheNumberAtTheStartOfAText) {
  const std::pair<const char*, uint64_t> cases[] = {{R"("12abc")", 12}, {R"("abc")", 0}, {"12", 0}};
  for (const auto& [json, serialNo] : cases) {
    recorder.Config().SetText("AVEnc.VideoWidget",
                              std::string(R"([{"ChannelTitle": {"SerialNo": )") + json + "}}]");
    VELTRA_CONFIG_VIDEOWIDGET widgets;
    ASSERT_EQ(Get(30, widgets, 0), 1);
    EXPECT_EQ(widgets.channelTitle.serialNo, serialNo) << json;
  }
}

TEST_F(PictureTest, TheCountOfCoversEndsWithTheirArray) {
  recorder.Config().SetText("AVEnc.VideoWidget", R"([{"CoversNum": 9}])");
  VELTRA_CONFIG_VIDEOWIDGET widgets;
  ASSERT_EQ(Get(30, widgets, 0), 1);
  EXPECT_EQ(widgets.coversNum, 8);
}

}  // namespace
}  // namespace e2e
