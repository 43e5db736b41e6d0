#include <cstdlib>
#include <string>

#include "config/codecs/family.h"
#include "quarvel/config/picture.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_VideoWidget& record) {
  ExchangeHexWord(json["FrontColor"], record.frontColor);
  ExchangeHexWord(json["BackColor"], record.backColor);
  Exchange(json["RelativePos"], record.relativePos);
  ExchangeBool(json["PreviewBlend"], record.previewBlend);
  ExchangeBool(json["EncodeBlend"], record.encodeBlend);
}

// A number that travels as text. Anything but a text that begins with a number reads as 0.
static void ExchangeDecimalText(CFieldExchanger json, uint64_t& field) {
  constexpr int kDecimal = 10;
  std::string text = std::to_string(field);
  Exchange(json, text);
  if (json.Reading()) field = std::strtoull(text.c_str(), nullptr, kDecimal);
}

static void Exchange(CFieldExchanger json, VELTRA_ChannelTitle& record) {
  ExchangeFittedText(json["Name"], record.name);
  ExchangeDecimalText(json["SerialNo"], record.serialNo);
}

static void Exchange(CFieldExchanger json, VELTRA_CONFIG_VIDEOWIDGET& record) {
  Exchange(json["Covers"], record.covers);
  Exchange(json["ChannelTitleAttribute"], record.channelTitleAttribute);
  Exchange(json["TimeTitleAttribute"], record.timeTitleAttribute);
  Exchange(json["ChannelTitle"], record.channelTitle);
  ExchangeCount(json["CoversNum"], record.coversNum, std::size(record.covers));
}

static void Exchange(CFieldExchanger json, VELTRA_OSDInfoWidget& record) {
  Exchange(json["OSDInfoWidget"], record.widget);
  ExchangeFixedArray(json["Info"], record.info, ExchangeFittedText);
}

// The lines always travel as UTF-8, so the application has no encoding to choose or to learn.
static void Exchange(CFieldExchanger json, VELTRA_OSDInfoConfigAll& record, const CommandCall& call) {
  const auto blocks = call.First(record.osdInfo, Count::kChannels);
  if (!blocks.empty()) ExchangePresentElements(json["OSDInfo"], blocks);
  if (json.Writing()) json["strEnc"].SetString("UTF-8");
}

static void Exchange(CFieldExchanger json, VELTRA_WaterMarkConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeFilledText(json["Key"], record.key);
  ExchangeLocalText(json["UserData"], record.userData);
}

static void Exchange(CFieldExchanger json, VELTRA_VideoColorParam& record) {
  Exchange(json["Brightness"], record.brightness);
  Exchange(json["Contrast"], record.contrast);
  Exchange(json["Saturation"], record.saturation);
  Exchange(json["Hue"], record.hue);
  Exchange(json["Gain"], record.gain);
  Exchange(json["Whitebalance"], record.whitebalance);
  Exchange(json["Acutance"], record.acutance);
}

static void Exchange(CFieldExchanger json, VELTRA_VideoColorSection& record) {
  Exchange(json["TimeSection"], record.timeSection);
  Exchange(json["VideoColorParam"], record.videoColorParam);
  Exchange(json["Enable"], record.enable);
}

static void Exchange(CFieldExchanger json, VELTRA_CONFIG_VIDEOCOLOR& record) {
  Exchange(json, record.sections);
}

static void Exchange(CFieldExchanger json, VELTRA_VideoColorCustom& record) {
  Exchange(json["BrightnessRef"], record.brightnessRef);
  Exchange(json["ContrastRef"], record.contrastRef);
  Exchange(json["ContrastThRef"], record.contrastThRef);
  Exchange(json["ContrastSlopeRef"], record.contrastSlopeRef);
  Exchange(json["DarkBlfRef"], record.darkBlfRef);
  Exchange(json["DarkNfRef"], record.darkNfRef);
  Exchange(json["DarkEcPthRef"], record.darkEcPthRef);
  Exchange(json["DarkEcMthRef"], record.darkEcMthRef);
  Exchange(json["DarkDcRef"], record.darkDcRef);
  Exchange(json["CbGain"], record.cbGain);
  Exchange(json["CrGain"], record.crGain);
}

static void Exchange(CFieldExchanger json, VELTRA_VIDEOCOLOR_PARAM_CUSTOM& record) {
  Exchange(json["VideoColorCustom"], record.videoColorCustom);
  Exchange(json["Saturation"], record.saturation);
  Exchange(json["Gain"], record.gain);
  Exchange(json["Acutance"], record.acutance);
  Exchange(json["AeWight"], record.aeWight);
}

void AddPictureRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_VIDEO_WIDGET, VELTRA_CONFIG_VIDEOWIDGET)
                .Config("AVEnc.VideoWidget")
                .PerChannel({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_OSD_INFO, VELTRA_OSDInfoConfigAll).Config("fVideo.OSDInfo").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_SET_OSD, VELTRA_OSDInfoConfigAll)
                .Operation("OPSetOSD", MessageId::kOsdSet)
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_WATERMARK, VELTRA_WaterMarkConfig)
                .Config("AVEnc.WaterMark")
                .List({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_VIDEO_COLOR, VELTRA_CONFIG_VIDEOCOLOR)
                .Config("AVEnc.VideoColor")
                .PerChannel({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_VIDEO_COLOR_CUSTOM, VELTRA_VIDEOCOLOR_PARAM_CUSTOM)
                .Config("AVEnc.VideoColorCustom"));
}

}  // namespace TQ_QUARVEL
