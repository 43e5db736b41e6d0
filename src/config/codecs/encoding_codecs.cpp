#include "config/codecs/family.h"
#include "exchange/stream_records.h"
#include "quarvel/config/encoding.h"

namespace TQ_QUARVEL {

constexpr EnumName kCompressionTable[] = {
    {"MPEG4", VELTRA_COMPRESSION_MPEG4}, {"MPEG2", VELTRA_COMPRESSION_MPEG2},
    {"MPEG1", VELTRA_COMPRESSION_MPEG1}, {"MJPG", VELTRA_COMPRESSION_MJPG},
    {"H.263", VELTRA_COMPRESSION_H263},  {"H.264", VELTRA_COMPRESSION_H264},
    {"H.265", VELTRA_COMPRESSION_H265}};

constexpr EnumName kResolutionTable[] = {
    {"D1", VELTRA_RESOLUTION_D1},         {"HD1", VELTRA_RESOLUTION_HD1},
    {"BCIF", VELTRA_RESOLUTION_BCIF},     {"CIF", VELTRA_RESOLUTION_CIF},
    {"QCIF", VELTRA_RESOLUTION_QCIF},     {"VGA", VELTRA_RESOLUTION_VGA},
    {"QVGA", VELTRA_RESOLUTION_QVGA},     {"SVCD", VELTRA_RESOLUTION_SVCD},
    {"QQVGA", VELTRA_RESOLUTION_QQVGA},   {"ND1", VELTRA_RESOLUTION_ND1},
    {"650TVL", VELTRA_RESOLUTION_650TVL}, {"720P", VELTRA_RESOLUTION_720P},
    {"1_3M", VELTRA_RESOLUTION_1_3M},     {"UXGA", VELTRA_RESOLUTION_UXGA},
    {"1080P", VELTRA_RESOLUTION_1080P},   {"WUXGA", VELTRA_RESOLUTION_WUXGA},
    {"2_5M", VELTRA_RESOLUTION_2_5M},     {"3M", VELTRA_RESOLUTION_3M},
    {"5M", VELTRA_RESOLUTION_5M},         {"1080N", VELTRA_RESOLUTION_1080N},
    {"4M", VELTRA_RESOLUTION_4M},         {"6M", VELTRA_RESOLUTION_6M},
    {"8M", VELTRA_RESOLUTION_8M},         {"12M", VELTRA_RESOLUTION_12M},
    {"4K", VELTRA_RESOLUTION_4K},         {"720N", VELTRA_RESOLUTION_720N},
    {"WSVGA", VELTRA_RESOLUTION_WSVGA},   {"NHD", VELTRA_RESOLUTION_NHD},
    {"3M_N", VELTRA_RESOLUTION_3M_N},     {"4M_N", VELTRA_RESOLUTION_4M_N},
    {"5M_N", VELTRA_RESOLUTION_5M_N},     {"4K_N", VELTRA_RESOLUTION_4K_N}};

constexpr EnumName kBitRateControlTable[] = {
    {"CBR", VELTRA_BIT_RATE_CBR}, {"VBR", VELTRA_BIT_RATE_VBR}, {"MBR", VELTRA_BIT_RATE_MBR}};

constexpr EnumName kCombEncodeTransModeTable[] = {{"MultiReplay", VELTRA_COMBINE_MULTI_REPLAY},
                                                  {"NarrowBand", VELTRA_COMBINE_NARROW_BAND}};

constexpr EnumName kEncodeProfileTable[] = {{"baseline", VELTRA_PROFILE_BASELINE},
                                            {"mainprofile", VELTRA_PROFILE_MAIN},
                                            {"highprofile", VELTRA_PROFILE_HIGH}};

static void Exchange(CFieldExchanger json, VELTRA_EncodeFormat& record) {
  const CFieldExchanger video = json["Video"];
  ExchangeEnum(video["Compression"], record.compression, kCompressionTable);
  ExchangeEnum(video["Resolution"], record.resolution, kResolutionTable);
  ExchangeEnum(video["BitRateControl"], record.bitRateControl, kBitRateControlTable);
  Exchange(video["Quality"], record.quality);
  Exchange(video["FPS"], record.fps);
  Exchange(video["BitRate"], record.bitRate);
  Exchange(video["GOP"], record.gop);

  const CFieldExchanger audio = json["Audio"];
  Exchange(audio["BitRate"], record.audioBitRate);
  Exchange(audio["SampleRate"], record.sampleRate);
  Exchange(audio["MaxVolume"], record.maxVolume);

  ExchangeBool(json["VideoEnable"], record.videoEnable);
  ExchangeBool(json["AudioEnable"], record.audioEnable);
}

static void Exchange(CFieldExchanger json, VELTRA_CONFIG_ENCODE& record) {
  Exchange(json["MainFormat"], record.mainFormat);
  Exchange(json["ExtraFormat"], record.extraFormat);
  Exchange(json["SnapFormat"], record.snapFormat);
}

static void Exchange(CFieldExchanger json, VELTRA_CONFIG_ENCODE_SIMPLIIFY& record) {
  Exchange(json["MainFormat"], record.mainFormat);
  Exchange(json["ExtraFormat"], record.extraFormat);
}

static void Exchange(CFieldExchanger json, VELTRA_CombEncodeMode& record) {
  ExchangeEnum(json["EncodeParm"]["TransMode"], record.transMode, kCombEncodeTransModeTable);
}

static void Exchange(CFieldExchanger json, VELTRA_EncodeStaticParam& record) {
  Exchange(json["Profile"], record.profile);
  Exchange(json["Level"], record.level);
}

static void Exchange(CFieldExchanger json, VELTRA_EncodeStaticParamV2& record) {
  ExchangeEnum(json["Profile"], record.profile, kEncodeProfileTable);
}

static void Exchange(CFieldExchanger json, VELTRA_SmartH264Param& record) {
  ExchangeBool(json["SmartH264"], record.smartH264);
}

static void Exchange(CFieldExchanger json, VELTRA_EncodeAddBeep& record) {
  Exchange(json["Enable"], record.enable);
}

static void Exchange(CFieldExchanger json, VELTRA_AudioInFormatConfigAll& record) {
  Exchange(json, record.formats);
}

void AddEncodingRows(CommandTable& table) {
  const ListForm combined{
      .slots = VELTRA_COMBINED_ENCODERS, .get = Count::kSlots, .set = Count::kSlots, .option = true};

  table.Add(QUARVEL_ROW(VELTRA_CMD_ENCODE, VELTRA_CONFIG_ENCODE)
                .Config("AVEnc.Encode")
                .PerChannel({.skipNulls = true})
                .ChannelFromList());
  table.Add(QUARVEL_ROW(VELTRA_CMD_SIMPLE_ENCODE, VELTRA_CONFIG_ENCODE_SIMPLIIFY)
                .Config("Simplify.Encode")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .ChannelFromList()
                .OnlyOnSuccess());
  table.Add(QUARVEL_ROW(VELTRA_CMD_DIGITAL_ENCODE, VELTRA_CONFIG_ENCODE_SIMPLIIFY)
                .Config("NetUse.DigitalEncode")
                .List({.get = Count::kTail, .set = Count::kTail, .skipNulls = true})
                .SizeMoreThan(sizeof(VELTRA_CONFIG_ENCODE_SIMPLIIFY[VELTRA_MAX_CHANNELS]))
                .Named(Naming::kSuffix)
                .OnlyOnSuccess());
  table.Add(QUARVEL_ROW(VELTRA_CMD_COMBINE_ENCODE, VELTRA_CONFIG_ENCODE)
                .Config("AVEnc.CombineEncode")
                .PerChannel(combined)
                .ChannelFromList());
  table.Add(QUARVEL_ROW(VELTRA_CMD_COMBINE_ENCODE_MODE, VELTRA_CombEncodeMode)
                .Config("AVEnc.CombineEncodeParam")
                .PerChannel(combined)
                .ChannelFromList()
                .SetGate(OnlyAllChannels));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ENCODE_STATIC_PARAM, VELTRA_EncodeStaticParam)
                .Config("AVEnc.EncodeStaticParam")
                .List());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ENCODE_STATIC_PARAM_V2, VELTRA_EncodeStaticParamV2)
                .Config("AVEnc.EncodeStaticParamV2"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_SMART_H264, VELTRA_SmartH264Param)
                .Config("AVEnc.SmartH264")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ENCODE_ADD_BEEP, VELTRA_EncodeAddBeep).Config("AVEnc.EncodeAddBeep").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ABILITY_TALK_AUDIO_FORMAT, VELTRA_AudioInFormatConfigAll)
                .Ability("TalkAudioFormat")
                .AnySize());
}

}  // namespace TQ_QUARVEL
