// The conversation that opens a session: connect, send the login request, read the answer.
// It blocks the calling thread; any number of threads may log in at once.
#pragma once

#include <cstdint>
#include <string>

#include "quarvel/session.h"
#include "runtime/clock.h"
#include "runtime/result.h"
#include "session/device.h"

namespace TQ_QUARVEL {

// What the application has set for all its logins.
struct LoginSettings {
  Milliseconds connectWait{5000};
  int32_t connectTries = 3;
  Endpoint localBind;
  uint32_t userDataType = 0;  // may name a VELTRA_Customer
};

// The arguments of a login function, unchecked.
struct LoginArguments {
  const char* address = nullptr;
  uint16_t port = 0;
  const char* userName = nullptr;
  const char* password = nullptr;
  VELTRA_DeviceInfo* info = nullptr;
  uint32_t clientType = VELTRA_CLIENT_WEB;
  ConnectType connectType = ConnectType::kTcp;  // any value; the unknown ones fail
};

struct AcceptedLogin {
  SocketPtr socket;
  DeviceSetup setup;
};

// The address and the user name are not null. Of its failures only VELTRA_ERROR_HOST_NAME and
// VELTRA_ERROR_P2P_LOGIN also become the last error.
Result<AcceptedLogin> LoginDevice(const LoginArguments& arguments, const LoginSettings& settings);

}  // namespace TQ_QUARVEL
