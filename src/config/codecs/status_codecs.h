// The information that has no command id. Any thread may use it.
#pragma once

#include "config/command_row.h"

namespace TQ_QUARVEL {

// Its record is a VELTRA_OEMInfo.
const CommandRow& OemInfoRow();

}  // namespace TQ_QUARVEL
