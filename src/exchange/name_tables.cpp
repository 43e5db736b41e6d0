#include "exchange/name_tables.h"

#include <cstdio>
#include <string>

#include "exchange/enum_name_table.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kNoName = "NULL";
constexpr int32_t kNoId = -1;

constexpr EnumName kOperationNameTable[] = {{"OPMachine", Operation::kMachine},
                                            {"OPDefaultConfig", Operation::kDefaultConfig},
                                            {"OPPTZControl", Operation::kPtzControl},
                                            {"OPMonitor", Operation::kMonitor},
                                            {"OPPlayBack", Operation::kPlayBack},
                                            {"OPTalk", Operation::kTalk},
                                            {"OPStorageManager", Operation::kStorageManager},
                                            {"OPLogManager", Operation::kLogManager},
                                            {"OPSystemUpgrade", Operation::kSystemUpgrade},
                                            {"OPFileQuery", Operation::kFileQuery},
                                            {"OPLogQuery", Operation::kLogQuery},
                                            {"OPTimeSetting", Operation::kTimeSetting},
                                            {"OPNetKeyboard", Operation::kNetKeyboard},
                                            {"OPNetAlarm", Operation::kNetAlarm},
                                            {"OPSNAP", Operation::kSnap},
                                            {"OPTrans", Operation::kTrans},
                                            {"OPTUpData", Operation::kUploadData},
                                            {"OPTimeSettingNoRTC", Operation::kTimeSettingNoRtc},
                                            {"OPCPCData", Operation::kCpcData},
                                            {"OPLocalSearch", Operation::kLocalSearch},
                                            {"OPMailTest", Operation::kMailTest},
                                            {"OPPhone", Operation::kPhone},
                                            {"OPNetSerach", Operation::kNetSearch},
                                            {"OPNetFileContral", Operation::kNetFileControl},
                                            {"OPMusicFileQuery", Operation::kMusicFileQuery},
                                            {"OPMusicPlay", Operation::kMusicPlay},
                                            {"OPDIGSetIP", Operation::kDigSetIp},
                                            {"OPUTCTimeSetting", Operation::kUtcTimeSetting},
                                            {"OPSetOSDInfo", Operation::kSetOsdInfo},
                                            {"OPSetOSD", Operation::kSetOsd},
                                            {"OPVersionList", Operation::kVersionList},
                                            {"OPReqVersion", Operation::kReqVersion},
                                            {"OPVersionReq", Operation::kVersionReq},
                                            {"OPVersionRep", Operation::kVersionRep},
                                            {"OPStartUpgradeReq", Operation::kStartUpgradeReq},
                                            {"OPFTPTest", Operation::kFtpTest},
                                            {"OPLogoSetting", Operation::kLogoSetting},
                                            {"OPConsumerProCmd", Operation::kConsumerProCmd},
                                            {"OPFishEyeModifyCenter", Operation::kFishEyeModifyCenter},
                                            {"OPDDNSAPPLY", Operation::kDdnsApply},
                                            {"OPSCalendar", Operation::kCalendar},
                                            {"OPCompressPic", Operation::kCompressPic},
                                            {"OPSplitControl", Operation::kSplitControl},
                                            {"OPBreviaryPic", Operation::kBreviaryPic},
                                            {"OPSendLearnCode", Operation::kSendLearnCode},
                                            {"OPTimeSettingNewWay", Operation::kTimeSettingNewWay},
                                            {"OPUTCTimeSettingNewWay", Operation::kUtcTimeSettingNewWay},
                                            {"OPCameraVisca", Operation::kCameraVisca},
                                            {"OPPlateDetectLiftBar", Operation::kPlateDetectLiftBar},
                                            {"OPIntelAnalysePushImg", Operation::kIntelAnalysePushImg},
                                            {"OPLprForceRecognize", Operation::kLprForceRecognize},
                                            {"OPLprBlackWhiteOpt", Operation::kLprBlackWhiteOpt},
                                            {"OPLprLedShow", Operation::kLprLedShow}};

constexpr EnumName kConfigGroupNameTable[] = {
    {"General", 0}, {"Encode", 1},  {"Record", 2},  {"NetService", 3}, {"NetCommon", 4},
    {"Alarm", 5},   {"PtzComm", 6}, {"Account", 7}, {"Preview", 8},    {"CameraPARAM", 9}};

