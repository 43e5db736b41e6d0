#include "config/codecs/family.h"
#include "quarvel/config/recording.h"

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

void AddRecordingRows(CommandTable& table) {
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_RECORD, VELTRA_RecordConfig).Config("Record").PerChannel({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_EXT_RECORD, VELTRA_RecordConfig)
                .Config("ExtRecord")
                .PerChannel({.skipNulls = true})
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_SNAPSHOT, VELTRA_SnapshotConfig)
                .Config("Storage.Snapshot")
                .PerChannel({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_SNAP_SCHEDULE, VELTRA_SnapSchedule)
                .Config("Snap.SnapConfig")
                .PerChannel({.skipNulls = true, .member = "ScheduleAll"}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_BREVIARY, VELTRA_BreviaryConfig).Config("Snap.Breviary").NoOption());
}

}  // namespace TQ_QUARVEL
