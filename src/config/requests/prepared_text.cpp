#include "config/requests/prepared_text.h"

#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kKey = R"("SessionID")";
constexpr size_t kNone = std::string_view::npos;

// A value ends after its closing quote, or before whatever ends a member.
size_t FindValueEnd(std::string_view text, size_t from) {
  constexpr std::string_view kEndsAndQuote = ",}]\"";
  const size_t first = text.find_first_of(kEndsAndQuote, from);
  if (first == kNone || text[first] != '"') return first;
  const size_t second = text.find_first_of(kEndsAndQuote, first + 1);
  return second != kNone && text[second] == '"' ? second + 1 : second;
}

}  // namespace

std::optional<std::string_view> FindSessionIdSpan(std::string_view text) {
  for (size_t key = text.find(kKey); key != kNone; key = text.find(kKey, key + kKey.size())) {
    const size_t colon = text.find_first_not_of(" \t\n", key + kKey.size());
    if (colon == kNone || text[colon] != ':') continue;
    const size_t end = FindValueEnd(text, colon);
    if (end == kNone) break;
    return text.substr(key, end - key);
  }
  return std::nullopt;
}

std::string WithSessionId(std::string_view text, uint32_t sessionId) {
  const std::string_view json = FieldText(text);
  const auto span = FindSessionIdSpan(json);
  if (!span) return std::string(text);
  const auto position = static_cast<size_t>(span->data() - json.data());
  return std::string(json).replace(position, span->size(), FormatText(R"("SessionID":"0x%08X")", sessionId));
}

}  // namespace TQ_QUARVEL
