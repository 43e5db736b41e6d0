// A set of every command from arbitrary record bytes, at an odd address and with nothing behind them.
//
//   set <command> <channel> <extra bytes>|<bytes, repeated to fill the record>
#include "exchange/envelope.h"
#include "quarvel/quarvel.h"
#include "support/commands.h"
#include "support/scripted_device.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

// Checks a body only if it starts like JSON and has no zero byte before its last one; others pass
// unexamined. find gives npos when there is no zero byte, which also satisfies the comparison, and
// starts_with runs first so that size() - 1 cannot wrap on an empty body.
void RequireWellFormed(const std::string& body) {
  const bool json = body.starts_with("{ \"") && body.find('\0') >= body.size() - 1;
  Require(!json || ReplyEnvelope(body).IsWhole(), "no text of a record breaks out of its JSON string");
}

void Set(int32_t loginId, Line& line) {
  const CommandChoice choice = ChooseCommand(line);
  std::string record(AsText(line.Payload()));
  // Doubling an empty string would never reach the size, so it starts from one zero byte. A
  // payload of 3 bytes for a record of 10 grows to 6, then 12, and is cut to 10.
  if (record.empty()) record.resize(1);
  while (record.size() < choice.size) record += record;
  record.resize(choice.size);

  // The spare byte in front makes the record's address odd, and the block ends with the record's
  // last byte, so a read beyond it leaves the allocation.
  const auto block = std::make_unique_for_overwrite<char[]>(1 + record.size());
  char* const unaligned = block.get() + 1;
  record.copy(unaligned, record.size());
  const int32_t result = VELTRA_SetDevConfig(loginId, choice.command, choice.channel, unaligned,
                                             static_cast<uint32_t>(record.size()), kWaitMs);
  Require(record == std::string_view(unaligned, record.size()), "a set leaves the caller's record alone");
  if (result > 0 && !choice.rawBytes) RequireWellFormed(ScriptedDevice::Current()->LatestRequestBody());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  ScriptedDevice device(script);
  const int32_t loginId = device.Login();
  device.Play({{"set", std::bind_front(Set, loginId)}});
  return 0;
}
