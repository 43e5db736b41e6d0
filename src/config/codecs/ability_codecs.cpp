#include <algorithm>
#include <climits>
#include <string>

#include "config/codecs/family.h"
#include "exchange/lenient_json.h"
#include "platform/system.h"
#include "quarvel/config/abilities.h"
#include "runtime/encoding.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {

// Encoders.

constexpr EnumName kEncodeStreamTypeTable[] = {{"MainStream", VELTRA_ENCODE_STREAM_MAIN},
                                               {"ExtraStream2", VELTRA_ENCODE_STREAM_SECOND},
                                               {"ExtraStream3", VELTRA_ENCODE_STREAM_THIRD},
                                               {"ExtraStream4", VELTRA_ENCODE_STREAM_FOURTH},
                                               {"JPEGStream", VELTRA_ENCODE_STREAM_JPEG}};

static void Exchange(CFieldExchanger json, VELTRA_EncodeInfo& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeBool(json["HaveAudio"], record.haveAudio);
  ExchangeEnum(json["StreamType"], record.streamType, kEncodeStreamTypeTable);
  ExchangeHexWord(json["CompressionMask"], record.compressionMask);
  ExchangeHexWord(json["ResolutionMask"], record.resolutionMask);
}

// Streams beyond the end of the device's array stay zero.
static void ExchangeStreams(CFieldExchanger json, std::span<VELTRA_EncodeInfo> streams) {
  Exchange(json, json.Reading() ? FirstElements(streams, json.Size()) : streams);
}

static void ExchangeEncodeCapability(CFieldExchanger json, VELTRA_EncodeCapability& record, size_t channels) {
  Exchange(json["MaxEncodePower"], record.maxEncodePower);
  Exchange(json["ChannelMaxSetSync"], record.channelMaxSetSync);
  Exchange(json["MaxBitrate"], record.maxBitrate);
  ExchangeStreams(json["EncodeInfo"], record.streams);
  ExchangeStreams(json["CombEncodeInfo"], record.combinedStreams);
  for (size_t i = 0; i < channels; ++i) {
    ExchangeHexWord(json["MaxEncodePowerPerChannel"][i], record.channelEncodePower[i]);
    ExchangeHexWord(json["ImageSizePerChannel"][i], record.mainImageSizes[i]);
    ExchangeHexWord(json["ExImageSizePerChannel"][i], record.extraImageSizes[i]);
    ExchangeHexWord(json["ExImageSizePerChannelEx"][i], record.extraImageSizesByMain[i]);

    // These three are only read; a set sends 0 in their place.
    uint32_t zero = 0;
    const bool reading = json.Reading();
    ExchangeHexWord(json["Compression"], reading ? record.compressions[i] : zero);
    ExchangeHexWord(json["ThirdStreamImageSize"][i], reading ? record.thirdImageSizes[i] : zero);
    ExchangeHexWord(json["FourthStreamImageSize"][i], reading ? record.fourthImageSizes[i] : zero);
  }
}

static void Exchange(CFieldExchanger json, VELTRA_EncodeCapability& record, const CommandCall& call) {
  ExchangeEncodeCapability(json, record, call.Elements(Count::kVideoInputs, VELTRA_MAX_CHANNELS));
}

static void Exchange(CFieldExchanger json, VELTRA_BitRateRange& record) {
  Exchange(json["main_min"], record.mainMin);
  Exchange(json["main_max"], record.mainMax);
  Exchange(json["sub_min"], record.subMin);
  Exchange(json["sub_max"], record.subMax);
}

static void Exchange(CFieldExchanger json, VELTRA_DigitDevInfo& record) {
  ExchangeBool(json["enable"], record.enable);
  ExchangeCount(json["nCapture"], record.captureCount, VELTRA_MAX_CHANNELS);
  Exchange(json["nAudio"], record.audioCount);
  Exchange(json["videoFormat"], record.videoFormat);
  if (const size_t channels = BoundedCount(record.captureCount, VELTRA_MAX_CHANNELS)) {
    ExchangeEncodeCapability(json["ability"], record.ability, channels);
  }
  Exchange(json["IFrameRange"], record.iFrameRange);
}

