// The requests of which VELTRA_CMD_GENERAL is made. They have no command id. Any thread may use them.
#pragma once

#include "config/command_row.h"
#include "quarvel/config/general.h"

namespace TQ_QUARVEL {

struct GeneralConfig {
  VELTRA_GeneralConfig settings;
  // Some devices give the disk-full policy as a number or a boolean, not a name, and want a number back.
  bool numericOverWrite;
};

// Their records are a GeneralConfig and a VELTRA_LocationConfig.
const CommandRow& GeneralRow();
const CommandRow& LocationRow();

}  // namespace TQ_QUARVEL
