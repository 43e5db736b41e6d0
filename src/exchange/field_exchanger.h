// A place in a JSON value, and the direction in which a record is exchanged with it. It is two pointers:
// pass it by value, and keep the JSON value alive meanwhile. Codecs are written with exchange/codec.h.
//
// Reading never changes the value and never fails: whatever is absent, or lies below a value of the wrong
// shape, reads as null. Any number of threads may read one value; one that is written belongs to one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Json {
class Value;
}

namespace TQ_QUARVEL {

enum class ExchangeMode : uint32_t { kWrite = 0, kRead = 1 };

class CFieldExchanger {
 public:
  static CFieldExchanger ForReading(const Json::Value& source) { return {&source, nullptr}; }
  static CFieldExchanger ForWriting(Json::Value& target) { return {&target, &target}; }

  ExchangeMode GetMode() const { return target_ ? ExchangeMode::kWrite : ExchangeMode::kRead; }
  bool Reading() const { return GetMode() == ExchangeMode::kRead; }
  bool Writing() const { return GetMode() == ExchangeMode::kWrite; }

  // A member or an element. Writing creates it, as null: look at a place only if it is to be sent.
  CFieldExchanger operator[](std::string_view name) const;
  CFieldExchanger operator[](size_t index) const;

  // Neither absent nor null.
  bool IsPresent() const;
  bool IsString() const;
  // The number of elements; 0 for anything but an array.
  size_t Size() const;

  // For the conversions of exchange/lenient_json.h.
  const Json::Value& Value() const { return *value_; }

  // Only while writing.
  void SetInt(int32_t number) const;
  void SetBool(bool truth) const;
  void SetString(std::string_view text) const;

 private:
  CFieldExchanger(const Json::Value* value, Json::Value* target) : value_(value), target_(target) {}

  const Json::Value* value_;
  Json::Value* target_;  // The same value while writing, null while reading.
};

}  // namespace TQ_QUARVEL
