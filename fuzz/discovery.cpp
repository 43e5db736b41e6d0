// The answers to a search of the local network, and those of a DDNS server.
//
//   search|<datagram>
//   ddns|<what one receive brings>, for as many lines as follow with that verb
//   fill|<JSON array>
#include <algorithm>

#include "media/discovery/ddns_query.h"
#include "media/discovery/lan_search.h"
#include "support/json_filler.h"
#include "support/script.h"
#include "transport/blocking_socket.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

// Plays the server's side of the connection from the script: each line with the verb is one
// receive. It only peeks at other lines, which stay for the main loop, and reports a timeout there
// but a failure at the script's end.
class DdnsServer final : public BlockingTcpSocket {
 public:
  explicit DdnsServer(Script& script) : script_(script) {}

  bool Connect(const Endpoint&, Milliseconds) override { return true; }
  bool Send(ByteView, Milliseconds) override { return true; }
  Received Receive(MutableByteView room, Milliseconds) override {
    if (script_.Peek().Verb() != "ddns") {
      return {script_.AtEnd() ? Received::Status::kFailed : Received::Status::kTimedOut};
    }
    Require(!room.empty(), "a receive has room");
    const Bytes piece = script_.Next().Payload();
    // One receive takes one line; what does not fit the room is dropped, not kept for the next
    // receive.
    const size_t size = std::min(room.size(), piece.size());
    std::copy_n(piece.data(), size, room.data());
    return {Received::Status::kOk, size};
  }

 private:
  Script& script_;
};

// The spans carry the size of each array, so the search for the zero byte stops at the field's
// end, where strlen would run on.
void RequireTerminated(std::initializer_list<std::span<const char>> fields) {
  for (const auto field : fields)
    Require(std::count(field.begin(), field.end(), '\0') > 0, "a text has its end");
}

void AskDdns(Script& script) {
  DdnsServer server(script);
  const auto devices = ReceiveDdnsDevices(server);
  if (!devices) return;
  for (const DDNSDeviceInfo& device : *devices) {
    RequireTerminated(
        {device.deviceId, device.alias, device.deviceIp, device.lanIp, device.userName, device.password});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared outside the loop so that a filler stays in place for the lines after it, until
  // another fill line replaces it or the input ends.
  std::optional<JsonFiller> filler;
  for (Script script(data, size); !script.AtEnd();) {
    // Only peeked at, because DdnsServer must read this line itself as its first receive.
    if (script.Peek().Verb() == "ddns") {
      AskDdns(script);
    } else if (const Line line = script.Next(); line.Verb() == "fill") {
      filler.emplace(line.Payload());
    } else if (const auto device = ReadSearchAnswer(line.Payload())) {
      RequireTerminated({device->hostName, device->mac, device->sn});
    }
  }
  return 0;
}
