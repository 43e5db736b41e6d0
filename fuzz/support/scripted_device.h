// A device in memory, behind every socket that a session creates. It speaks when the fuzzer's thread would
// wait for it, so an input never waits and takes the same course each time. Its lines in a script:
//
//   reply <total> <current>|<body>                    answers the latest request
//   packet <id> <total> <current> <sequence>|<body>   any packet
//   bytes|<bytes>                                     arrive on the command connection, to be cut into
//   packets lose <connection>                                 0 is the command connection fill|<JSON array>
//   see JsonFiller
//
// A wait that meets another line gets a plain success, then an empty reply, and then loses the session. So an
// empty line lets a call finish before the device goes on.
//
// One device at a time, for the thread that made it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/json_filler.h"
#include "support/script.h"
#include "transport/packet_assembler.h"
#include "transport/socket_interface.h"

namespace TQ_QUARVEL::fuzz {

// The header of a "packet" line.
PacketHeader HeaderOf(Line& line);

class ScriptedDevice {
 public:
  // What the application does on the lines with that verb.
  using Calls = std::map<std::string_view, std::function<void(Line& line)>>;

  explicit ScriptedDevice(Script& script);
  ScriptedDevice(const ScriptedDevice&) = delete;
  ScriptedDevice& operator=(const ScriptedDevice&) = delete;
  ~ScriptedDevice();

  // Logs in to the device of the script's next line; 0 when that fails:
  //   device <socket type> <device type> <channels> <video inputs> <year of the firmware>
  int32_t Login();

  // Plays the rest of the script.
  void Play(const Calls& calls);

  const std::string& LatestRequestBody() const { return requestBody_; }

  // Null on every other thread.
  static ScriptedDevice* Current();
  std::shared_ptr<ISocketInterface> NewSocket();
  void OnWait();

 private:
  class Socket;

  bool Act(Line line);
  void Receive(ByteView bytes);
  void Deliver(const PacketHeader& header, ByteView body);
  void OnRequest(ByteView packet);
  PacketHeader ReplyHeader() const;
  std::optional<Bytes> TakeLoginReply();

  Script& script_;
  std::vector<std::shared_ptr<Socket>> sockets_;
  std::optional<PacketAssembler> assembler_;
  std::optional<JsonFiller> filler_;
  std::optional<Bytes> loginReply_;
  PacketHeader request_;
  std::string requestBody_;
  int unscriptedWaits_ = 0;  // for the latest request
  int32_t loginId_ = 0;
};

}  // namespace TQ_QUARVEL::fuzz
