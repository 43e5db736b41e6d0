#include "exchange/lenient_json.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>

#include "exchange/text_scanner.h"

namespace TQ_QUARVEL {
namespace {

std::string_view BeforeZeroByte(std::string_view text) { return text.substr(0, text.find('\0')); }

uint32_t TextToWord(std::string_view text) {
  TextScanner scanner(text);
  if (scanner.Literal("0x") || scanner.Literal("0X")) return scanner.Hexadecimal().value_or(0);
  return scanner.Decimal().value_or(0);
}

uint32_t RealToWord(double real) {
  constexpr double kInt64Limit = 0x1p63;
  return std::abs(real) < kInt64Limit ? static_cast<uint32_t>(static_cast<int64_t>(real)) : 0;
}

}  // namespace

Json::Value ReadJsonText(std::string_view text, bool* whole) {
  text = BeforeZeroByte(text);
  Json::Value root;
  try {
    const bool parsed =
        Json::Reader().parse(text.data(), text.data() + text.size(), root, /*collectComments=*/false);
    if (whole) *whole = parsed && root.isObject();
  } catch (const Json::Exception&) {
    return {};  // The reader throws at its nesting limit.
  }
  return root;
}

std::string_view StringOrEmpty(const Json::Value& value) {
  const char* begin = nullptr;
  const char* end = nullptr;
  return value.getString(&begin, &end) ? BeforeZeroByte({begin, end}) : std::string_view();
}

std::string_view AsCString(const Json::Value& value) {
  if (!value.isString()) std::printf("Value::asCString:%s failed!\n", value.toStyledString().c_str());
  return StringOrEmpty(value);
}

std::string_view AsString(const Json::Value& value) {
  if (value.isBool()) return value.asBool() ? "true" : "false";
  return StringOrEmpty(value);
}

uint32_t AsUInt(const Json::Value& value) {
  switch (value.type()) {
    case Json::intValue: return static_cast<uint32_t>(value.asLargestInt());
    case Json::uintValue: return static_cast<uint32_t>(value.asLargestUInt());
    case Json::realValue: return RealToWord(value.asDouble());
    case Json::stringValue: return TextToWord(StringOrEmpty(value));
    case Json::booleanValue: return value.asBool() ? 1 : 0;
    default: return 0;
  }
}

int32_t AsInt(const Json::Value& value) { return static_cast<int32_t>(AsUInt(value)); }

bool AsBool(const Json::Value& value) {
  if (value.isBool()) return value.asBool();
  if (value.isNumeric()) return value.asDouble() != 0;
  if (value.isString()) return !StringOrEmpty(value).empty();
  return !value.empty();
}

}  // namespace TQ_QUARVEL
