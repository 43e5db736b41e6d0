// The transport's clients: one outgoing TCP connection, or one UDP socket with a fixed peer. Either can be
// opened again after a loss or a close. Any thread; only connecting blocks.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "transport/connection.h"
#include "transport/keep_alive.h"

namespace TQ_QUARVEL {

// What both clients do once they are open.
class ITPObject {
 public:
  // Asked for a fresh listener for each connection. It must not call the client.
  using ListenerSource = std::function<std::shared_ptr<ITPListener>()>;

  explicit ITPObject(ListenerSource newListener) : newListener_(std::move(newListener)) {}
  virtual ~ITPObject();

  virtual int32_t Send(ByteView bytes);
  void Close();

  int32_t SetKeepAlive(ByteView packet, Milliseconds interval, Milliseconds timeout) {
    return keepAlive_.Set(packet, interval, timeout);
  }
  void SetTimeoutCheck(bool on) { keepAlive_.SetTimeoutCheck(on); }
  void SetReconnect(bool on);

  // The heartbeat: loses a silent connection, sends the keep-alive packet when it is due, or reconnects.
  void CheckTimeout();

 protected:
  using ConnectionSource = std::function<std::shared_ptr<Connection>()>;

  int32_t OpenWith(ConnectionSource newConnection, Milliseconds timeout);

 private:
  std::shared_ptr<Connection> Current() const;
  void Replace();
  void Reconnect(Clock::time_point now);

  const ListenerSource newListener_;
  KeepAlive keepAlive_;

  mutable std::mutex mutex_;
  ConnectionSource newConnection_;  // empty while closed
  std::shared_ptr<Connection> connection_;
  Clock::time_point connectStart_;
  int openers_ = 0;  // callers who wait for a connect
  bool reconnect_ = false;
};

class TPTCPClient final : public ITPObject {
 public:
  using ITPObject::ITPObject;

  // kSocketOk, kSocketAlreadyOpen or kSocketFailed.
  int32_t ConnectFrom(const Endpoint& local, const Endpoint& remote, Milliseconds timeout);
  int32_t Connect(const Endpoint& remote, Milliseconds timeout) { return ConnectFrom({}, remote, timeout); }
};

// Datagrams from others than the remote address and port are ignored. The peer's empty datagram loses it, and
// so does a time-out.
class TPUDPClient final : public ITPObject {
 public:
  using ITPObject::ITPObject;

  // kSocketOk, kSocketAlreadyOpen or kSocketFailed.
  int32_t OpenFrom(const Endpoint& local, const Endpoint& remote);
  int32_t Open(const Endpoint& remote) { return OpenFrom({}, remote); }

  // One datagram: kSocketOk or kSocketFailed.
  int32_t Send(ByteView bytes) override;
};

}  // namespace TQ_QUARVEL
