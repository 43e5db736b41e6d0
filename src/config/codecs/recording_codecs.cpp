#include "config/codecs/recording_codecs.h"

#include <json/value.h>

#include "config/codecs/family.h"
#include "runtime/immortal.h"

namespace TQ_QUARVEL {

constexpr EnumName kRecordModeTable[] = {{"ClosedRecord", VELTRA_RECORD_CLOSED},
                                         {"ManualRecord", VELTRA_RECORD_MANUAL},
                                         {"ConfigRecord", VELTRA_RECORD_SCHEDULED}};

constexpr EnumName kSnapModeTable[] = {{"ClosedSnap", VELTRA_SNAP_CLOSED},
                                       {"ManualSnap", VELTRA_SNAP_MANUAL},
                                       {"ConfigSnap", VELTRA_SNAP_SCHEDULED}};

static void Exchange(CFieldExchanger json, VELTRA_RecordConfig& record) {
  Exchange(json["PreRecord"], record.preRecord);
  ExchangeBool(json["Redundancy"], record.redundancy);
  Exchange(json["PacketLength"], record.packetLength);
  ExchangeEnum(json["RecordMode"], record.recordMode, kRecordModeTable);
  Exchange(json["TimeSection"], record.timeSection);
  ExchangeHexWord(json["Mask"], record.mask);
}

static void Exchange(CFieldExchanger json, HeldRecordPlan& record) {
  if (json.Reading()) record.received = json.Value().isObject() && !json.Value().empty();
  Exchange(json, record.plan);
}

static void Exchange(CFieldExchanger json, VELTRA_SnapshotConfig& record) {
  Exchange(json["PreSnap"], record.preSnap);
  ExchangeBool(json["Redundancy"], record.redundancy);
  ExchangeEnum(json["SnapMode"], record.snapMode, kSnapModeTable);
  Exchange(json["TimeSection"], record.timeSection);
  ExchangeHexWord(json["Mask"], record.mask);
}

static void Exchange(CFieldExchanger json, VELTRA_SnapStorageTime& record) {
  Exchange(json["FTPTime"], record.ftpTime);
  Exchange(json["EmailTime"], record.emailTime);
  Exchange(json["StorageTime"], record.storageTime);
}

static void Exchange(CFieldExchanger json, VELTRA_SnapTrigger& record) {
  Exchange(json["triggerTime"], record.triggerTime);
  ExchangeBool(json["FTP"], record.ftp);
  ExchangeBool(json["Email"], record.email);
  ExchangeBool(json["Storage"], record.storage);
}

static void Exchange(CFieldExchanger json, VELTRA_SnapSchedule& record) {
  Exchange(json["SnapType"], record.snapType);
  Exchange(json["IntervalSnap"], record.intervalSnap);
  ExchangeBoundedList(json["TriggerSnap"], record.triggerSnap, record.triggerCount);
}

static void Exchange(CFieldExchanger json, VELTRA_BreviaryConfig& record) {
  ExchangeBool(json["BreviaryEn"], record.breviaryEn);
  Exchange(json["BreviaryInteSec"], record.breviaryInteSec);
}

static RowBuilder PlanRow(RowBuilder row, std::string_view name) {
  return row.Config(name).PerChannel({.skipNulls = true});
}

const CommandRow& HeldRecordPlanRow() {
  static Immortal<CommandRow> row(PlanRow(UnlistedRow<HeldRecordPlan>(), "Record").Build());
  return *row;
}

void AddRecordingRows(CommandTable& table) {
  table.Add(PlanRow(QUARVEL_ROW(VELTRA_CMD_RECORD, VELTRA_RecordConfig), "Record"));
  table.Add(PlanRow(QUARVEL_ROW(VELTRA_CMD_EXT_RECORD, VELTRA_RecordConfig), "ExtRecord").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_SNAPSHOT, VELTRA_SnapshotConfig)
                .Config("Storage.Snapshot")
                .PerChannel({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_SNAP_SCHEDULE, VELTRA_SnapSchedule)
                .Config("Snap.SnapConfig")
                .PerChannel({.skipNulls = true, .member = "ScheduleAll"}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_BREVIARY, VELTRA_BreviaryConfig).Config("Snap.Breviary").NoOption());
}

}  // namespace TQ_QUARVEL
