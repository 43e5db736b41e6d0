#include "exchange/value_forms.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "exchange/lenient_json.h"
#include "exchange/text_scanner.h"
#include "runtime/encoding.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kHexPrefix = "0x";
constexpr size_t kWordDigits = 8;
constexpr size_t kTimeTextSize = 32;  // With its terminator; fields out of range are cut there.

void AppendHexWord(std::string& text, uint32_t word) {
  constexpr int kDigitBits = 4;
  for (size_t digit = kWordDigits; digit-- > 0;)
    text += "0123456789ABCDEF"[(word >> digit * kDigitBits) & 0xF];
}

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
  const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

void WriteBitMask(CFieldExchanger json, std::span<const uint8_t> bits) {
  std::string text(kHexPrefix);
  for (size_t first = 0; first < bits.size(); first += sizeof(uint32_t)) {
    uint32_t word = 0;
    for (size_t i = 0; i < sizeof word && first + i < bits.size(); ++i) {
      word |= uint32_t{bits[first + i]} << (i * CHAR_BIT);
    }
    AppendHexWord(text, word);
  }
  json.SetString(text);
}

void ReadBitMask(std::string_view text, std::span<uint8_t> bits) {
  const auto skip = [&text](size_t count) { text.remove_prefix(std::min(count, text.size())); };
  skip(kHexPrefix.size());
  for (size_t first = 0; first < bits.size(); first += sizeof(uint32_t)) {
    const uint32_t word = TextScanner(text).Hexadecimal(kWordDigits).value_or(0);
    skip(kWordDigits);
    for (size_t i = 0; i < sizeof word && first + i < bits.size(); ++i) {
      bits[first + i] = static_cast<uint8_t>(word >> (i * CHAR_BIT));
    }
  }
}

// One number of a time text. A blank needs no separator: numbers skip the blanks before them.
struct TimePiece {
  std::string_view separator;
  int32_t& field;
  size_t width = 2;
};

void ScanTime(CFieldExchanger json, std::initializer_list<TimePiece> pieces) {
  TextScanner scanner(StringOrEmpty(json.Value()));
  for (const TimePiece& piece : pieces) {
    if (!scanner.Literal(piece.separator)) return;
    const auto number = scanner.Decimal(piece.width);
    if (!number) return;
    piece.field = *number;
  }
}

template <typename... Numbers>
void PrintTime(CFieldExchanger json, const char* format, Numbers... numbers) {
  char text[kTimeTextSize];
  if (std::snprintf(text, sizeof text, format, numbers...) >= 0) json.SetString(text);
}

}  // namespace

void ExchangeInt(CFieldExchanger json, int32_t& field) {
  if (json.Writing()) return json.SetInt(field);
  field = AsInt(json.Value());
}

void ExchangeBool(CFieldExchanger json, bool& field) {
  if (json.Writing()) return json.SetBool(field);
  field = AsBool(json.Value());
}

void ExchangeStdString(CFieldExchanger json, std::string& field) {
  if (json.Writing()) return json.SetString(field);
  field = StringOrEmpty(json.Value());
}

void ExchangeCharArray(CFieldExchanger json, std::span<char> field) {
  if (json.Writing()) return json.SetString(FieldText(field));
  if (!field.empty()) FillField(field, CutUtf8(StringOrEmpty(json.Value()), field.size() - 1));
}

void ExchangeLocalText(CFieldExchanger json, std::span<char> field) {
  if (json.Writing()) return json.SetString(AnsiToUtf8(FieldText(field)));
  Utf8ToAnsi(StringOrEmpty(json.Value()), field);
}

void ExchangeStringValue(CFieldExchanger json, std::string& field) {
  if (json.Writing()) return json.SetString(field);
  field = AsString(json.Value());
}

void ExchangeHexWord(CFieldExchanger json, uint32_t& field) {
  if (json.Writing()) {
    std::string text(kHexPrefix);
    AppendHexWord(text, field);
    return json.SetString(text);
  }
  TextScanner scanner(StringOrEmpty(json.Value()));
  if (scanner.Literal(kHexPrefix)) field = scanner.Hexadecimal(kWordDigits).value_or(field);
}

void ExchangeEnum(CFieldExchanger json, int32_t& field, EnumNameTable table) {
  if (json.Writing()) return json.SetString(NameOfValue(table, field, table.back().name));
  const std::string_view name = StringOrEmpty(json.Value());
  const auto row = std::find_if(table.begin(), table.end(), [name](const EnumName& candidate) {
    return EqualIgnoringCase(candidate.name, name);
  });
  field = row != table.end() ? row->value : table.back().value;
}

void ExchangeBitMask(CFieldExchanger json, std::span<uint8_t> bits) {
  if (json.Writing()) return WriteBitMask(json, bits);
  ReadBitMask(StringOrEmpty(json.Value()), bits);
}

void ExchangeFlagMask(CFieldExchanger json, std::span<uint8_t> flags) {
  std::vector<uint8_t> bits((flags.size() + CHAR_BIT - 1) / CHAR_BIT);
  if (json.Writing()) {
    for (size_t i = 0; i < flags.size(); ++i) bits[i / CHAR_BIT] |= (flags[i] != 0 ? 1 : 0) << (i % CHAR_BIT);
    return WriteBitMask(json, bits);
  }
  ReadBitMask(StringOrEmpty(json.Value()), bits);
  for (size_t i = 0; i < flags.size(); ++i) flags[i] = (bits[i / CHAR_BIT] >> (i % CHAR_BIT)) & 1;
}

void ExchangeDateTime(CFieldExchanger json, SystemTime& field) {
  if (json.Writing()) {
    return PrintTime(json, "%04d-%02d-%02d %02d:%02d:%02d", field.year, field.month, field.day, field.hour,
                     field.minute, field.second);
  }
  constexpr size_t kYearDigits = 4;
  ScanTime(json, {{"", field.year, kYearDigits},
                  {"-", field.month},
                  {"-", field.day},
                  {"", field.hour},
                  {":", field.minute},
                  {":", field.second}});
}

void ExchangeTimeSection(CFieldExchanger json, TimeSection& field) {
  if (json.Writing()) {
    return PrintTime(json, "%d %02d:%02d:%02d-%02d:%02d:%02d", field.enable, field.startHour,
                     field.startMinute, field.startSecond, field.endHour, field.endMinute, field.endSecond);
  }
  ScanTime(json, {{"", field.enable, TextScanner::kAnyWidth},
                  {"", field.startHour},
                  {":", field.startMinute},
                  {":", field.startSecond},
                  {"-", field.endHour},
                  {":", field.endMinute},
                  {":", field.endSecond}});
}

}  // namespace TQ_QUARVEL
