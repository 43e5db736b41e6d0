#include "transport/tp_tcp_server.h"

#include <utility>
#include <vector>

namespace TQ_QUARVEL {

int32_t TPTCPServer::Listen(const Endpoint& local, OnAccept onAccept, RoomCheck hasRoom) {
  std::lock_guard lock(mutex_);
  if (acceptor_) return kSocketFailed;
  acceptor_ = CreateTcpAcceptor(
      local,
      [weak = weak_from_this(), onAccept = std::move(onAccept)](const auto& connection,
                                                                const Endpoint& peer) {
        if (const auto self = weak.lock()) self->AddClient(connection, peer, onAccept);
      },
      std::move(hasRoom), localPort_);
  return acceptor_ ? kSocketOk : kSocketFailed;
}

uint16_t TPTCPServer::LocalPort() const {
  std::lock_guard lock(mutex_);
  return localPort_;
}

void TPTCPServer::Stop() {
  std::unique_lock lock(mutex_);
  if (const auto acceptor = std::exchange(acceptor_, nullptr)) acceptor->Close();
  const auto clients = std::exchange(clients_, {});
  lock.unlock();
  for (const auto& [connId, client] : clients) client.connection->Close();
}

int32_t TPTCPServer::SendToClient(uint32_t connId, ByteView bytes) {
  const auto connection = Find(connId);
  return connection && connection->Send(bytes) > 0 ? kSocketOk : kSocketFailed;
}

void TPTCPServer::LoseClient(uint32_t connId) {
  if (const auto connection = Find(connId)) connection->Lose();
}

bool TPTCPServer::CloseClient(uint32_t connId) {
  std::unique_lock lock(mutex_);
  const auto client = clients_.extract(connId);
  lock.unlock();
  if (client) client.mapped().connection->Close();
  ResumeAccepting();
  return !client.empty();
}

void TPTCPServer::SetTimeout(uint32_t connId, std::optional<Milliseconds> timeout) {
  std::lock_guard lock(mutex_);
  const auto found = clients_.find(connId);
  if (found == clients_.end()) return;
  if (!found->second.timeout && timeout) found->second.connection->RestartSilence();
  found->second.timeout = timeout;
}

// All at once: a crowd of strangers that never speak must not hold the descriptors for long.
void TPTCPServer::CheckTimeout() {
  const auto now = Clock::now();
  std::vector<std::shared_ptr<Connection>> silent;
  std::unique_lock lock(mutex_);
  for (const auto& [connId, client] : clients_) {
    if (client.timeout && client.connection->Silence(now) > *client.timeout)
      silent.push_back(client.connection);
  }
  lock.unlock();
  for (const auto& connection : silent) connection->Lose();
  ResumeAccepting();
}

void TPTCPServer::AddClient(const std::shared_ptr<Connection>& connection, const Endpoint& peer,
                            const OnAccept& onAccept) {
  const uint32_t connId = IocpNextConnId();
  const std::shared_ptr<ITPListener> listener = onAccept(connId, peer);
  if (!listener) return;
  try {
    connection->SetListener(listener);
    connection->CountSilenceFromOpen();
    std::unique_lock lock(mutex_);
    if (!acceptor_) {
      lock.unlock();
      return connection->Close();
    }
    // Filed first: the callback of an early packet will want to answer it.
    clients_.emplace(connId, Client{connection});
    lock.unlock();
    connection->Start();
  } catch (...) {
    // The listener's owner has counted the connection already, and forgets it as it closes.
    std::unique_lock lock(mutex_);
    clients_.erase(connId);
    lock.unlock();
    connection->Close();
    listener->OnClose();
    throw;
  }
}

void TPTCPServer::ResumeAccepting() const {
  std::unique_lock lock(mutex_);
  const std::shared_ptr<Acceptor> acceptor = acceptor_;
  lock.unlock();
  if (acceptor) acceptor->Resume();
}

std::shared_ptr<Connection> TPTCPServer::Find(uint32_t connId) const {
  std::lock_guard lock(mutex_);
  const auto found = clients_.find(connId);
  return found == clients_.end() ? nullptr : found->second.connection;
}

}  // namespace TQ_QUARVEL
