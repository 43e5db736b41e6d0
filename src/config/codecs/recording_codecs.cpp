#include "config/codecs/family.h"
#include "quarvel/config/recording.h"

namespace TQ_QUARVEL {

constexpr EnumName kRecordModeTable[] = {{"ClosedRecord", VELTRA_RECORD_CLOSED},
                                         {"ManualRecord", VELTRA_RECORD_MANUAL},
                                         {"ConfigRecord", VELTRA_RECORD_SCHEDULED}};

static void Exchange(CFieldExchanger json, VELTRA_RecordConfig& record) {
  Exchange(json["PreRecord"], record.preRecord);
  ExchangeBool(json["Redundancy"], record.redundancy);
  Exchange(json["PacketLength"], record.packetLength);
  ExchangeEnum(json["RecordMode"], record.recordMode, kRecordModeTable);
  Exchange(json["TimeSection"], record.timeSection);
  ExchangeHexWord(json["Mask"], record.mask);
}

void AddRecordingRows(CommandTable& table) {
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_RECORD, VELTRA_RecordConfig).Config("Record").PerChannel({.skipNulls = true}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_EXT_RECORD, VELTRA_RecordConfig)
                .Config("ExtRecord")
                .PerChannel({.skipNulls = true})
                .NoOption());
}

}  // namespace TQ_QUARVEL
