// The body of a set: the caller's record in the request envelope. Any thread may call the writer.
#pragma once

#include "config/record_layout.h"

namespace TQ_QUARVEL {

struct WriteOptions {
  bool option = true;     // The request carries "opt" when the channel number asks for it.
  bool bareName = false;  // The name goes without its channel suffix.
  bool envelope = true;   // False: the record is the whole body.
};

// A caller's size below the layout's gives VELTRA_ERROR_BAD_ARGUMENT.
RequestWriter RecordWriter(RecordLayout layout, WriteOptions options);

// For the gets that carry no body, not even their name.
Result<RequestBody> WriteHeaderAlone(ByteView input, const CommandCall& call);

}  // namespace TQ_QUARVEL
