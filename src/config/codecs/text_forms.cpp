#include "config/codecs/family.h"
#include "exchange/lenient_json.h"
#include "runtime/encoding.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

void ExchangeCutText(CFieldExchanger json, std::span<char> field, size_t maxBytes) {
  if (json.Reading()) return ExchangeLocalText(json, field);
  const std::string text = AnsiToUtf8(FieldText(field));
  json.SetString(CutUtf8(text, maxBytes));
}

}  // namespace

void ExchangeFittedText(CFieldExchanger json, std::span<char> field) {
  ExchangeCutText(json, field, field.size() - 1);
}

void ExchangeFilledText(CFieldExchanger json, std::span<char> field) {
  ExchangeCutText(json, field, field.size());
}

void ExchangeDeliveredText(CFieldExchanger json, std::span<char> field) {
  if (json.Writing()) return ExchangeCharArray(json, field);
  ExchangeLocalText(json, field);
}

void ExchangeListedText(CFieldExchanger json, std::span<char> field) {
  if (json.Writing()) return ExchangeCharArray(json, field);
  FillField(field, CutUtf8(AsString(json.Value()), field.size() - 1));
}

}  // namespace TQ_QUARVEL
