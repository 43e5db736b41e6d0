// The names by which requests and replies say what they carry, by id and back. Any thread may call.
//
// An id without a name gives the text "NULL", and a name without an id gives -1. Names are compared byte for
// byte and carry no channel suffix.
#pragma once

#include <cstdint>
#include <string_view>

namespace TQ_QUARVEL {

enum class Operation : int32_t {
  kMachine = 0,
  kDefaultConfig = 1,
  kPtzControl = 2,
  kMonitor = 3,
  kPlayBack = 4,
  kTalk = 5,
  kStorageManager = 6,
  kLogManager = 7,
  kSystemUpgrade = 8,
  kFileQuery = 9,
  kLogQuery = 10,
  kTimeSetting = 11,
  kNetKeyboard = 12,
  kNetAlarm = 13,
  kSnap = 14,
  kTrans = 15,
  kUploadData = 16,
  kTimeSettingNoRtc = 17,
  kCpcData = 18,
  kLocalSearch = 19,
  kMailTest = 20,
  kPhone = 21,
  kNetSearch = 22,
  kNetFileControl = 23,
  kMusicFileQuery = 24,
  kMusicPlay = 25,
  kDigSetIp = 26,
  kUtcTimeSetting = 27,
  kSetOsdInfo = 28,
  kSetOsd = 29,
  kVersionList = 30,
  kReqVersion = 31,
  kFtpTest = 32,
  kLogoSetting = 33,
  kConsumerProCmd = 34,
  kFishEyeModifyCenter = 35,
  kDdnsApply = 36,
  kCalendar = 37,
  kCompressPic = 38,
  kVersionReq = 39,
  kVersionRep = 40,
  kStartUpgradeReq = 41,
  kSplitControl = 42,
  kBreviaryPic = 43,
  kSendLearnCode = 44,
  kTimeSettingNewWay = 45,
  kUtcTimeSettingNewWay = 46,
  kCameraVisca = 47,
  kPlateDetectLiftBar = 48,
  kIntelAnalysePushImg = 49,
  kLprForceRecognize = 50,
  kLprBlackWhiteOpt = 51,
  kLprLedShow = 52
};

std::string_view GetOperationName(Operation operation);
int32_t GetOperationId(std::string_view name);

std::string_view GetConfigGroupName(int32_t id);
int32_t GetConfigGroupId(std::string_view name);

std::string_view GetConfigName(int32_t id);
int32_t GetConfigId(std::string_view name);

std::string_view GetAbilityName(int32_t id);
int32_t GetAbilityId(std::string_view name);

std::string_view GetSystemInfoName(int32_t id);
int32_t GetSystemInfoId(std::string_view name);

std::string_view GetAlarmEventName(int32_t id);
int32_t GetAlarmEventId(std::string_view name);

// A miss among these is also reported on the standard output.
std::string_view GetDebugKindName(int32_t id);
int32_t GetDebugKindId(std::string_view name);
std::string_view GetLogTypeName(int32_t id);
// Empty for an unknown id.
std::string_view GetLogKindName(int32_t id);
// The log type under which entries of that kind are found; 0, "All", for an unknown kind.
int32_t GetLogTypeOfKind(std::string_view name);

}  // namespace TQ_QUARVEL
