// The transport's listening TCP socket and the connections it accepted, by connection id. Must be owned by a
// shared_ptr. Any thread; nothing blocks.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "transport/connection.h"
#include "transport/keep_alive.h"
#include "transport/port_sockets.h"

namespace TQ_QUARVEL {

class TPTCPServer : public std::enable_shared_from_this<TPTCPServer> {
 public:
  // Called on a worker thread before anything is received. Gives the connection's listener; null refuses.
  using OnAccept = std::function<std::shared_ptr<ITPListener>(uint32_t connId, const Endpoint& peer)>;

  ~TPTCPServer() { Stop(); }

  // kSocketOk, or kSocketFailed, also when it listens already. It accepts as far as `hasRoom` says, and
  // leaves newcomers in the system's listen queue otherwise: call ResumeAccepting once there is room. Should
  // the connection's filing fail once `onAccept` has given its listener, it is closed and the listener hears
  // of that; `onAccept` itself must count nothing before it might throw.
  int32_t Listen(const Endpoint& local, OnAccept onAccept, RoomCheck hasRoom = {});
  uint16_t LocalPort() const;

  // Closes the listening socket and every connection. It may listen again.
  void Stop();

  // kSocketOk or kSocketFailed.
  int32_t SendToClient(uint32_t connId, ByteView bytes);

  // Ends a connection as a loss, which its listener hears of.
  void LoseClient(uint32_t connId);
  // Forgets a connection, and accepts again if a lack of descriptors or of room had stopped it. A lost one
  // stays filed until this is called. False when none was filed under the id.
  bool CloseClient(uint32_t connId);

  // The longest silence of the connection, counted from its accept or from the last whole packet it sent;
  // kDefaultSilenceLimit until set. None while it waits for us: it is not timed out, and a limit set again
  // counts its silence from then.
  void SetTimeout(uint32_t connId, std::optional<Milliseconds> timeout);
  // Loses every connection that has been silent for longer than its limit, and accepts again if a lack of
  // descriptors or of room had stopped it.
  void CheckTimeout();

  // Accepts again if a lack of descriptors or of room had stopped it. Never call it under a lock that the
  // room check takes.
  void ResumeAccepting() const;

 private:
  struct Client {
    std::shared_ptr<Connection> connection;
    std::optional<Milliseconds> timeout = kDefaultSilenceLimit;
  };

  void AddClient(const std::shared_ptr<Connection>& connection, const Endpoint& peer,
                 const OnAccept& onAccept);
  std::shared_ptr<Connection> Find(uint32_t connId) const;

  mutable std::mutex mutex_;
  std::shared_ptr<Acceptor> acceptor_;
  uint16_t localPort_ = 0;
  std::map<uint32_t, Client> clients_;
};

}  // namespace TQ_QUARVEL
