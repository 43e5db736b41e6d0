#include "exchange/stream_records.h"

#include "quarvel/live.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kMonitorActionTable[] = {
    {"Start", MonitorAction::kStart},       {"Stop", MonitorAction::kStop},
    {"Claim", MonitorAction::kClaim},       {"Pause", MonitorAction::kPause},
    {"Continue", MonitorAction::kContinue}, {"Request", MonitorAction::kRequest}};

constexpr EnumName kStreamTypeTable[] = {{"Main", VELTRA_LIVE_MAIN},   {"Extra1", VELTRA_LIVE_EXTRA},
                                         {"Sub", VELTRA_LIVE_EXTRA},   {"Extra", VELTRA_LIVE_EXTRA},
                                         {"Third", VELTRA_LIVE_THIRD}, {"Fourth", VELTRA_LIVE_FOURTH},
                                         {"Jpeg", VELTRA_LIVE_JPEG}};

constexpr EnumName kTransModeTable[] = {{"TCP", TransMode::kTcp},
                                        {"UDP", TransMode::kUdp},
                                        {"MCAST", TransMode::kMcast},
                                        {"RTP", TransMode::kRtp}};

constexpr EnumName kCombinModeTable[] = {{"COMBIN_1", 1},     {"COMBIN_2", 2},
                                         {"COMBIN_3", 3},     {"COMBIN_4", 4},
                                         {"COMBIN_5", 5},     {"COMBIN_6", 6},
                                         {"COMBIN_7", 7},     {"COMBIN_8", 8},
                                         {"COMBIN_9", 9},     {"COMBIN_10", 10},
                                         {"COMBIN_11", 11},   {"COMBIN_12", 12},
                                         {"COMBIN_13", 13},   {"COMBIN_14", 14},
                                         {"COMBIN_15", 15},   {"COMBIN_16", 16},
                                         {"COMBIN_1_4", 17},  {"COMBIN_5_8", 18},
                                         {"COMBIN_9_12", 19}, {"COMBIN_13_16", 20},
                                         {"COMBIN_1_8", 21},  {"COMBIN_9_16", 22},
                                         {"COMBIN_1_9", 23},  {"COMBIN_8_16", 24},
                                         {"COMBIN_1_16", 25}, {"CONNECT_ALL", MonitorControl::kCombineAll},
                                         {"NONE", 0}};

constexpr EnumName kPlayBackActionTable[] = {{"Start", PlayBackAction::kStart},
                                             {"Stop", PlayBackAction::kStop},
                                             {"Pause", PlayBackAction::kPause},
                                             {"Continue", PlayBackAction::kContinue},
                                             {"Locate", PlayBackAction::kLocate},
                                             {"EOF", PlayBackAction::kEof},
                                             {"Claim", PlayBackAction::kClaim},
                                             {"DownloadStart", PlayBackAction::kDownloadStart},
                                             {"DownloadStop", PlayBackAction::kDownloadStop},
                                             {"Fast", PlayBackAction::kFast},
                                             {"Slow", PlayBackAction::kSlow},
                                             {"Request", PlayBackAction::kRequest},
                                             {"DownooadRequest", PlayBackAction::kDownloadRequest},
                                             {"DownloadPause", PlayBackAction::kDownloadPause},
                                             {"DownloadContinue", PlayBackAction::kDownloadContinue},
                                             {"BadNetLoseData", PlayBackAction::kBadNetLoseData},
                                             {"BadNetNotLoseData", PlayBackAction::kBadNetNotLoseData},
                                             {"SetIntelligentType", PlayBackAction::kSetIntelligentType}};

constexpr EnumName kPlayModeTable[] = {{"ByTime", PlayMode::kByTime}, {"ByName", PlayMode::kByName}};

constexpr EnumName kTalkActionTable[] = {{"Start", TalkAction::kStart},
                                         {"Stop", TalkAction::kStop},
                                         {"Claim", TalkAction::kClaim},
                                         {"Request", TalkAction::kRequest},
                                         {"PauseUpload", TalkAction::kPauseUpload},
                                         {"ResumeUpload", TalkAction::kResumeUpload}};

