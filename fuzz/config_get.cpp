// The replies to a get of every command, into a block of exactly the size that the caller names. What a get
// has delivered may then be set again, as applications do.
//
//   get <command> <channel> <extra bytes> <1 to set it again>
#include "quarvel/quarvel.h"
#include "support/commands.h"
#include "support/scripted_device.h"

using namespace TQ_QUARVEL::fuzz;

namespace {

void Get(int32_t loginId, Line& line) {
  const CommandChoice choice = ChooseCommand(line);
  const auto size = static_cast<uint32_t>(choice.size);
  const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(size);
  uint32_t returnedSize = 0;
  const int32_t result = VELTRA_GetDevConfig(loginId, choice.command, choice.channel, buffer.get(), size,
                                             &returnedSize, kWaitMs);
  Require(returnedSize <= size, "the returned size lies within the buffer");
  if (result > 0 && line.Number()) {
    VELTRA_SetDevConfig(loginId, choice.command, choice.channel, buffer.get(), size, kWaitMs);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  ScriptedDevice device(script);
  const int32_t loginId = device.Login();
  device.Play({{"get", std::bind_front(Get, loginId)}});
  return 0;
}
