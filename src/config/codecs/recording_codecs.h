// The requests with which a record mode is changed. They have no command id. Any thread may use them.
#pragma once

#include "config/command_row.h"
#include "quarvel/config/recording.h"

namespace TQ_QUARVEL {

struct HeldRecordPlan {
  VELTRA_RecordConfig plan;
  bool received;  // False: the device's answer had no plan for this channel.
};

// As VELTRA_CMD_RECORD, but its record is a HeldRecordPlan.
const CommandRow& HeldRecordPlanRow();

}  // namespace TQ_QUARVEL