constexpr EnumName kAudioEncodeTypeTable[] = {{"G729_8KBIT", VELTRA_AUDIO_G729_8KBIT},
                                              {"G726_16KBIT", VELTRA_AUDIO_G726_16KBIT},
                                              {"G726_24KBIT", VELTRA_AUDIO_G726_24KBIT},
                                              {"G726_32KBIT", VELTRA_AUDIO_G726_32KBIT},
                                              {"G726_40KBIT", VELTRA_AUDIO_G726_40KBIT},
                                              {"PCM_8TO16BIT", VELTRA_AUDIO_PCM_8TO16BIT},
                                              {"PCM_ALAW", VELTRA_AUDIO_PCM_ALAW},
                                              {"PCM_ULAW", VELTRA_AUDIO_PCM_ULAW},
                                              {"ADPCM8K16BIT", VELTRA_AUDIO_ADPCM8K16BIT},
                                              {"ADPCM16K16BIT", VELTRA_AUDIO_ADPCM16K16BIT},
                                              {"G711_ALAW", VELTRA_AUDIO_G711_ALAW},
                                              {"MPEG2_LAYER1", VELTRA_AUDIO_MPEG2_LAYER1},
                                              {"AMR8K16BIT", VELTRA_AUDIO_AMR8K16BIT},
                                              {"G711_ULAW", VELTRA_AUDIO_G711_ULAW},
                                              {"IMA_ADPCM_8K16BIT", VELTRA_AUDIO_IMA_ADPCM_8K16BIT}};

}  // namespace

void Exchange(CFieldExchanger json, MonitorControl& record) {
  ExchangeEnum(json["Action"], record.action, kMonitorActionTable);
  Exchange(json["Parameter"]["Channel"], record.channel);
  ExchangeEnum(json["Parameter"]["StreamType"], record.streamType, kStreamTypeTable);
  ExchangeEnum(json["Parameter"]["TransMode"], record.transMode, kTransModeTable);
  ExchangeEnum(json["Parameter"]["CombinMode"], record.combinMode, kCombinModeTable);
}

void Exchange(CFieldExchanger json, PlayBackControl& record) {
  ExchangeEnum(json["Action"], record.action, kPlayBackActionTable);
  ExchangeEnum(json["Parameter"]["TransMode"], record.transMode, kTransModeTable);
  ExchangeEnum(json["Parameter"]["PlayMode"], record.playMode, kPlayModeTable);
  Exchange(json["Parameter"]["Value"], record.value);
  Exchange(json["Parameter"]["FileName"], record.fileName);
  Exchange(json["Parameter"]["StreamType"], record.streamType);
  Exchange(json["Parameter"]["IntelligentPlayBackEvent"], record.intelligentPlayBackEvent);
  Exchange(json["Parameter"]["IntelligentPlayBackSpeed"], record.intelligentPlayBackSpeed);
  Exchange(json["StartTime"], record.startTime);
  Exchange(json["EndTime"], record.endTime);
}

void Exchange(CFieldExchanger json, AudioInFormat& record) {
  Exchange(json["BitRate"], record.bitRate);
  Exchange(json["SampleRate"], record.sampleRate);
  Exchange(json["SampleBit"], record.sampleBit);
  ExchangeEnum(json["EncodeType"], record.encodeType, kAudioEncodeTypeTable);
}

void Exchange(CFieldExchanger json, TalkControl& record) {
  ExchangeEnum(json["Action"], record.action, kTalkActionTable);
  Exchange(json["AudioFormat"], record.audioFormat);
}

void Exchange(CFieldExchanger json, TalkChannelAction& record) {
  ExchangeEnum(json["Action"], record.action, kTalkActionTable);
  Exchange(json["Channel"], record.channel);
}

void Exchange(CFieldExchanger json, NetSnap& record) { Exchange(json["Channel"], record.channel); }

void Exchange(CFieldExchanger json, NetBreviaryPic& record) {
  Exchange(json["Channel"], record.channel);
  Exchange(json["NumJpg"], record.numJpg);
  Exchange(json["StartTime"], record.startTime);
  Exchange(json["EndTime"], record.endTime);
}

}  // namespace TQ_QUARVEL
