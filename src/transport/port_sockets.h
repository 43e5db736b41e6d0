// Makes the sockets of the completion port. Each function gives null when the system refuses or the transport
// is stopped. Private to this layer; any thread.
#pragma once

#include <functional>
#include <memory>

#include "transport/connection.h"
#include "transport/endpoint.h"

namespace TQ_QUARVEL {

// Bound, and connecting once it is started.
std::shared_ptr<Connection> CreateTcpConnection(const Endpoint& local, const Endpoint& remote);

// Hears only the remote address and port, if they are given; then an empty datagram from there ends it. No
// failure does.
std::shared_ptr<Connection> CreateUdpConnection(const Endpoint& local, const Endpoint& remote);

// Called on a worker thread with a connection that is not started yet.
using AcceptHandler = std::function<void(std::shared_ptr<Connection> connection, const Endpoint& peer)>;
// Whether the owner can take one more connection now. Asked before each accept, under the acceptor's lock.
using RoomCheck = std::function<bool()>;

// A listening socket. It accepts one connection at a time, each once the one before has been handed over, and
// only while its owner has room: without room, newcomers wait in the system's listen queue until Resume. A
// failed accept (the descriptors have run out, most likely) pauses it until Resume too, since trying again at
// once would spin.
class Acceptor : public CPerHandleData {
 public:
  using CPerHandleData::CPerHandleData;

  // Accepts again, if it has paused and the owner has room now. Never call it under a lock that the room
  // check takes.
  virtual void Resume() = 0;
};

// `boundPort` receives the local port.
std::shared_ptr<Acceptor> CreateTcpAcceptor(const Endpoint& local, AcceptHandler onAccept, RoomCheck hasRoom,
                                            uint16_t& boundPort);

}  // namespace TQ_QUARVEL