constexpr EnumName kConfigNameTable[] = {{"AVEnc.Encode", 0},
                                         {"AVEnc.VideoWidget", 1},
                                         {"AVEnc.VideoColor", 2},
                                         {"Record", 3},
                                         {"Detect.MotionDetect", 4},
                                         {"Detect.BlindDetect", 5},
                                         {"Detect.LossDetect", 6},
                                         {"Alarm.LocalAlarm", 7},
                                         {"Alarm.NetAlarm", 8},
                                         {"Alarm.NetIPConflict", 9},
                                         {"Alarm.NetAbort", 10},
                                         {"Storage.StorageNotExist", 11},
                                         {"Storage.StorageLowSpace", 12},
                                         {"Storage.StorageFailure", 13},
                                         {"Alarm.PTZAlarmProtocol", 14},
                                         {"NetWork.NetCommon", 15},
                                         {"NetWork.NetIPFilter", 16},
                                         {"NetWork.NetDHCP", 17},
                                         {"NetWork.NetDDNS", 18},
                                         {"NetWork.NetEmail", 19},
                                         {"NetWork.NetNTP", 21},
                                         {"NetWork.NetPPPoE", 22},
                                         {"NetWork.NetDNS", 23},
                                         {"Uart.Comm", 24},
                                         {"Uart.PTZ", 25},
                                         {"Uart.PTZPreset", 26},
                                         {"Uart.PTZTour", 27},
                                         {"fVideo.Tour", 28},
                                         {"fVideo.GUISet", 29},
                                         {"fVideo.WheelFunction", 201},
                                         {"fVideo.TVAdjust", 30},
                                         {"fVideo.AudioInFormat", 31},
                                         {"fVideo.Play", 32},
                                         {"General.General", 33},
                                         {"General.Location", 34},
                                         {"General.AutoMaintain", 35},
                                         {"ChannelTitle", 36},
                                         {"Storage.Snapshot", 37},
                                         {"AVEnc.CombineEncode", 38},
                                         {"AVEnc.CombineEncodeParam", 39},
                                         {"NetWork.NetFTP", 40},
                                         {"NetWork.NetARSP", 41},
                                         {"NetPlat.MegaNet", 42},
                                         {"NetPlat.MegaMotion", 43},
                                         {"NetWork.RemoteDevice", 45},
                                         {"General.SupportLang", 44},
                                         {"Ability.SupportVstd", 48},
                                         {"NetWork.Net3G", 46},
                                         {"NetWork.NetMobile", 47},
                                         {"Car.CarPlate", 50},
                                         {"VideoChannel", 49},
                                         {"NetWork.Upnp", 51},
                                         {"Ability.DeviceDesc", 52},
                                         {"Storage.StoragePosition", 53},
                                         {"NetWork.Wifi", 54},
                                         {"fVideo.VideoOut", 56},
                                         {"Ability.VGAResolution", 57},
                                         {"Ability.GUIThemeList", 58},
                                         {"Simplify.Encode", 59},
                                         {"Uart.RS485", 60},
                                         {"NetWork.AlarmServer", 61},
                                         {"Alarm.AlarmOut", 62},
                                         {"NetPlat.XinWang", 63},
                                         {"NetPlat.ShiSou", 64},
                                         {"NetPlat.Lintora", 65},
                                         {"AVEnc.WaterMark", 66},
                                         {"NetWork.RemoteDeviceV2", 67},
                                         {"NetPlat.WellSun", 68},
                                         {"Ability.EncodePower", 69},
                                         {"NetWork.RTSP", 70},
                                         {"Ability.SerialNo", 71},
                                         {"NetWork.RemoteDeviceV3", 72},
                                         {"NetWork.ChnMode", 73},
                                         {"NetWork.ChnStatus", 74},
                                         {"Produce.Test", 75},
                                         {"NetWork.Pos", 76},
                                         {"Camera.Param", 77},
                                         {"fVideo.OSDWidget", 78},
                                         {"NetWork.DAS", 79},
                                         {"NetPlat.NanRui", 80},
                                         {"fVideo.Spot", 82},
                                         {"fVideo.Volume", 81},
                                         {"NetWork.ShortMsg", 83},
                                         {"NetWork.MultimediaMsg", 84},
                                         {"Car.InputExchange", 85},
                                         {"Car.DelayTime", 86},
                                         {"NetWork.NetOrder", 87},
                                         {"NetWork.LocalSdkPlatform", 88},
                                         {"Car.GPSTiming", 89},
                                         {"Car.Display", 90},
                                         {"Detect.Analyze", 91},
                                         {"NetWork.GodEye", 92},
                                         {"Status.NatInfo", 93},
                                         {"AVEnc.EncodeStaticParam", 94},
                                         {"fVideo.LossShowStr", 95},
                                         {"NetWork.DigManagerShow", 96},
                                         {"fVideo.VideoOutPriority", 97},
                                         {"NetWork.Nat", 98},
                                         {"Detect.AnalyzeLink", 99},
                                         {"Guide", 100},
                                         {"fVideo.VideoSeque", 101},
                                         {"General.AutoLogin", 102},
                                         {"NetWork.VPN", 103},
                                         {"General.ResumePtzState", 104},
                                         {"NetLocalSearch", 105},
                                         {"fVideo.VoColorAdjust", 106},
                                         {"NetPlat.KaiNeng", 107},
                                         {"Ability.PreHVRCapMode", 108},
                                         {"AVEnc.EncodeStaticParamV2", 109},
                                         {"NetWork.C7Platform", 110},
                                         {"NetWork.NetKeyboard", 111},
                                         {"NetWork.SPVMN", 112},
                                         {"ProfessionNvrMode", 113},
                                         {"NetWork.PMS", 114},
                                         {"PhoneAsidList.Asid", 115},
                                         {"fVideo.OSDInfo", 116},
                                         {"NetWork.KaCong", 117},
                                         {"Ability.DigitalReal", 119},
                                         {"Ability.DigitalHide", 118},
                                         {"Media.DecodeParam", 120},
                                         {"NetWork.KQHeartBeat", 121},
                                         {"NetWork.MonitorPlatfrom", 122},
                                         {"fVideo.OsdLogo", 123},
                                         {"Camera.ParamEx", 124},
                                         {"NetWork.AnjuP2P", 125},
                                         {"OEMcfg.Correspondent", 126},
                                         {"Status.RecordState", 127},
                                         {"AVEnc.VideoColorCustom", 128},
                                         {"Status.DigitChn", 129},
                                         {"Status.TitleName", 130},
                                         {"Car.BootType", 131},
                                         {"Alarm.IPCAlarm", 132},
                                         {"NetWork.TUTKIOTC", 133},
                                         {"NetWork.BaiduCloud", 134},
                                         {"PMS.num", 135},
                                         {"AudioOpenedChn", 136},
                                         {"NAS", 137},
                                         {"AppDowloadLink", 138},
                                         {"NetWork.AutoConnect", 139},
                                         {"NetWork.MobileWatch", 140},
                                         {"BrowserLanguage", 141},
                                         {"System.TimeZone", 142},
                                         {"NetWork.BjlthyCfg", 143},
                                         {"NetWork.DigTimeSyn", 144},
                                         {"Ability.RecordEnable", 145},
                                         {"NKB.DeviceList", 146},
                                         {"OEMInfo", 147},
                                         {"NetUse.DigitalEncode", 148},
                                         {"NetUse.DigitalAbility", 149},
                                         {"NetUse.EncodeChDisplay", 150},
                                         {"SplitMode", 151},
                                         {"General.TimingWork", 152},
                                         {"NetWork.BWenv", 153},
                                         {"NetWork.ParkingPort", 154},
                                         {"NetWork.GlobalEyes", 155},
                                         {"NetWork.TranCommData", 156},
                                         {"System.ExUserMap", 157},
                                         {"NetWork.DataLink", 158},
                                         {"Uart.PTZPattern", 159},
                                         {"NetWork.WifiMode", 160},
                                         {"NetWork.PlanTask", 161},
                                         {"NetWork.AddDecode", 162},
                                         {"Camera.FishEye", 163},
                                         {"Alarm.Duration", 164},
                                         {"ExtRecord", 165},
                                         {"FbExtraStateCtrl", 166},
                                         {"NetPlat.BJHongTaiHeng", 167},
                                         {"General.IdlePTZstate", 168},
                                         {"NetPlat.TXServer", 169},
                                         {"NetWork.CloudStorage", 170},
                                         {"Camera.ClearFog", 171},
                                         {"Camera.MotorCtrl", 172},
                                         {"NetWork.SPVMNnas", 173},
                                         {"NetWork.HeartBeat", 174},
                                         {"Alarm.LoginFailed", 175},
                                         {"NetWork.NetConDisconTime", 176},
                                         {"Consumer.AddedAlarmDev", 177},
                                         {"AVEnc.EncodeEx", 178},
                                         {"Consumer.CommDevCfg", 179},
                                         {"NetWork.IPv6", 180},
                                         {"NetWork.OnlineUpgrade", 181},
                                         {"Alarm.Serial", 182},
                                         {"Analyze.Pub", 183},
                                         {"Analyze.Pea", 184},
                                         {"Analyze.Osc", 185},
                                         {"Analyze.Avd", 186},
                                         {"Analyze.Cpc", 187},
                                         {"Detect.WordDetect", 188},
                                         {"ExtDevIDConfig.ExtDevIDCfg", 189},
                                         {"Consumer.ConsSensorAlarm", 190},
                                         {"NetWork.NetinfoTranComm", 192},
                                         {"Alarm.SpeedAlarm", 193},
                                         {"TestWork.DevSetInfo", 194},
                                         {"TestWork.DevCheckInfo", 195},
                                         {"NetWork.UserProgram", 196},
                                         {"NetWork.FtpAutoUpLoad", 197},
                                         {"fVideo.VideoSignal", 200},
                                         {"NetWork.TUTKRecordTimeSectionName", 202},
                                         {"AVEnc.EncodeAddBeep", 203},
                                         {"NetWork.CoaxialControlArr", 204},
                                         {"NetWork.VarstenSpecialInfo", 205},
                                         {"PTZCtrlMode", 206},
                                         {"Alarm.GSensorAlarm", 207},
                                         {"fVideo.OEMChSeq", 208},
                                         {"WIFINVR.Channnel", 209},
                                         {"NetWork.SPVSIP", 210},
                                         {"NetWork.PRERemoteDevice", 211},
                                         {"Camera.FishLensParam", 212},
                                         {"AVEnc.SmartH264", 213},
                                         {"NetWork.RTMP", 214},
                                         {"ReadOnly.EncodeParam", 215},
                                         {"Snap.SnapConfig", 216},
                                         {"General.PwdSafety", 217},
                                         {"Snap.Breviary", 218},
                                         {"General.PlateDetect", 219},
                                         {"Alarm.PIR", 220},
                                         {"NetWork.DDNSADDR", 221},
                                         {"Custom.PLNQVerion", 222},
                                         {"Alarm.BlurCheck", 223},
                                         {"Analyze.IntelEncode", 224},
                                         {"Analyze.PlateDetectWhiteList", 225},
                                         {"Detect.PlateDetect", 226},
                                         {"Detect.FaceDetect", 227},
                                         {"NetWork.IPAdaptive", 228},
                                         {"DeviceInformation", 229},
                                         {"Alarm.433AlarmDev", 230},
                                         {"NetWork.OnvifPwdCheckout", 231},
                                         {"Analyze.BallCameraTrackDetect", 232},
                                         {"Camera.SpecialNight", 233},
                                         {"LPR.LightControl", 234},
                                         {"LPR.RecognizeTriggerMode", 235},
                                         {"LPR.TempCarChargeRule", 236},
                                         {"LPR.Display", 237},
                                         {"LPR.BlackWhiteListWorkMode", 238},
                                         {"LPR.AutoContrlGate", 239},
                                         {"LPR.EntryExit", 240},
                                         {"LPR.LprParkingLotInfo", 241}};

