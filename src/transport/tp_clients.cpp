#include "transport/tp_clients.h"

#include <utility>

#include "transport/port_sockets.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kReconnectPatience{2000};

}  // namespace

ITPObject::~ITPObject() { Close(); }

int32_t ITPObject::Send(ByteView bytes) {
  const auto connection = Current();
  return connection ? connection->Send(bytes) : kSocketNotConnected;
}

void ITPObject::Close() {
  std::lock_guard lock(mutex_);
  reconnect_ = false;
  newConnection_ = nullptr;
  Replace();
}

void ITPObject::SetReconnect(bool on) {
  std::lock_guard lock(mutex_);
  reconnect_ = on;
}

void ITPObject::CheckTimeout() {
  const auto now = Clock::now();
  const auto connection = Current();
  if (!connection || connection->GetState() != Connection::State::kOpen) {
    Reconnect(now);
  } else if (keepAlive_.IsTimedOut(connection->Silence(now))) {
    connection->Lose();
  } else if (const auto packet = keepAlive_.TakeDuePacket(now)) {
    connection->Send(packet->GetData());
  }
}

int32_t ITPObject::OpenWith(ConnectionSource newConnection, Milliseconds timeout) {
  std::unique_lock lock(mutex_);
  if (connection_ && connection_->GetState() == Connection::State::kOpen) return kSocketAlreadyOpen;
  // Of two callers at once, the second waits for the first one's connect.
  const bool joined = openers_ > 0 && connection_ && connection_->GetState() != Connection::State::kEnded;
  if (!joined) {
    newConnection_ = std::move(newConnection);
    Replace();
  }
  const auto connection = connection_;
  if (!connection) return kSocketFailed;

  ++openers_;
  lock.unlock();
  const bool opened = connection->WaitOpened(timeout);
  lock.lock();
  --openers_;

  if (opened) return joined ? kSocketAlreadyOpen : kSocketOk;
  if (!joined) connection->Close();
  return kSocketFailed;
}

std::shared_ptr<Connection> ITPObject::Current() const {
  std::lock_guard lock(mutex_);
  return connection_;
}

void ITPObject::Replace() {
  if (const auto old = std::exchange(connection_, nullptr)) old->Close();
  auto connection = newConnection_ ? newConnection_() : nullptr;
  if (!connection) return;
  connection->SetListener(newListener_());
  connection->Start();
  connection_ = std::move(connection);
  connectStart_ = Clock::now();
  keepAlive_.Restart();
}

void ITPObject::Reconnect(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (!reconnect_ || openers_ > 0) return;
  const bool stuck = connection_ && connection_->GetState() == Connection::State::kOpening &&
                     now - connectStart_ > kReconnectPatience;
  if (!connection_ || connection_->IsSpent() || stuck) Replace();
}

int32_t TPTCPClient::ConnectFrom(const Endpoint& local, const Endpoint& remote, Milliseconds timeout) {
  return OpenWith([local, remote] { return CreateTcpConnection(local, remote); }, timeout);
}

int32_t TPUDPClient::OpenFrom(const Endpoint& local, const Endpoint& remote) {
  return OpenWith([local, remote] { return CreateUdpConnection(local, remote); }, {});
}

int32_t TPUDPClient::Send(ByteView bytes) { return ITPObject::Send(bytes) > 0 ? kSocketOk : kSocketFailed; }

}  // namespace TQ_QUARVEL
