// The answer to a get: the record in a reply envelope, and what its "Ret" means. Any thread may call.
#pragma once

#include <optional>

#include "config/record_layout.h"

namespace TQ_QUARVEL {

enum class RetPolicy {
  kDecides,        // Whenever there is a "Ret", it is the outcome.
  kRecordDecides,  // A reply that brings its record is a success, whatever its "Ret".
};

// The outcome of a reply, as CommandAnswer::ret. With neither a result nor a record it is unreadable.
int32_t ReplyOutcome(std::optional<int32_t> ret, bool recordPresent, RetPolicy policy);

struct ReadOptions {
  RetPolicy policy = RetPolicy::kDecides;
  std::string_view replyName;    // Where the record is not answered under the request's name.
  bool channelFromList = false;  // One channel may be answered with the list of all, under the bare name.
  bool onlyOnSuccess = false;    // A refusal leaves the record zero even if it brings one.
  std::optional<size_t> returnedSize;  // Of one record, where that is less than its struct.
  bool returnsBufferSize = false;      // A success reports the caller's own size.
  void (*afterRead)(CommandAnswer&, const CommandCall&) = nullptr;
};

ReplyReader RecordReader(RecordLayout layout, ReadOptions options);

// The body as it came, always as a success.
void ReadRawBody(ByteView body, const CommandCall& call, CommandAnswer& answer);
// The same, unless the body is JSON with a "Ret" that refuses.
void ReadRawBodyOrRefusal(ByteView body, const CommandCall& call, CommandAnswer& answer);

// For a get that is answered with one reply for each item and then an empty one. The caller's buffer is a
// 32-bit count and `slots` items; one item more fails the get.
ReplyReader SeriesReader(RecordLayout item, std::string_view replyName, size_t slots);

}  // namespace TQ_QUARVEL
