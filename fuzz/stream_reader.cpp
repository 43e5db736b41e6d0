// A media stream through the stream reader. However it is chopped, the same frames come out.
//
//   <any verb>|<one piece of the stream>
#include "media/player/stream_reader.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/script.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

// Far below the reader's own limits, near which the chopping may decide what is dropped.
constexpr size_t kLongestStream = size_t{1} << 20;

auto Describe(const StreamFrame& frame) {
  const StreamFrameInfo& info = frame.info;
  return std::tuple(std::string(AsText({info.data, info.length})), info.packetType, frame.decodable,
                    info.number, info.width, info.height, info.rate, info.year, info.millisecond);
}

auto Read(const std::vector<Bytes>& pieces) {
  std::vector<decltype(Describe({}))> frames;
  std::optional<StreamReader> reader = StreamReader::Open();
  if (!reader) std::abort();
  const auto drain = [&] {
    while (const auto frame = reader->NextFrame()) frames.push_back(Describe(*frame));
  };
  for (const Bytes& piece : pieces) {
    reader->Feed(piece);
    drain();
  }
  reader->Finish();
  drain();
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<Bytes> pieces;
  Bytes whole;
  for (Script script(data, size); !script.AtEnd() && whole.size() < kLongestStream;) {
    const Bytes& piece = pieces.emplace_back(script.Next().Payload());
    whole.insert(whole.end(), piece.begin(), piece.end());
  }
  Require(Read(pieces) == Read({whole}), "the frames do not depend on the chopping");
  return 0;
}
