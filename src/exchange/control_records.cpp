#include "exchange/control_records.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kMachineActionTable[] = {{"Reboot", MachineAction::kReboot},
                                            {"ShutDown", MachineAction::kShutDown}};

constexpr EnumName kLogActionTable[] = {
    {"RemoveAll", LogAction::kRemoveAll}, {"LogOn", LogAction::kLogOn}, {"LogOff", LogAction::kLogOff}};

constexpr EnumName kDefaultConfigGroupTable[] = {
    {"General", VELTRA_GROUP_GENERAL},      {"Encode", VELTRA_GROUP_ENCODE},
    {"Record", VELTRA_GROUP_RECORD},        {"CommPtz", VELTRA_GROUP_COMM_PTZ},
    {"NetServer", VELTRA_GROUP_NET_SERVER}, {"NetCommon", VELTRA_GROUP_NET_COMMON},
    {"Alarm", VELTRA_GROUP_ALARM},          {"Account", VELTRA_GROUP_ACCOUNT},
    {"Preview", VELTRA_GROUP_PREVIEW},      {"CameraPARAM", VELTRA_GROUP_CAMERA_PARAM}};

constexpr EnumName kStorageActionTable[] = {{"SetType", VELTRA_STORAGE_SET_TYPE},
                                            {"Recover", VELTRA_STORAGE_RECOVER},
                                            {"Partition", VELTRA_STORAGE_PARTITION},
                                            {"Clear", VELTRA_STORAGE_CLEAR}};

constexpr EnumName kStorageTypeTable[] = {{"ReadWrite", VELTRA_PARTITION_READ_WRITE},
                                          {"ReadOnly", VELTRA_PARTITION_READ_ONLY},
                                          {"Events", VELTRA_PARTITION_EVENTS},
                                          {"Redundant", VELTRA_PARTITION_REDUNDANT},
                                          {"SnapShot", VELTRA_PARTITION_SNAPSHOT}};

constexpr EnumName kStorageClearTypeTable[] = {{"Data", VELTRA_CLEAR_DATA},
                                               {"Partition", VELTRA_CLEAR_PARTITION}};

constexpr EnumName kFileControlActionTable[] = {{"FileDelet", VELTRA_FILE_DELETE},
                                                {"RemoveDirectory", VELTRA_FILE_REMOVE_DIRECTORY},
                                                {"RemoveAll", VELTRA_FILE_REMOVE_ALL},
                                                {"RunTimeClear", VELTRA_FILE_RUN_TIME_CLEAR}};

