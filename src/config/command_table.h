// Every command id's row. The table is built at its first use and constant afterwards: any thread may read.
#pragma once

#include <map>

#include "config/command_row.h"

namespace TQ_QUARVEL {

class RowBuilder;

class CommandTable {
 public:
  static const CommandTable& Instance();

  // For the families, while the table is built. No command is added twice.
  void Add(const RowBuilder& builder);

  // An id without a row gives one that sends message 0 under an empty name, in both directions.
  const CommandRow& FindGet(int32_t command) const;
  const CommandRow& FindSet(int32_t command) const;

  const std::map<int32_t, CommandRow>& Rows() const { return rows_; }

 private:
  std::map<int32_t, CommandRow> rows_;
  CommandRow unknown_{.get = GetRule{}, .set = SetRule{}};
};

#define QUARVEL_FAMILY(Family) void Add##Family##Rows(CommandTable& table);
#include "config/families.inc"
#undef QUARVEL_FAMILY

}  // namespace TQ_QUARVEL
