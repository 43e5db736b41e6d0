#include "config/record_layout.h"

namespace TQ_QUARVEL {

bool RecordLayout::IsList(const CommandCall& call) const {
  return shape == Shape::kList || (shape == Shape::kPerChannel && call.channel == kAllChannels);
}

size_t RecordLayout::Size(const CommandCall& call) const {
  return IsList(call) ? list.slots * recordSize : recordSize;
}

void RecordLayout::Exchange(CFieldExchanger json, MutableByteView bytes, const CommandCall& call) const {
  if (!IsList(call)) return codec(json, bytes.data(), call);

  const size_t count = call.Elements(json.Reading() ? list.get : list.set, list.slots);
  if (count == 0) return;

  const CFieldExchanger array = list.member.empty() ? json : json[list.member];
  for (size_t i = 0; i < count; ++i) {
    if (list.skipNulls && json.Reading() && !array[i].IsPresent()) continue;
    codec(array[i], &bytes[i * recordSize], call);
  }
}

}  // namespace TQ_QUARVEL