constexpr EnumName kAbilityNameTable[] = {{"SystemFunction", 0},
                                          {"EncodeCapability", 1},
                                          {"BlindCapability", 2},
                                          {"MotionArea", 3},
                                          {"DDNSService", 4},
                                          {"ComProtocol", 5},
                                          {"PTZProtocol", 6},
                                          {"TalkAudioFormat", 7},
                                          {"MultiLanguage", 8},
                                          {"LanguageList", 9},
                                          {"MultiVstd", 10},
                                          {"VstdList", 11},
                                          {"UartProtocol", 12},
                                          {"Camera", 13},
                                          {"NetOrder", 14},
                                          {"Intelligent", 15},
                                          {"NetAbility", 16},
                                          {"CarStatusNum", 17},
                                          {"VGAresolution", 18},
                                          {"EncStaticParam", 19},
                                          {"NetKeyboardability", 20},
                                          {"PTZcontrol", 21},
                                          {"DecodeDeleyTimePrame", 22},
                                          {"OnvifSubProtocol", 23},
                                          {"DimenCode", 24},
                                          {"MaxPreRecord", 25},
                                          {"AHDEncodeL", 26},
                                          {"SupportExtRecord", 27},
                                          {"QuestionDelivery", 28}};

constexpr EnumName kSystemInfoNameTable[] = {{"SystemInfo", 0},  {"StorageInfo", 1}, {"WorkState", 2},
                                             {"WifiAP", 3},      {"OEMInfo", 4},     {"GPSStatus", 5},
                                             {"WifiStatus", 6},  {"3GStatus", 7},    {"DASStatus", 8},
                                             {"WifiNVRInfo", 9}, {"TutkVersion", 10}};

