// The text form of request bodies. Its blanks and its member order are part of the protocol, and none of
// JsonCpp's writers produces it. Any thread may call these.
#pragma once

#include <string>
#include <string_view>

namespace Json {
class Value;
}

namespace TQ_QUARVEL {

// One line and a line feed, members in the byte order of their names: { "A" : [ 1, 2 ], "B" : "text" }
std::string WriteJsonText(const Json::Value& value);

// The text as a JSON string, for the few bodies that are put together by hand. Only quotes, backslashes and
// control characters are escaped.
std::string QuoteJsonString(std::string_view text);

}  // namespace TQ_QUARVEL