// Lists of names.

template <typename Record>
concept NameList = requires(Record record) {
  record.names[record.count];
};

template <NameList Record>
static void Exchange(CFieldExchanger json, Record& record) {
  ExchangeBoundedList(json, record.names, record.count, ExchangeListedText);
}

static void Exchange(CFieldExchanger json, VELTRA_VNetKeyboardAbility& record) {
  Exchange(json["TransProtocol"], record.transport);
  Exchange(json["ParserProtocol"], record.parser);
}

// Video standards travel as one text: "PAL|NTSC".
constexpr char kStandardSeparator = '|';

static std::string JoinedStandards(const VELTRA_MultVstdFunction& record) {
  std::string text;
  for (const auto& name : FirstElements(record.names, record.count)) {
    if (&name != &record.names[0]) text += kStandardSeparator;
    text += FieldText(name);
  }
  return text;
}

static void SplitStandards(std::string_view text, VELTRA_MultVstdFunction& record) {
  for (auto& name : record.names) {
    const size_t end = text.find(kStandardSeparator);
    FillField(name, CutUtf8(text.substr(0, end), sizeof name - 1));
    ++record.count;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

static void Exchange(CFieldExchanger json, VELTRA_MultVstdFunction& record) {
  if (json.Writing()) return json.SetString(JoinedStandards(record));
  SplitStandards(AsCString(json.Value()), record);
}

static void ReadQuestion(CFieldExchanger json, std::span<char> field) {
  if (SystemLocaleId() % 2 != 0) return ExchangeListedText(json, field);
  Utf8ToAnsi(AsString(json.Value()), field);
}

static void Exchange(CFieldExchanger json, VELTRA_QuestionList& record) {
  ExchangeBoundedList(json, record.questions, record.count, ReadQuestion);
}

// The others.

static void Exchange(CFieldExchanger json, VELTRA_BlindDetectFunction& record) {
  Exchange(json["BlindCoverNum"], record.coverCount);
}

static void Exchange(CFieldExchanger json, VELTRA_MotionDetectFunction& record) {
  Exchange(json["GridRow"], record.gridRows);
  Exchange(json["GridColumn"], record.gridColumns);
}

static void Exchange(CFieldExchanger json, VELTRA_NetOrderFunction& record) {
  ExchangeBool(json["NetOrder"], record.supported);
}

static void Exchange(CFieldExchanger json, VELTRA_CarStatusNum& record) {
  Exchange(json["CarStatusNum"], record.count);
}

static void Exchange(CFieldExchanger json, VELTRA_EncStaticParamAbility& record) {
  ExchangeHexWord(json["EncStaticParam"], record.mask);
}

static void Exchange(CFieldExchanger json, VELTRA_PTZControlAbility& record) {
  ExchangeHexWord(json["PTZPositon"], record.positioning);
}

static void Exchange(CFieldExchanger json, VELTRA_DecodeDeleyTimePrame& record) {
  ExchangeHexWord(json["DecodeDeleyTime"], record.delays);
}

static void Exchange(CFieldExchanger json, VELTRA_AbilityMask& record) {
  ExchangeHexWord(json["AbilityPram"], record.value);
}

static void Exchange(CFieldExchanger json, VELTRA_DimenCode& record) {
  Exchange(json["size"], record.size);
  const int64_t bits = int64_t{record.size} * record.size;
  ExchangeBitMask(json["code"], FirstElements(record.modules, (bits + CHAR_BIT - 1) / CHAR_BIT));
  if (json.Reading()) record.size = std::clamp(record.size, 0, VELTRA_MAX_DIMEN_CODE_SIZE);
}

static void Exchange(CFieldExchanger json, VELTRA_DimenCodeAll& record) {
  Exchange(json["SN"], record.serialNumber);
  Exchange(json["appIOS"], record.iosApp);
  Exchange(json["appAndroid"], record.androidApp);
  Exchange(json["otherInfo"], record.other);
}

static void Exchange(CFieldExchanger json, VELTRA_AHDEncodeLMask& record) {
  ExchangeFlagMask(json["AHDLMask"], record.channels);
}

static void AddNameListRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_PTZ_PROTOCOL, VELTRA_PTZProtocolFunction).Ability("PTZProtocol"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_COMM_PROTOCOL, VELTRA_CommFunction).Ability("ComProtocol"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_UART_PROTOCOL, VELTRA_CommFunction)
                .Ability("UartProtocol")
                .NeedsRecentFirmware());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_DDNS_SERVICE, VELTRA_DDNSServiceFunction)
                .Ability("DDNSService")
                .AnySize());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ABILITY_VGA_RESOLUTION, VELTRA_VGAResolutionList).Ability("VGAresolution"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ABILITY_MULTI_LANGUAGE, VELTRA_MultiLangFunction).Ability("MultiLanguage"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_LANGUAGE_LIST, VELTRA_MultiLangFunction)
                .Ability("LanguageList")
                .Set("General.SupportLang", MessageId::kConfigSet));
  table.Add(QUARVEL_ROW(VELTRA_CMD_SET_LANGUAGE_LIST, VELTRA_MultiLangFunction)
                .Operation("General.SupportLang", MessageId::kSupportLanguage));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ABILITY_MULTI_VIDEO_STANDARD, VELTRA_MultVstdFunction).Ability("MultiVstd"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_VIDEO_STANDARD_LIST, VELTRA_MultVstdFunction)
                .Ability("VstdList")
                .Set("Ability.SupportVstd", MessageId::kConfigSet));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ABILITY_NET_KEYBOARD, VELTRA_VNetKeyboardAbility).Ability("NetKeyboardability"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_QUESTIONS, VELTRA_QuestionList)
                .Ability("QuestionDelivery")
                .RecordDecides());
}

