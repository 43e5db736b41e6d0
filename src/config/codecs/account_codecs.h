// The requests of which VELTRA_CMD_ACCOUNTS is made. They have no command id. Any thread may use them.
#pragma once

#include <span>

#include "config/command_row.h"

namespace TQ_QUARVEL {

// Reads one count and its array into a VELTRA_AccountRecord.
struct AccountList {
  CommandRow row;
  size_t offset;
};

// Rights, groups and users, in the order in which they are asked for.
std::span<const AccountList> AccountLists();

}  // namespace TQ_QUARVEL
