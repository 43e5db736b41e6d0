// The forms in which arrays and lists travel; see exchange/codec.h. Element i of the field is element i of a
// JSON array, and a sequence of which nothing is written stays null. Any thread may call them.
//
// Elements go through their own Exchange, or through the `form` given: any callable (json, element&).
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "exchange/value_forms.h"

namespace TQ_QUARVEL {

// No reply makes a growable list longer than this: two bytes of text can stand for a large record.
inline constexpr size_t kMaxListLength = 16384;

struct DefaultForm {
  template <typename Element>
  void operator()(CFieldExchanger json, Element& element) const {
    Exchange(json, element);
  }
};

// In a call through a function pointer g++ 12 lets an array decay before it looks for a conversion to a span.
template <typename Form, typename Element>
void ApplyForm(Form& form, CFieldExchanger json, Element& element) {
  if constexpr (std::is_pointer_v<Form> && std::is_same_v<std::remove_extent_t<Element>, char>) {
    form(json, std::span<char>(element));
  } else {
    form(json, element);
  }
}

// A count from a device or a caller, limited to 0..capacity.
template <std::integral Count>
constexpr size_t BoundedCount(Count count, size_t capacity) {
  if (count <= 0) return 0;
  return static_cast<size_t>(count) < capacity ? static_cast<size_t>(count) : capacity;
}

// The first `count` elements of an array or vector, or as many as it has.
template <typename Elements, std::integral Count>
auto FirstElements(Elements& elements, Count count) {
  return std::span(std::data(elements), BoundedCount(count, std::size(elements)));
}

// A count that travels as a member of its own, limited to 0..capacity in both directions.
inline void ExchangeCount(CFieldExchanger json, int32_t& count, size_t capacity) {
  if (json.Writing()) return json.SetInt(static_cast<int32_t>(BoundedCount(count, capacity)));
  ExchangeInt(json, count);
  count = static_cast<int32_t>(BoundedCount(count, capacity));
}

// Every element of an array or span; those that the JSON lacks are read as missing members.
template <typename Elements, typename Form = DefaultForm>
void ExchangeFixedArray(CFieldExchanger json, Elements&& elements, Form form = {}) {
  for (size_t i = 0; i < std::size(elements); ++i) ApplyForm(form, json[i], elements[i]);
}

// A field that keeps its value when the JSON lacks it or holds null.
template <typename Field, typename Form = DefaultForm>
void ExchangeIfPresent(CFieldExchanger json, Field& field, Form form = {}) {
  if (json.Writing() || json.IsPresent()) ApplyForm(form, json, field);
}

// As ExchangeFixedArray, but elements that the JSON lacks or holds as null are left untouched.
template <typename Elements, typename Form = DefaultForm>
void ExchangePresentElements(CFieldExchanger json, Elements&& elements, Form form = {}) {
  for (size_t i = 0; i < std::size(elements); ++i) ExchangeIfPresent(json[i], elements[i], form);
}

// The elements of a list whose count comes from the caller; reading gives an empty list that many first.
template <typename Element>
std::span<Element> CountedElements(CFieldExchanger json, std::vector<Element>& list, int32_t count) {
  if (json.Reading() && list.empty()) list.resize(BoundedCount(count, kMaxListLength));
  return FirstElements(list, count);
}

template <typename Element, typename Form = DefaultForm>
void ExchangeCountedSequence(CFieldExchanger json, std::vector<Element>& list, int32_t count,
                             Form form = {}) {
  ExchangeFixedArray(json, CountedElements(json, list, count), form);
}

template <typename Element, typename Form = DefaultForm>
void ExchangeCountedPresentElements(CFieldExchanger json, std::vector<Element>& list, int32_t count,
                                    Form form = {}) {
  ExchangePresentElements(json, CountedElements(json, list, count), form);
}

// A list as long as the JSON array. Reading replaces what it held.
template <typename Element, typename Form = DefaultForm>
void ExchangeAppendedList(CFieldExchanger json, std::vector<Element>& list, Form form = {}) {
  if (json.Reading()) list = std::vector<Element>(BoundedCount(json.Size(), kMaxListLength));
  ExchangeFixedArray(json, list, form);
}

// The same for a fixed array with a count beside it. Reading leaves the elements beyond the count untouched.
template <typename Element, size_t N, std::integral Count, typename Form = DefaultForm>
void ExchangeBoundedList(CFieldExchanger json, Element (&elements)[N], Count& count, Form form = {}) {
  if (json.Reading()) count = static_cast<Count>(BoundedCount(json.Size(), N));
  ExchangeFixedArray(json, FirstElements(elements, count), form);
}

inline void ExchangeStringList(CFieldExchanger json, std::vector<std::string>& list) {
  ExchangeAppendedList(json, list, ExchangeStringValue);
}

// The form that a field's type implies.

template <typename Element, size_t N>
void Exchange(CFieldExchanger json, Element (&elements)[N]) {
  ExchangeFixedArray(json, elements);
}

template <typename Element>
void Exchange(CFieldExchanger json, std::span<Element> elements) {
  ExchangeFixedArray(json, elements);
}

template <typename Element>
void Exchange(CFieldExchanger json, std::vector<Element>& list) {
  ExchangeAppendedList(json, list);
}

template <typename Element>
void Exchange(CFieldExchanger json, std::vector<Element>& list, int32_t count) {
  ExchangeCountedSequence(json, list, count);
}

inline void Exchange(CFieldExchanger json, std::vector<std::string>& list) { ExchangeStringList(json, list); }

// Fixed arrays, of any rank, of the forms that a type does not imply.

template <typename Element, size_t N>
void ExchangeBool(CFieldExchanger json, Element (&elements)[N]) {
  for (size_t i = 0; i < N; ++i) ExchangeBool(json[i], elements[i]);
}

template <typename Element, size_t N>
void ExchangeHexWord(CFieldExchanger json, Element (&elements)[N]) {
  for (size_t i = 0; i < N; ++i) ExchangeHexWord(json[i], elements[i]);
}

template <typename Element, size_t N>
void ExchangeEnum(CFieldExchanger json, Element (&elements)[N], EnumNameTable table) {
  for (size_t i = 0; i < N; ++i) ExchangeEnum(json[i], elements[i], table);
}

// Flags that travel as the booleans of one object: each row names the flag at the index that is its value.
template <typename Flag, size_t N>
void ExchangeNamedFlags(CFieldExchanger json, Flag (&flags)[N], EnumNameTable names) {
  for (const EnumName& row : names) {
    if (static_cast<size_t>(row.value) < N) ExchangeBool(json[row.name], flags[row.value]);
  }
}

}  // namespace TQ_QUARVEL
