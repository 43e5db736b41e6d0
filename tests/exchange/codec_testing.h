// One field or record to and from its JSON text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "exchange/envelope.h"

namespace TQ_QUARVEL {

// The text without its final line feed.
template <typename Field, typename Form = DefaultForm>
std::string Written(Field&& field, Form form = {}) {
  RequestEnvelope request;
  form(request.Body()["v"], field);
  const std::string text = request.Text();
  constexpr std::string_view kHead = R"({ "v" : )";
  constexpr std::string_view kTail = " }\n";
  return text.substr(kHead.size(), text.size() - kHead.size() - kTail.size());
}

// What reading the text makes of a field that held `field`.
template <typename Field, typename Form = DefaultForm>
Field Read(std::string_view text, Field field = {}, Form form = {}) {
  const ReplyEnvelope reply(text);
  form(reply.Root(), field);
  return field;
}

inline std::string JsonArrayOf(size_t count, std::string_view element) {
  std::string text = "[";
  for (size_t i = 0; i < count; ++i) text.append(i > 0 ? "," : "").append(element);
  return text + "]";
}

}  // namespace TQ_QUARVEL
