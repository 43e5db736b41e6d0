// The forms in which single fields travel; see exchange/codec.h. Each says what a missing member, or one of
// the wrong type, leaves in the field. Any thread may call them.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "exchange/enum_name_table.h"
#include "exchange/field_exchanger.h"
#include "quarvel/base.h"
#include "runtime/calendar.h"

namespace TQ_QUARVEL {

using TimeSection = VELTRA_TimeSection;

// A signed number. Missing: 0.
void ExchangeInt(CFieldExchanger json, int32_t& field);

// true or false. Missing: false.
void ExchangeBool(CFieldExchanger json, bool& field);

// A string, its bytes unchanged. Missing: empty. A fixed field need not be terminated when it is written;
// when read it is cut between UTF-8 characters, terminated and padded with zeros.
void ExchangeStdString(CFieldExchanger json, std::string& field);
void ExchangeCharArray(CFieldExchanger json, std::span<char> field);

// A fixed field that the application holds in the local code page and the device in UTF-8.
void ExchangeLocalText(CFieldExchanger json, std::span<char> field);

// As ExchangeStdString, but a boolean reads as "true" or "false".
void ExchangeStringValue(CFieldExchanger json, std::string& field);

// "0x0000001A". Missing, a number, or without the "0x": unchanged.
void ExchangeHexWord(CFieldExchanger json, uint32_t& field);

// The name of the first row with the field's value; read ignoring case. No such row: the last row.
void ExchangeEnum(CFieldExchanger json, int32_t& field, EnumNameTable table);

// "0x" and eight digits for every 32 bits, the lowest word first. Missing: all clear.
void ExchangeBitMask(CFieldExchanger json, std::span<uint8_t> bits);
// The same form for a field with one byte per bit. Any byte but 0 sets its bit.
void ExchangeFlagMask(CFieldExchanger json, std::span<uint8_t> flags);

// "2017-09-21 08:05:00" and "1 08:00:00-18:30:00". What the text does not supply is unchanged.
void ExchangeDateTime(CFieldExchanger json, SystemTime& field);
void ExchangeTimeSection(CFieldExchanger json, TimeSection& field);

// The same forms for fields of other widths and for enumerations. Reading keeps the low bits.

template <typename Field>
concept WordField = (std::integral<Field> || std::is_enum_v<Field>)&&sizeof(Field) <= sizeof(int32_t);

// Narrow fields are sign-extended whatever their type: the byte 200 is written as -56.
template <WordField Field>
void ExchangeInt(CFieldExchanger json, Field& field) {
  int32_t number = static_cast<std::make_signed_t<Field>>(field);
  ExchangeInt(json, number);
  if (json.Reading()) field = static_cast<Field>(number);
}

// Public records keep their flags in bytes, where the application may have left any value.
template <WordField Field>
void ExchangeBool(CFieldExchanger json, Field& field) {
  bool truth = field != 0;
  ExchangeBool(json, truth);
  if (json.Reading()) field = truth;
}

template <WordField Field>
void ExchangeHexWord(CFieldExchanger json, Field& field) {
  auto word = static_cast<uint32_t>(field);
  ExchangeHexWord(json, word);
  if (json.Reading()) field = static_cast<Field>(word);
}

template <WordField Field>
void ExchangeEnum(CFieldExchanger json, Field& field, EnumNameTable table) {
  auto value = static_cast<int32_t>(field);
  ExchangeEnum(json, value, table);
  if (json.Reading()) field = static_cast<Field>(value);
}

// The form that a field's type implies.

template <WordField Field>
void Exchange(CFieldExchanger json, Field& field) {
  ExchangeInt(json, field);
}

template <size_t N>
void Exchange(CFieldExchanger json, char (&field)[N]) {
  ExchangeCharArray(json, field);
}

inline void Exchange(CFieldExchanger json, bool& field) { ExchangeBool(json, field); }
inline void Exchange(CFieldExchanger json, std::string& field) { ExchangeStdString(json, field); }
inline void Exchange(CFieldExchanger json, SystemTime& field) { ExchangeDateTime(json, field); }
inline void Exchange(CFieldExchanger json, TimeSection& field) { ExchangeTimeSection(json, field); }

}  // namespace TQ_QUARVEL
