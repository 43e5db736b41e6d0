// Whole message bodies: the envelopes around a record, and TExchangeAL, which joins them to the record's
// codec. A request belongs to one thread; any number may read one reply.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/codec.h"

namespace TQ_QUARVEL {

// The JSON of a request in the making.
class RequestEnvelope {
 public:
  // No envelope: the body is the root.
  RequestEnvelope();
  // { "Name" : name, name : body, "SessionID" : "0x2a" }, and "opt" when the option is not 0.
  RequestEnvelope(uint32_t sessionId, std::string_view name, uint32_t option = 0);
  ~RequestEnvelope();

  CFieldExchanger Body() { return body_; }
  std::string Text() const;

 private:
  std::unique_ptr<Json::Value> root_;
  CFieldExchanger body_;
};

// A body from a device, parsed once. One that is not a JSON object has no members. The texts and exchangers
// that it hands out are valid while it lives.
class ReplyEnvelope {
 public:
  explicit ReplyEnvelope(std::string_view text);
  ReplyEnvelope(ReplyEnvelope&&) noexcept;
  ~ReplyEnvelope();

  // Whether the body is a JSON object that does not break off.
  bool IsWhole() const { return whole_; }

  // The device's result code; none when the body is unreadable or lacks it.
  std::optional<int32_t> Ret() const;
  // None unless it is a text that begins with "0x" and a digit.
  std::optional<uint32_t> SessionId() const;

  CFieldExchanger Root() const { return CFieldExchanger::ForReading(*root_); }
  CFieldExchanger operator[](std::string_view name) const { return Root()[name]; }

 private:
  bool whole_ = false;
  std::unique_ptr<const Json::Value> root_;
};

// Builds and parses the bodies that carry a T, for every T with a codec.
template <typename T>
class TExchangeAL {
 public:
  static std::string Build(uint32_t sessionId, const T& record, std::string_view name, uint32_t option = 0) {
    return Write(RequestEnvelope(sessionId, name, option), record);
  }

  // For a codec that takes an element count.
  static std::string BuildCounted(uint32_t sessionId, const T& record, std::string_view name, int32_t count) {
    return Write(RequestEnvelope(sessionId, name), record, count);
  }

  // The record alone, without an envelope.
  static std::string Build(const T& record) { return Write(RequestEnvelope(), record); }

  // False, and the record untouched, when the reply has nothing under that name.
  static bool Parse(const ReplyEnvelope& reply, std::string_view name, T& record) {
    return Read(reply[name], record);
  }

  static bool Parse(const ReplyEnvelope& reply, std::string_view name, T& record, int32_t count) {
    return Read(reply[name], record, count);
  }

  // A record that is the body itself; what the body lacks reads as missing.
  static T Parse(const ReplyEnvelope& reply) {
    T record{};
    Exchange(reply.Root(), record);
    return record;
  }

 private:
  template <typename... Count>
  static std::string Write(RequestEnvelope request, const T& record, Count... count) {
    Exchange(request.Body(), const_cast<T&>(record), count...);  // A codec that writes only reads its record.
    return request.Text();
  }

  template <typename... Count>
  static bool Read(CFieldExchanger json, T& record, Count... count) {
    if (!json.IsPresent()) return false;
    Exchange(json, record, count...);
    return true;
  }
};

// All there is to a request without a record. Here the session id travels as a hex word, "0x0000002A".
struct RequestHeader {
  uint32_t sessionId = 0;
  std::string name;
};
void Exchange(CFieldExchanger json, RequestHeader& record);

std::string WriteRequestJson(const RequestHeader& header);

// The reply to most operations. A missing "Ret" reads as 0 here; ReplyEnvelope::Ret tells the two apart.
struct DefaultResponse {
  uint32_t sessionId = 0;
  int32_t ret = 0;
  std::string name;
};
void Exchange(CFieldExchanger json, DefaultResponse& record);

}  // namespace TQ_QUARVEL
