#include "numbered_cases.h"

namespace e2e {
namespace {

std::vector<CommandCase> Cases() {
  return {
      {.command = 82,
       .name = "fVideo.GUISet",
       .size = 16,
       .shape = Shape::kSuffixed,
       .setName = "fVideo.GUISet",
       .json = R"({"WindowAlpha": 128, "TimeTitleEnable": true, "ChannelTitleEnable": false,
         "AlarmStateEnable": true, "RecordStateEnable": false, "ChanStateRecEnable": true,
         "ChanStateVlsEnable": false, "ChanStateLckEnable": true, "ChanStateMtdEnable": false,
         "ChanStateBitRateEnable": true, "RemoteEnable": false, "Deflick": true})",
       .check = Holds(0, {128, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1})},
      Numbered({.command = 127,
                .name = "fVideo.VideoOut",
                .size = 8,
                .json = R"({"Mode": {"Height": @, "Width": @}})"}),
      Numbered({.command = 164,
                .name = "BrowserLanguage",
                .size = 4,
                .option = false,
                .json = R"({"BrowserLanguageType": @})"}),
      Numbered({.command = 171,
                .name = "OEMInfo",
                .size = 16,
                .option = false,
                .json = R"({"typeMask": $, "oemID": $, "oemProduct": $, "oemSerial": $})"}),
      {.command = 174,
       .name = "NetUse.EncodeChDisplay",
       .size = 128,
       .access = Access::kReadOnly,
       .json = R"({"displayChanelMask": "0x00000005"})",
       .check = Holds(0, {1, 0, 1, 0})},
      {.command = 186,
       .name = "AppDowloadLink",
       .size = 516,
       .access = Access::kReadOnly,
       .json = R"({"IOSEnable": true, "AndroidEnable": true, "SNEnable": true, "OtherEnable": true,
         "IOSLink": "i", "AndroidLink": "a", "OtherName": "n", "OtherLink": "l"})",
       .check =
           [](const void* record) {
             Holds(0, {1, 1, 1, 1, 'i'})(record);
             Holds(132, {'a'})(record);
             Holds(260, {'n'})(record);
             Holds(388, {'l'})(record);
           }},
  };
}

QUARVEL_COMMAND_CASES(UserInterface, Cases)

}  // namespace
}  // namespace e2e
