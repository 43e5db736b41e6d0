// The answer to a login, direct or from a relay, and the device information that follows it.
//
//   login <socket type>
#include "quarvel/quarvel.h"
#include "support/scripted_device.h"

using namespace TQ_QUARVEL::fuzz;

namespace {

void Login(Line& line) {
  const auto info = std::make_unique<VELTRA_DeviceInfo>();
  int32_t error = VELTRA_OK;
  const int32_t loginId = VELTRA_Login("127.0.0.1", 0, "admin", "", info.get(), &error, line.Number());
  Require((loginId > 0) == (error == VELTRA_OK), "a login gives an id or an error");
  if (loginId > 0) VELTRA_Logout(loginId);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  while (!script.AtEnd()) {
    ScriptedDevice device(script);
    Line line = script.Next();
    if (line.Verb() == "login") Login(line);
  }
  return 0;
}
