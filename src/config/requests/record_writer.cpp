#include "config/requests/record_writer.h"

#include "exchange/envelope.h"
#include "quarvel/errors.h"

namespace TQ_QUARVEL {
namespace {

RequestEnvelope Envelope(const RecordLayout& layout, const WriteOptions& options, const CommandCall& call) {
  if (!options.envelope) return RequestEnvelope();
  const bool option = layout.IsList(call) ? layout.list.option : options.option;
  return RequestEnvelope(call.device.sessionId, options.bareName ? call.baseName : call.name,
                         option ? call.option : 0);
}

}  // namespace

RequestWriter RecordWriter(RecordLayout layout, WriteOptions options) {
  return
      [layout = std::move(layout), options](ByteView input, const CommandCall& call) -> Result<RequestBody> {
        const size_t size = layout.Size(call);
        if (input.size() < size) return Failure{VELTRA_ERROR_BAD_ARGUMENT};

        Bytes record(input.data(), input.data() + size);
        RequestEnvelope request = Envelope(layout, options, call);
        layout.Exchange(request.Body(), record, call);
        return RequestBody{request.Text()};
      };
}

Result<RequestBody> WriteHeaderAlone(ByteView, const CommandCall&) { return RequestBody{.relayable = false}; }

}  // namespace TQ_QUARVEL
