// The P2P library in the service of the sessions: started in the background, and with each connection's
// data and loss routed to the socket that owns it. Any thread may call, also from a socket's callback.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "nat/nat_types.h"
#include "runtime/result.h"
#include "transport/nat_link.h"

namespace TQ_QUARVEL {

struct CloudDefaults {
  std::string serverName;
  // Asked in turn which server to use, but only when the server's name is the default one.
  std::array<std::string, 2> queryServers;
};

// As the build was configured; all empty unless it says otherwise.
CloudDefaults BuiltInCloudDefaults();

// Returns at once. With an empty name nothing is started, sent or looked up.
void StartNatService(const std::string& serverName, CloudDefaults defaults = BuiltInCloudDefaults());

// Closes every link, without reporting it, and joins the threads. Returns whether the library was running.
bool StopNatService();

// Connects by UUID, waiting up to 5 s for a start that is under way, and asks for the inbox once connected.
// Fails with a NatConnectError. A success leaves the route taken as the thread's last error.
Result<std::shared_ptr<NatLink>> NatConnectDevice(
    const std::string& uuid, const std::function<std::shared_ptr<PacketInbox>()>& newInbox,
    NatConnectType& type, const std::stop_token& cancel);

}  // namespace TQ_QUARVEL
