// Constant tables that pair the protocol's names with numbers. Any thread may search them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace TQ_QUARVEL {

struct EnumName {
  template <typename IntegerOrEnum>
  constexpr EnumName(std::string_view rowName, IntegerOrEnum rowValue)
      : name(rowName), value(static_cast<int32_t>(rowValue)) {}

  std::string_view name;
  int32_t value;
};

// Row order matters: the first match wins, and ExchangeEnum falls back to the last row. Never empty.
using EnumNameTable = std::span<const EnumName>;

// These give null when no row matches. Names are compared byte for byte.
const EnumName* FindRowByName(EnumNameTable table, std::string_view name);
const EnumName* FindRowByValue(EnumNameTable table, int32_t value);

std::string_view NameOfValue(EnumNameTable table, int32_t value, std::string_view fallback = {});

}  // namespace TQ_QUARVEL
