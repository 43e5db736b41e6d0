// A stream of packets, chopped at will. Up to the first noise, exactly those below the limit come out.
//
//   stream <1 on a relay> <bytes in the first receive> <in the second> ...
//   packet <id> ...|<body>, relayed <id> ...|<body>, message <type>|<payload>, bytes|<noise>
#include <algorithm>
#include <deque>

#include "support/scripted_device.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

// Several times what the assembler can hold, so a full stream makes it reuse its space.
constexpr size_t kLongestStream = 3 * PacketAssembler::kLargestCapacity;

// What is sent and what should come of it. expected grows only until the first noise, since after
// that nobody can say where the assembler finds a frame.
struct Stream {
  std::string bytes;
  std::deque<Bytes> expected;
  bool noisy = false;
};

// None for noise.
std::optional<Bytes> FrameOf(Line line, bool relay) {
  const Bytes payload = line.Payload();
  if (line.Verb() == "packet") return FramePacket(HeaderOf(line), payload);
  if (relay && line.Verb() == "relayed") return FrameRelayedPacket(HeaderOf(line), payload);
  if (relay && line.Verb() == "message" && !payload.empty() && payload.size() <= UINT16_MAX) {
    return FrameRelayMessage(static_cast<RelayHeader::Type>(line.Number()), payload);
  }
  // Noise is an unknown verb, a relay verb on a direct connection, or a relay message whose
  // payload is empty or longer than 65535 bytes.
  return std::nullopt;
}

Stream ReadStream(Script& script, bool relay) {
  Stream stream;
  // The length is tested before a line is added, so the last line may take the stream beyond the
  // limit.
  while (!script.AtEnd() && stream.bytes.size() < kLongestStream) {
    const Line line = script.Next();
    std::optional<Bytes> frame = FrameOf(line, relay);
    stream.bytes += AsText(frame ? *frame : line.Payload());
    stream.noisy |= !frame;
    // Once noisy is set it stays set, so reaching the second test means that this line gave a
    // frame. A frame at or above the limit is still sent, but its loss is expected.
    if (!stream.noisy && frame->size() < PacketAssembler::kFrameLimit)
      stream.expected.push_back(std::move(*frame));
  }
  return stream;
}

// Compares a frame with the oldest one expected and removes that. Once none is left, further
// frames are accepted only if the stream had noise.
void Check(const Frame& frame, Stream& stream) {
  Require(frame.bytes.size() < PacketAssembler::kFrameLimit, "no frame reaches the limit");
  if (const auto packet = frame.AsPacket()) {
    Require(packet->body.size() == packet->header.bodyLength, "a body is as long as its header says");
  }
  if (stream.expected.empty()) return Require(stream.noisy, "no frame is made up");
  Require(AsText(frame.bytes) == AsText(stream.expected.front()), "frames come whole and in order");
  stream.expected.pop_front();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  Line receives = script.Next();
  const bool relay = receives.Number() != 0;
  Stream stream = ReadStream(script, relay);

  PacketAssembler assembler;
  assembler.SetRelay(relay);
  for (ByteView rest = AsBytes(stream.bytes); !rest.empty();) {
    const MutableByteView room = assembler.Reserve();
    Require(room.size() >= PacketAssembler::kLeastRoom, "there is room once every frame is taken");
    // A number of 0 commits nothing and the loop moves on to the next number. A negative one
    // becomes huge in the cast, so the room or the rest decides.
    const size_t count =
        std::min({room.size(), rest.size(), static_cast<size_t>(receives.Number(INT32_MAX))});
    std::copy_n(rest.data(), count, room.data());
    assembler.Commit(count);
    rest = rest.subspan(count);
    // Takes out all complete frames before the next Reserve, which the check for room above
    // depends on. Each is compared before Pop discards it.
    for (; const auto frame = assembler.Peek(); assembler.Pop()) Check(*frame, stream);
  }
  // A noisy stream must pass this too: the frames ahead of the noise have to arrive in any case.
  Require(stream.expected.empty(), "no frame is lost");
  return 0;
}