constexpr EnumName kAlarmEventNameTable[] = {{"LocalAlarm", 1},
                                             {"NetAlarm", 2},
                                             {"MotionDetect", 4},
                                             {"LossDetect", 5},
                                             {"BlindDetect", 6},
                                             {"VideoSplit", 8},
                                             {"VideoTour", 9},
                                             {"VideoTitle", 7},
                                             {"StorageFailure", 11},
                                             {"StorageLowSpace", 12},
                                             {"StorageNotExist", 10},
                                             {"StorageReadError", 15},
                                             {"StorageWriteError", 16},
                                             {"NetAbort", 13},
                                             {"NetIPConflict", 17},
                                             {"ShutDown", 22},
                                             {"Reboot", 23},
                                             {"Upgrade", 20},
                                             {"Backup", 21},
                                             {"Comm", 14},
                                             {"Emergency", 18},
                                             {"DecConnect", 19},
                                             {"ManualAlarm", 3},
                                             {"NewFile", 24},
                                             {"VideoAnalyze", 25},
                                             {"IPCAlarm", 26},
                                             {"SpeedAlarm", 27},
                                             {"GSensorAlarm", 28},
                                             {"LoginFailed", 29},
                                             {"SerialAlarm", 30},
                                             {"PIRAlarm", 31},
                                             {"ConsSensorAlarm", 32},
                                             {"WordDetect", 33},
                                             {"BlurCheck", 34},
                                             {"PlateDetect", 35},
                                             {"FaceDetect", 36},
                                             {"433Alarm", 37}};