constexpr EnumName kNetKeyboardKeyTable[] = {{"0", VELTRA_KEY_0},
                                             {"1", VELTRA_KEY_1},
                                             {"2", VELTRA_KEY_2},
                                             {"3", VELTRA_KEY_3},
                                             {"4", VELTRA_KEY_4},
                                             {"5", VELTRA_KEY_5},
                                             {"6", VELTRA_KEY_6},
                                             {"7", VELTRA_KEY_7},
                                             {"8", VELTRA_KEY_8},
                                             {"9", VELTRA_KEY_9},
                                             {"10", VELTRA_KEY_10},
                                             {"11", VELTRA_KEY_11},
                                             {"12", VELTRA_KEY_12},
                                             {"13", VELTRA_KEY_13},
                                             {"14", VELTRA_KEY_14},
                                             {"15", VELTRA_KEY_15},
                                             {"16", VELTRA_KEY_16},
                                             {"10Plus", VELTRA_KEY_10_PLUS},
                                             {"DIGIT", VELTRA_KEY_DIGIT},
                                             {"Up", VELTRA_KEY_UP},
                                             {"Down", VELTRA_KEY_DOWN},
                                             {"Left", VELTRA_KEY_LEFT},
                                             {"Right", VELTRA_KEY_RIGHT},
                                             {"Shift", VELTRA_KEY_SHIFT},
                                             {"PageUp", VELTRA_KEY_PAGE_UP},
                                             {"PageDown", VELTRA_KEY_PAGE_DOWN},
                                             {"Enter", VELTRA_KEY_ENTER},
                                             {"Esc", VELTRA_KEY_ESC},
                                             {"Func", VELTRA_KEY_FUNC},
                                             {"Play", VELTRA_KEY_PLAY},
                                             {"Back", VELTRA_KEY_BACK},
                                             {"Stop", VELTRA_KEY_STOP},
                                             {"Fast", VELTRA_KEY_FAST},
                                             {"Slow", VELTRA_KEY_SLOW},
                                             {"Next", VELTRA_KEY_NEXT},
                                             {"Prev", VELTRA_KEY_PREV},
                                             {"Pause", VELTRA_KEY_PAUSE},
                                             {"FuncA", VELTRA_KEY_FUNC_A},
                                             {"FuncB", VELTRA_KEY_FUNC_B},
                                             {"Record", VELTRA_KEY_RECORD},
                                             {"Search", VELTRA_KEY_SEARCH},
                                             {"Info", VELTRA_KEY_INFO},
                                             {"Alarm", VELTRA_KEY_ALARM},
                                             {"Address", VELTRA_KEY_ADDRESS},
                                             {"Backup", VELTRA_KEY_BACKUP},
                                             {"SPLIT", VELTRA_KEY_SPLIT},
                                             {"SPLIT1", VELTRA_KEY_SPLIT1},
                                             {"SPLIT4", VELTRA_KEY_SPLIT4},
                                             {"SPLIT8", VELTRA_KEY_SPLIT8},
                                             {"SPLIT9", VELTRA_KEY_SPLIT9},
                                             {"SPLIT16", VELTRA_KEY_SPLIT16},
                                             {"SPLIT25", VELTRA_KEY_SPLIT25},
                                             {"SPLIT32", VELTRA_KEY_SPLIT32},
                                             {"ShutDown", VELTRA_KEY_SHUT_DOWN},
                                             {"Menu", VELTRA_KEY_MENU},
                                             {"PTZ", VELTRA_KEY_PTZ},
                                             {"ZoomTele", VELTRA_KEY_ZOOM_TELE},
                                             {"ZoomWide", VELTRA_KEY_ZOOM_WIDE},
                                             {"IrisSmall", VELTRA_KEY_IRIS_SMALL},
                                             {"IrisLarge", VELTRA_KEY_IRIS_LARGE},
                                             {"FocusNear", VELTRA_KEY_FOCUS_NEAR},
                                             {"FocusFar", VELTRA_KEY_FOCUS_FAR},
                                             {"Brush", VELTRA_KEY_BRUSH},
                                             {"Light", VELTRA_KEY_LIGHT},
                                             {"Preset", VELTRA_KEY_PRESET},
                                             {"GotoPreset", VELTRA_KEY_GOTO_PRESET},
                                             {"DelPrest", VELTRA_KEY_DELETE_PRESET},
                                             {"Pattern", VELTRA_KEY_PATTERN},
                                             {"AutoScan", VELTRA_KEY_AUTO_SCAN},
                                             {"AutoTour", VELTRA_KEY_AUTO_TOUR},
                                             {"AutoPan", VELTRA_KEY_AUTO_PAN}};

constexpr EnumName kNetKeyboardStatusTable[] = {{"KeyDown", VELTRA_KEY_STATUS_DOWN},
                                                {"KeyUp", VELTRA_KEY_STATUS_UP}};

constexpr EnumName kTransCommTypeTable[] = {{"RS232", VELTRA_SERIAL_RS232}, {"RS485", VELTRA_SERIAL_RS485}};

constexpr EnumName kTransCommActionTable[] = {{"Start", TransCommAction::kStart},
                                              {"Stop", TransCommAction::kStop}};

