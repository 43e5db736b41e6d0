// How the bytes of a caller's buffer correspond to the JSON under a command's name. The request writer and
// the reply reader of a row share one layout, so they cannot disagree. Constant once built: any thread.
#pragma once

#include <functional>
#include <string_view>

#include "config/command_row.h"
#include "exchange/field_exchanger.h"
#include "quarvel/config/event_handler.h"

namespace TQ_QUARVEL {

// The codec of one record. `record` is the library's own copy: aligned, and as large as the record.
using RecordCodec = std::function<void(CFieldExchanger json, uint8_t* record, const CommandCall& call)>;

// An array of records, which travels as a JSON array.
struct ListForm {
  size_t slots = VELTRA_MAX_CHANNELS;
  Count get = Count::kChannels;
  Count set = Count::kChannels;
  bool skipNulls = false;   // An element that the reply lacks stays zero, instead of being read as missing.
  std::string_view member;  // The array lies under this key, not directly under the command's name.
  bool option = false;      // A set of the list may carry "opt".
};

struct RecordLayout {
  enum class Shape {
    kWhole,       // One record, whatever the channel.
    kPerChannel,  // One record for one channel, the list for all.
    kList,        // The list, whatever the channel.
  };

  Shape shape = Shape::kWhole;
  size_t recordSize = 0;
  RecordCodec codec;
  ListForm list;

  bool IsList(const CommandCall& call) const;
  // The bytes that Exchange works on.
  size_t Size(const CommandCall& call) const;
  void Exchange(CFieldExchanger json, MutableByteView bytes, const CommandCall& call) const;
};

}  // namespace TQ_QUARVEL