constexpr EnumName kDebugKindNameTable[] = {{"DebugCamera", 0}, {"DebugShell", 1}, {"DebugCameraSaveCmd", 2}};

enum LogType { kAll, kSystem, kConfig, kStorage, kAlarm, kRecord, kUser, kFile };

constexpr EnumName kLogTypeNameTable[] = {{"All", kAll},
                                          {"SystemManager", kSystem},
                                          {"ConfigOperation", kConfig},
                                          {"StorageManager", kStorage},
                                          {"AlarmEvent", kAlarm},
                                          {"RecordOperation", kRecord},
                                          {"UserManager", kUser},
                                          {"FileAccess", kFile}};

struct LogKind {
  std::string_view name;
  int32_t id;
  LogType type;
};

constexpr LogKind kLogKindNameTable[] = {{"Reboot", 0, kSystem},         {"SaveSystemState", 32, kSystem},
                                         {"ShutDown", 1, kSystem},       {"ClearLog", 2, kSystem},
                                         {"ModifyTime", 3, kSystem},     {"ZeroBitrate", 4, kSystem},
                                         {"Upgrade", 5, kSystem},        {"Exception", 6, kSystem},
                                         {"Update", 7, kSystem},         {"SetTime", 8, kSystem},
                                         {"SaveConfig", 9, kConfig},     {"SetDriverType", 10, kStorage},
                                         {"ClearDriver", 11, kStorage},  {"StorageDeviceError", 12, kStorage},
                                         {"DiskChanged", 13, kStorage},  {"EventStart", 14, kAlarm},
                                         {"EventStop", 15, kAlarm},      {"Record", 16, kRecord},
                                         {"LogIn", 17, kUser},           {"LogOut", 18, kUser},
                                         {"AddUser", 19, kUser},         {"DeleteUser", 20, kUser},
                                         {"ModifyUser", 21, kUser},      {"ModifyPassword", 22, kAll},
                                         {"AddGroup", 23, kUser},        {"DeleteGroup", 24, kUser},
                                         {"ModifyGroup", 25, kUser},     {"AccountRestore", 26, kUser},
                                         {"FileAccessError", 27, kFile}, {"FileSearch", 28, kFile},
                                         {"FileAccess", 29, kFile},      {"RecoverTime", 30, kSystem}};

