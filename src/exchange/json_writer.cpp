#include "exchange/json_writer.h"

#include <json/value.h>

#include <charconv>
#include <cstdio>
#include <iterator>

namespace TQ_QUARVEL {
namespace {

void AppendEscaped(std::string& out, char character) {
  switch (character) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  const auto byte = static_cast<unsigned char>(character);
  if (byte >= ' ') {
    out += character;
    return;
  }
  char escape[sizeof "\\u0000"];
  std::snprintf(escape, sizeof escape, "\\u%04x", byte);
  out += escape;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char character : text) AppendEscaped(out, character);
  out += '"';
}

void AppendString(std::string& out, const Json::Value& value) {
  const char* begin = nullptr;
  const char* end = nullptr;
  value.getString(&begin, &end);
  AppendQuoted(out, {begin, end});
}

// Not printf: the host's locale may write a decimal comma.
void AppendReal(std::string& out, double real) {
  constexpr int kDigits = 16;
  char text[sizeof "-1.234567890123456e-308"];
  out.append(text, std::to_chars(text, std::end(text), real, std::chars_format::general, kDigits).ptr);
}

void AppendValue(std::string& out, const Json::Value& value);

void AppendArray(std::string& out, const Json::Value& array) {
  out += "[ ";
  // By index, because iteration skips the elements that were never set.
  for (Json::ArrayIndex i = 0, size = array.size(); i < size; ++i) {
    if (i > 0) out += ", ";
    AppendValue(out, array[i]);
  }
  out += " ]";
}

void AppendObject(std::string& out, const Json::Value& object) {
  out += "{ ";
  const auto first = object.begin();
  for (auto member = first, last = object.end(); member != last; ++member) {
    if (member != first) out += ", ";
    const char* nameEnd = nullptr;
    const char* name = member.memberName(&nameEnd);
    AppendQuoted(out, {name, nameEnd});
    out += " : ";
    AppendValue(out, *member);
  }
  out += " }";
}

void AppendValue(std::string& out, const Json::Value& value) {
  switch (value.type()) {
    case Json::nullValue: out += "null"; break;
    case Json::intValue: out += std::to_string(value.asLargestInt()); break;
    case Json::uintValue: out += std::to_string(value.asLargestUInt()); break;
    case Json::realValue: AppendReal(out, value.asDouble()); break;
    case Json::booleanValue: out += value.asBool() ? "true" : "false"; break;
    case Json::stringValue: AppendString(out, value); break;
    case Json::arrayValue: AppendArray(out, value); break;
    case Json::objectValue: AppendObject(out, value); break;
  }
}

}  // namespace

std::string WriteJsonText(const Json::Value& value) {
  std::string text;
  AppendValue(text, value);
  text += '\n';
  return text;
}

std::string QuoteJsonString(std::string_view text) {
  std::string quoted;
  AppendQuoted(quoted, text);
  return quoted;
}

}  // namespace TQ_QUARVEL