constexpr EnumName kConsumer433CmdTable[] = {{"StartAddDev", VELTRA_433_START_ADD_DEV},
                                             {"StopAddDev", VELTRA_433_STOP_ADD_DEV},
                                             {"DeleteDev", VELTRA_433_DELETE_DEV},
                                             {"ChangeDevName", VELTRA_433_CHANGE_DEV_NAME},
                                             {"InquiryStatus", VELTRA_433_INQUIRY_STATUS},
                                             {"GetAllDevList", VELTRA_433_GET_ALL_DEV_LIST},
                                             {"ChangeDevStatus", VELTRA_433_CHANGE_DEV_STATUS},
                                             {"GetDevListStatus", VELTRA_433_GET_DEV_LIST_STATUS},
                                             {"ChangeMode", VELTRA_433_CHANGE_MODE},
                                             {"GetModeConfig", VELTRA_433_GET_MODE_CONFIG},
                                             {"GetAllModeList", VELTRA_433_GET_ALL_MODE_LIST},
                                             {"ChangeModeName", VELTRA_433_CHANGE_MODE_NAME},
                                             {"GetLinkState", VELTRA_433_GET_LINK_STATE}};

}  // namespace

void Exchange(CFieldExchanger json, MachineControl& record) {
  ExchangeEnum(json["Action"], record.action, kMachineActionTable);
}

void Exchange(CFieldExchanger json, LogControl& record) {
  ExchangeEnum(json["Action"], record.action, kLogActionTable);
}

void Exchange(CFieldExchanger json, DefaultConfigRequest& record) {
  ExchangeBool(json["Factory"], record.factory);
  ExchangeNamedFlags(json, record.groups, kDefaultConfigGroupTable);
}

void Exchange(CFieldExchanger json, StorageDeviceControl& record) {
  ExchangeEnum(json["Action"], record.action, kStorageActionTable);
  Exchange(json["SerialNo"], record.serialNo);
  Exchange(json["PartNo"], record.partNo);
  switch (record.action) {
    case VELTRA_STORAGE_SET_TYPE: ExchangeEnum(json["Type"], record.type, kStorageTypeTable); break;
    case VELTRA_STORAGE_CLEAR: ExchangeEnum(json["Type"], record.type, kStorageClearTypeTable); break;
    case VELTRA_STORAGE_PARTITION:
      Exchange(json["PartitionSize"][0]["Record"], record.recordPartitionSize);
      Exchange(json["PartitionSize"][1]["SnapShot"], record.snapshotPartitionSize);
      break;
    default: break;
  }
}

void Exchange(CFieldExchanger json, NetFileControl& record) {
  ExchangeEnum(json["iAction"], record.action, kFileControlActionTable);
  Exchange(json["Path"], record.path);
}

void Exchange(CFieldExchanger json, NetKeyBoardData& record) {
  ExchangeEnum(json["Value"], record.value, kNetKeyboardKeyTable);
  ExchangeEnum(json["Status"], record.status, kNetKeyboardStatusTable);
}

void Exchange(CFieldExchanger json, SplitControl& record) {
  Exchange(json["SplitChannel"], record.splitChannel);
  Exchange(json["SplitWinType"], record.splitWinType);
}

void Exchange(CFieldExchanger json, TransparentComm& record) {
  ExchangeEnum(json["CommName"], record.commName, kTransCommTypeTable);
  ExchangeEnum(json["Action"], record.action, kTransCommActionTable);
}

void Exchange(CFieldExchanger json, UpLoadData& record) {
  Exchange(json["UpLoadDataType"], record.upLoadDataType);
}

void Exchange(CFieldExchanger json, MusicPlay& record) {
  Exchange(json["Action"], record.action);
  Exchange(json["FileName"], record.fileName);
}

void Exchange(CFieldExchanger json, MusicFileList& record) {
  ExchangeCount(json["Action"], record.count, std::size(record.fileNames));
  Exchange(json["FileName"], record.fileNames);
}

void Exchange(CFieldExchanger json, Consumer433DevCmd& record) {
  ExchangeEnum(json["Cmd"], record.cmd, kConsumer433CmdTable);
  Exchange(json["Arg1"], record.arg1);
  Exchange(json["Arg2"], record.arg2);
  Exchange(json["Channel"], record.channel);
  Exchange(json["DefenceType"], record.defenceType);
}

}  // namespace TQ_QUARVEL