std::string_view NameOf(EnumNameTable table, int32_t id) { return NameOfValue(table, id, kNoName); }

int32_t IdOf(EnumNameTable table, std::string_view name) {
  const EnumName* row = FindRowByName(table, name);
  return row ? row->value : kNoId;
}

}  // namespace

std::string_view GetOperationName(Operation operation) {
  return NameOf(kOperationNameTable, static_cast<int32_t>(operation));
}
int32_t GetOperationId(std::string_view name) { return IdOf(kOperationNameTable, name); }

std::string_view GetConfigGroupName(int32_t id) { return NameOf(kConfigGroupNameTable, id); }
int32_t GetConfigGroupId(std::string_view name) { return IdOf(kConfigGroupNameTable, name); }

std::string_view GetConfigName(int32_t id) { return NameOf(kConfigNameTable, id); }
int32_t GetConfigId(std::string_view name) { return IdOf(kConfigNameTable, name); }

std::string_view GetAbilityName(int32_t id) { return NameOf(kAbilityNameTable, id); }
int32_t GetAbilityId(std::string_view name) { return IdOf(kAbilityNameTable, name); }

std::string_view GetSystemInfoName(int32_t id) { return NameOf(kSystemInfoNameTable, id); }
int32_t GetSystemInfoId(std::string_view name) { return IdOf(kSystemInfoNameTable, name); }

std::string_view GetAlarmEventName(int32_t id) { return NameOf(kAlarmEventNameTable, id); }
int32_t GetAlarmEventId(std::string_view name) { return IdOf(kAlarmEventNameTable, name); }

std::string_view GetDebugKindName(int32_t id) {
  const std::string_view name = NameOf(kDebugKindNameTable, id);
  if (name == kNoName) std::printf("Unknown Log Kind:%d\n", id);
  return name;
}

int32_t GetDebugKindId(std::string_view name) {
  const int32_t id = IdOf(kDebugKindNameTable, name);
  if (id == kNoId) std::printf("Unknown Log Kind:%s\n", std::string(name).c_str());
  return id;
}

std::string_view GetLogTypeName(int32_t id) {
  const std::string_view name = NameOf(kLogTypeNameTable, id);
  if (name == kNoName) std::printf("@@@@@@@@@@@@@@@@@@@@@@@@@@@@unknown logtype:%d\n", id);
  return name;
}

std::string_view GetLogKindName(int32_t id) {
  for (const LogKind& kind : kLogKindNameTable) {
    if (kind.id == id) return kind.name;
  }
  std::printf("Unknown Log Kind:%d\n", id);
  return {};
}

int32_t GetLogTypeOfKind(std::string_view name) {
  for (const LogKind& kind : kLogKindNameTable) {
    if (kind.name == name) return kind.type;
  }
  std::printf("@@@@@@@@@@@@@@@@@@@@@@@@@@@@@Unknown Log Kind:%s\n", std::string(name).c_str());
  return kAll;
}

}  // namespace TQ_QUARVEL
