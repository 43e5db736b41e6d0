#include "exchange/envelope.h"

#include <json/value.h>

#include <cstdio>

#include "exchange/json_writer.h"
#include "exchange/lenient_json.h"
#include "exchange/text_scanner.h"

namespace TQ_QUARVEL {

RequestEnvelope::RequestEnvelope()
    : root_(std::make_unique<Json::Value>(Json::objectValue)), body_(CFieldExchanger::ForWriting(*root_)) {}

RequestEnvelope::RequestEnvelope(uint32_t sessionId, std::string_view name, uint32_t option)
    : RequestEnvelope() {
  char sessionText[sizeof "0xffffffff"];
  std::snprintf(sessionText, sizeof sessionText, "0x%x", sessionId);

  const CFieldExchanger root = body_;
  root["SessionID"].SetString(sessionText);
  root["Name"].SetString(name);
  if (option != 0) root["opt"].SetInt(static_cast<int32_t>(option));
  body_ = root[name];
}

RequestEnvelope::~RequestEnvelope() = default;

std::string RequestEnvelope::Text() const { return WriteJsonText(*root_); }

ReplyEnvelope::ReplyEnvelope(std::string_view text)
    : root_(std::make_unique<Json::Value>(ReadJsonText(text, &whole_))) {}

ReplyEnvelope::ReplyEnvelope(ReplyEnvelope&&) noexcept = default;

ReplyEnvelope::~ReplyEnvelope() = default;

std::optional<int32_t> ReplyEnvelope::Ret() const {
  const Json::Value& ret = Root()["Ret"].Value();
  if (ret.isNull() || ret.isArray() || ret.isObject()) return std::nullopt;
  return AsInt(ret);
}

std::optional<uint32_t> ReplyEnvelope::SessionId() const {
  TextScanner scanner(AsCString(Root()["SessionID"].Value()));
  return scanner.Literal("0x") ? scanner.Hexadecimal() : std::nullopt;
}

void Exchange(CFieldExchanger json, RequestHeader& record) {
  ExchangeHexWord(json["SessionID"], record.sessionId);
  Exchange(json["Name"], record.name);
}

std::string WriteRequestJson(const RequestHeader& header) {
  return TExchangeAL<RequestHeader>::Build(header);
}

void Exchange(CFieldExchanger json, DefaultResponse& record) {
  ExchangeHexWord(json["SessionID"], record.sessionId);
  Exchange(json["Name"], record.name);
  Exchange(json["Ret"], record.ret);
}

}  // namespace TQ_QUARVEL
