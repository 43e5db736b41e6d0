// Reading JSON from devices, which send numbers as text and members of any type. Unlike JsonCpp's own
// conversions these never throw on a wrong type. Any thread may call them.
#pragma once

#include <cstdint>
#include <string_view>

namespace Json {
class Value;
}

namespace TQ_QUARVEL {

// Reads up to the first zero byte. A text that breaks off gives the members completed before the break;
// one that cannot be read at all, or is nested absurdly deep, gives null.
// `*whole` becomes true for a JSON object that is read to its end.
Json::Value ReadJsonText(std::string_view text, bool* whole = nullptr);

// The texts below belong to the value and end before any zero byte that the string holds.

// A string's text; empty for every other type.
std::string_view StringOrEmpty(const Json::Value& value);
// The same, but a value of another type is reported on the standard output.
std::string_view AsCString(const Json::Value& value);
// A string's text, "true" or "false" for a boolean; empty for every other type.
std::string_view AsString(const Json::Value& value);

// The low 32 bits of a number cut toward zero, of a decimal or "0x" text, or of a boolean; otherwise 0.
uint32_t AsUInt(const Json::Value& value);
int32_t AsInt(const Json::Value& value);

// False for null, zero, false and whatever is empty. The texts "0" and "false" are true.
bool AsBool(const Json::Value& value);

}  // namespace TQ_QUARVEL
