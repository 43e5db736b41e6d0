// Makes the sockets of the completion port. Each function gives null when the system refuses or the transport
// is stopped. Private to this layer; any thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "runtime/clock.h"
#include "transport/connection.h"
#include "transport/endpoint.h"

namespace TQ_QUARVEL {

// Bound, and connecting once it is started.
std::shared_ptr<Connection> CreateTcpConnection(const Endpoint& local, const Endpoint& remote);

// Hears only the remote address and port, if they are given; then an empty datagram from there ends it. No
// failure does.
std::shared_ptr<Connection> CreateUdpConnection(const Endpoint& local, const Endpoint& remote);

// Called on a worker thread with a connection that is not started yet. Whatever it throws, the acceptor goes
// on, and the connection is closed unless the handler kept it.
using AcceptHandler = std::function<void(std::shared_ptr<Connection> connection, const Endpoint& peer)>;

// What the owner has room for, as it stands.
struct Room {
  size_t connections = 0;  // how many more it can take now
  // When it will have room for one more without being told, if it knows.
  std::optional<Clock::time_point> growsAt;
};
// Asked under the acceptor's lock before accepts are armed. The connections whose accepts are under way are
// not counted in it yet.
using RoomCheck = std::function<Room()>;

// A listening socket. It keeps as many accepts under way as its owner has room for: on a completion port each
// accept's completion waits behind those of the other sockets' reads, so newcomers taken one by one would
// come in at the pace of that wait. Without room, newcomers wait in the system's listen queue until Resume,
// or until the time that the owner named. A failed accept (the descriptors have run out, most likely) pauses
// it until Resume too, since trying again at once would spin.
class Acceptor : public CPerHandleData {
 public:
  static constexpr size_t kMostAccepts = 256;  // under way at once, whatever the room

  using CPerHandleData::CPerHandleData;

  // Accepts again, as far as the owner has room now. Never call it under a lock that the room check takes.
  virtual void Resume() = 0;
};

// `boundPort` receives the local port.
std::shared_ptr<Acceptor> CreateTcpAcceptor(const Endpoint& local, AcceptHandler onAccept, RoomCheck hasRoom,
                                            uint16_t& boundPort);

}  // namespace TQ_QUARVEL
