#include <cstring>

#include "config/codecs/family.h"
#include "exchange/control_records.h"
#include "exchange/envelope.h"
#include "exchange/upgrade_records.h"
#include "quarvel/config/operations.h"
#include "quarvel/errors.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_EnableParam& record) {
  Exchange(json["Enable"], record.enable);
}

// The one get that asks with a record.
static Result<RequestBody> WriteCloudVersionQuery(ByteView input, const CommandCall& call) {
  CloudVersionQuery query;
  if (input.size() != sizeof query) return Failure{VELTRA_ERROR_BAD_ARGUMENT};
  std::memcpy(&query, input.data(), sizeof query);
  return RequestBody{.bytes = TExchangeAL<CloudVersionQuery>::Build(call.device.sessionId, query, call.name),
                     .relayable = false};
}

static void AddClockRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_TIME, VELTRA_SystemTime)
                .Get("OPTimeQuery", MessageId::kTimeQuery)
                .Set("OPTimeSetting", MessageId::kSystemOperation));
  table.Add(QUARVEL_ROW(VELTRA_CMD_TIME_NEW_WAY, VELTRA_SystemTime)
                .Get("OPTimeQuery", MessageId::kTimeQuery)
                .Set("OPTimeSettingNewWay", MessageId::kSystemOperation));
  table.Add(QUARVEL_ROW(VELTRA_CMD_UTC_TIME, VELTRA_SystemTime)
                .Operation("OPUTCTimeSetting", MessageId::kSystemOperation)
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_UTC_TIME_NEW_WAY, VELTRA_SystemTime)
                .Operation("OPUTCTimeSettingNewWay", MessageId::kSystemOperation)
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_TIME_NO_RTC, VELTRA_SystemTime)
                .Operation("OPTimeSettingNoRTC", MessageId::kTimeSetNoRtc)
                .Acknowledged(Acknowledgement::kNone));
}

static void AddUpgradeRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_UPGRADE_INFO, VELTRA_UpgradeInfo)
                .Query("OPSystemUpgrade", MessageId::kUpgradeInfo));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CLOUD_VERSION_LIST, VELTRA_CloudUpgradeVersionList)
                .Query("OPVersionList", MessageId::kVersionList));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CLOUD_VERSION, VELTRA_CloudVersionInfo)
                .Query("OPVersionReq", MessageId::kCloudVersionQuery)
                .AskWith(WriteCloudVersionQuery)
                .ReplyName("OPVersionRep"));
}

void AddOperationRows(CommandTable& table) {
  AddClockRows(table);
  AddUpgradeRows(table);
  table.Add(QUARVEL_ROW(VELTRA_CMD_STORAGE_MANAGE, VELTRA_StorageDeviceControl)
                .Get("OPStorageManager", MessageId::kStorageManage)
                .Set("OPStorageManager", MessageId::kStorageManage));
  table.Add(QUARVEL_ROW(VELTRA_CMD_RESTORE_DEFAULTS, VELTRA_DefaultConfigRequest)
                .Operation("OPDefaultConfig", MessageId::kSystemOperation));
  table.Add(QUARVEL_ROW(VELTRA_CMD_LOGO_SETTING, VELTRA_EnableParam)
                .Operation("OPLogoSetting", MessageId::kSystemOperation));
  table.Add(QUARVEL_ROW(VELTRA_CMD_SPLIT_CONTROL, VELTRA_SplitControl)
                .Operation("OPSplitControl", MessageId::kSplitControl)
                .NoOption());
}

}  // namespace TQ_QUARVEL
