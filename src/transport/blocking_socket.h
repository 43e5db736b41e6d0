// Small sockets for a query that runs on its caller's thread, with a limit on every wait. They use no other
// thread's help and work whether or not the transport is started. One thread per object.
#pragma once

#include <memory>
#include <optional>

#include "runtime/bytes.h"
#include "runtime/clock.h"
#include "transport/endpoint.h"

namespace TQ_QUARVEL {

struct Received {
  enum class Status { kOk, kTimedOut, kFailed };  // the peer's close is a failure

  Status status = Status::kFailed;
  size_t size = 0;
  Endpoint source;  // of a datagram
};

class BlockingTcpSocket {
 public:
  // An IPv4 socket, or null when the system has none to give.
  static std::unique_ptr<BlockingTcpSocket> Open();
  virtual ~BlockingTcpSocket() = default;

  virtual bool Connect(const Endpoint& remote, Milliseconds timeout) = 0;
  // True when all of it was sent.
  virtual bool Send(ByteView bytes, Milliseconds timeout) = 0;
  // Whatever arrives first, at least one byte.
  virtual Received Receive(MutableByteView room, Milliseconds timeout) = 0;
};

struct UdpOptions {
  std::optional<Endpoint> local;  // none leaves it to the first send
  bool reuseAddress = false;
  bool broadcast = false;
  int receiveBufferSize = 0;  // 0 keeps the system's
};

class BlockingUdpSocket {
 public:
  // An IPv4 socket, or null when it, an option or the bind is refused.
  static std::unique_ptr<BlockingUdpSocket> Open(const UdpOptions& options);
  virtual ~BlockingUdpSocket() = default;

  virtual bool SendTo(const Endpoint& remote, ByteView datagram) = 0;
  // One datagram, cut to the room.
  virtual Received Receive(MutableByteView room, Milliseconds timeout) = 0;
};

}  // namespace TQ_QUARVEL
