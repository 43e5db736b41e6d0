#include "support/json_filler.h"

#include "exchange/field_exchanger.h"
#include "exchange/lenient_json.h"

// The linker sends the library's calls of three functions here.
#define EXCHANGER(prefix, name) asm("__" #prefix "__ZNK10TQ_QUARVEL15CFieldExchanger" #name)

namespace TQ_QUARVEL::fuzz {
namespace {

constexpr Json::ArrayIndex kMostValues = 20'000;
constexpr uint32_t kLongestArray = 600;

thread_local JsonFiller* current = nullptr;

// The value of a reply at that place, given the type that is looked for; null when it is to stay as it is.
Json::Value* Fillable(const CFieldExchanger* place, Json::ValueType type) {
  auto& value = const_cast<Json::Value&>(place->Value());
  if (!JsonFiller::Current() || place->Writing() || &value == &Json::Value::nullSingleton()) return nullptr;
  if (!value.isArray() && !value.isObject()) value = Json::Value(type);
  return value.type() == type ? &value : nullptr;
}

void Fill(Json::Value& place) {
  if (place.isNull()) place = current->Next();
}

}  // namespace

JsonFiller::JsonFiller(ByteView values) : values_(ReadJsonText(AsText(values))) {
  current = values_.isArray() && !values_.empty() ? this : nullptr;
}

JsonFiller::~JsonFiller() { current = nullptr; }

JsonFiller* JsonFiller::Current() { return current && current->used_ < kMostValues ? current : nullptr; }

const Json::Value& JsonFiller::Next() { return values_[used_++ % values_.size()]; }

CFieldExchanger RealMember(const CFieldExchanger*, std::string_view)
    EXCHANGER(real, ixESt17basic_string_viewIcSt11char_traitsIcEE);
CFieldExchanger Member(const CFieldExchanger*, std::string_view)
    EXCHANGER(wrap, ixESt17basic_string_viewIcSt11char_traitsIcEE);
CFieldExchanger RealElement(const CFieldExchanger*, size_t) EXCHANGER(real, ixEm);
CFieldExchanger Element(const CFieldExchanger*, size_t) EXCHANGER(wrap, ixEm);
size_t RealSize(const CFieldExchanger*) EXCHANGER(real, 4SizeEv);
size_t Size(const CFieldExchanger*) EXCHANGER(wrap, 4SizeEv);

CFieldExchanger Member(const CFieldExchanger* place, std::string_view name) {
  if (Json::Value* object = Fillable(place, Json::objectValue)) Fill((*object)[std::string(name)]);
  return RealMember(place, name);
}

CFieldExchanger Element(const CFieldExchanger* place, size_t index) {
  Json::Value* array = index < kLongestArray ? Fillable(place, Json::arrayValue) : nullptr;
  if (array) Fill((*array)[static_cast<Json::ArrayIndex>(index)]);
  return RealElement(place, index);
}

size_t Size(const CFieldExchanger* place) {
  if (Json::Value* array = Fillable(place, Json::arrayValue); array && array->empty()) {
    if (const uint32_t size = AsUInt(current->Next()) % kLongestArray) Fill((*array)[size - 1]);
  }
  return RealSize(place);
}

}  // namespace TQ_QUARVEL::fuzz
