#include "config/command_table.h"

#include <cassert>

#include "config/row_builder.h"
#include "runtime/immortal.h"

namespace TQ_QUARVEL {
namespace {

CommandTable AllFamilies() {
  CommandTable table;
#define QUARVEL_FAMILY(Family) Add##Family##Rows(table);
#include "config/families.inc"
#undef QUARVEL_FAMILY
  return table;
}

}  // namespace

const CommandTable& CommandTable::Instance() {
  static Immortal<CommandTable> table(AllFamilies());
  return *table;
}

void CommandTable::Add(const RowBuilder& builder) {
  const CommandRow row = builder.Build();
  assert(!rows_.contains(row.command));
  rows_.emplace(row.command, row);
}

const CommandRow& CommandTable::FindGet(int32_t command) const {
  const auto found = rows_.find(command);
  return found != rows_.end() && found->second.get ? found->second : unknown_;
}

const CommandRow& CommandTable::FindSet(int32_t command) const {
  const auto found = rows_.find(command);
  return found != rows_.end() && found->second.set ? found->second : unknown_;
}

}  // namespace TQ_QUARVEL
