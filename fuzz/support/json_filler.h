// Chance alone hardly finds a key that lies three levels down in one of hundreds of records. While a filler
// lives, whatever a codec on its thread looks for in a reply and does not find is there after all: members
// and elements take the filler's values in turn, and so do the lengths of arrays.
#pragma once

#include <json/value.h>

#include "runtime/bytes.h"

namespace TQ_QUARVEL::fuzz {

class JsonFiller {
 public:
  // A JSON array. A null in it leaves its place empty.
  explicit JsonFiller(ByteView values);
  JsonFiller(const JsonFiller&) = delete;
  JsonFiller& operator=(const JsonFiller&) = delete;
  ~JsonFiller();

  // Null when this thread has none, or it has filled enough for one input.
  static JsonFiller* Current();

  const Json::Value& Next();

 private:
  const Json::Value values_;
  Json::ArrayIndex used_ = 0;
};

}  // namespace TQ_QUARVEL::fuzz
