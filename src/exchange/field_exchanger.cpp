#include "exchange/field_exchanger.h"

#include <json/value.h>

namespace TQ_QUARVEL {
namespace {

// JsonCpp throws when a value that holds something else is indexed.
Json::Value& Reshaped(Json::Value& value, Json::ValueType type) {
  if (value.type() != type) value = Json::Value(type);
  return value;
}

}  // namespace

CFieldExchanger CFieldExchanger::operator[](std::string_view name) const {
  const char* begin = name.empty() ? "" : name.data();  // JsonCpp takes a null name for an index.
  const char* end = begin + name.size();
  if (Writing()) return ForWriting(*Reshaped(*target_, Json::objectValue).demand(begin, end));
  const Json::Value* member = value_->isObject() ? value_->find(begin, end) : nullptr;
  return ForReading(member ? *member : Json::Value::nullSingleton());
}

CFieldExchanger CFieldExchanger::operator[](size_t index) const {
  const auto position = static_cast<Json::ArrayIndex>(index);
  if (Writing()) return ForWriting(Reshaped(*target_, Json::arrayValue)[position]);
  return ForReading(index < Size() ? (*value_)[position] : Json::Value::nullSingleton());
}

bool CFieldExchanger::IsPresent() const { return !value_->isNull(); }

bool CFieldExchanger::IsString() const { return value_->isString(); }

size_t CFieldExchanger::Size() const { return value_->isArray() ? value_->size() : 0; }

void CFieldExchanger::SetInt(int32_t number) const { *target_ = number; }

void CFieldExchanger::SetBool(bool truth) const { *target_ = truth; }

void CFieldExchanger::SetString(std::string_view text) const {
  *target_ = text.empty() ? Json::Value("") : Json::Value(text.data(), text.data() + text.size());
}

}  // namespace TQ_QUARVEL
