#include "exchange/enum_name_table.h"

namespace TQ_QUARVEL {

const EnumName* FindRowByName(EnumNameTable table, std::string_view name) {
  for (const EnumName& row : table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

const EnumName* FindRowByValue(EnumNameTable table, int32_t value) {
  for (const EnumName& row : table) {
    if (row.value == value) return &row;
  }
  return nullptr;
}

std::string_view NameOfValue(EnumNameTable table, int32_t value, std::string_view fallback) {
  const EnumName* row = FindRowByValue(table, value);
  return row ? row->name : fallback;
}

}  // namespace TQ_QUARVEL
