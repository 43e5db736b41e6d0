// Requests in the application's own words. Any thread may call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TQ_QUARVEL {

// The first "SessionID" member of a JSON text, from its key to the end of its value.
std::optional<std::string_view> FindSessionIdSpan(std::string_view text);

// The text with that member replaced by the session's own, and ended at a zero byte if it holds one. A text
// without such a member is left as it is.
std::string WithSessionId(std::string_view text, uint32_t sessionId);

}  // namespace TQ_QUARVEL