void AddAbilityRows(CommandTable& table) {
  AddNameListRows(table);
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_ENCODE, VELTRA_EncodeCapability)
                .Ability("EncodeCapability")
                .SizeAtLeast(sizeof(VELTRA_EncodeCapability)));
  table.Add(QUARVEL_ROW(VELTRA_CMD_DIGITAL_ABILITY, VELTRA_DigitDevInfo)
                .Config("NetUse.DigitalAbility")
                .Named(Naming::kSuffix)
                .OnlyOnSuccess()
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_MOTION_AREA, VELTRA_MotionDetectFunction)
                .Ability("MotionArea")
                .Named(Naming::kUnclampedSuffix)
                .AnySize());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ABILITY_BLIND, VELTRA_BlindDetectFunction).Ability("BlindCapability").AnySize());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_NET_ORDER, VELTRA_NetOrderFunction).Ability("NetOrder"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_CAR_STATUS_NUM, VELTRA_CarStatusNum).Ability("CarStatusNum"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_ENCODE_STATIC_PARAM, VELTRA_EncStaticParamAbility)
                .Ability("EncStaticParam"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_PTZ_CONTROL, VELTRA_PTZControlAbility).Ability("PTZcontrol"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_DECODE_DELAY, VELTRA_DecodeDeleyTimePrame)
                .Ability("DecodeDeleyTimePrame"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ABILITY_ONVIF_SUB_PROTOCOL, VELTRA_AbilityMask).Ability("OnvifSubProtocol"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_MAX_PRE_RECORD, VELTRA_AbilityMask).Ability("MaxPreRecord"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_EXT_RECORD, VELTRA_AbilityMask).Ability("SupportExtRecord"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_PMS_NUM, VELTRA_AbilityMask).Config("PMS.num").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_DIMEN_CODE, VELTRA_DimenCodeAll).Ability("DimenCode"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_AHD_ENCODE_L, VELTRA_AHDEncodeLMask).Ability("AHDEncodeL"));
}

}  // namespace TQ_QUARVEL
