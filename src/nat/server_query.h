// Asks the cloud's servers from a socket of its own: send, send again, wait. It blocks the one thread that
// uses it; a stop request from any other ends the wait at once.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>

#include "nat/udp_sender.h"
#include "runtime/clock.h"

namespace TQ_QUARVEL {

struct QueryTiming {
  Milliseconds resendEvery{};
  Milliseconds wait{};  // from the first send, or from the last one when all go first
  uint32_t maxSends = UINT32_MAX;
  // Every send goes out before any answer is looked at, so an early answer does not save the others.
  bool allSendsFirst = false;
};

class ServerQuery {
 public:
  // Returns true for the datagram that ends the wait.
  using AnswerHandler = std::function<bool(const Datagram&)>;

  explicit ServerQuery(std::stop_token stop);

  bool IsReady() const { return socket_ != nullptr; }
  void SendTo(ByteView request, UdpAddress server);

  // Calls `send` whenever the request is due and shows `onAnswer` what arrives, from whatever sender.
  // False when the time ran out, a stop was requested or there is no socket.
  bool Run(QueryTiming timing, const std::function<void()>& send, const AnswerHandler& onAnswer);

  // The usual case: one request to one server, and only that server's answers count.
  bool Ask(UdpAddress server, ByteView request, QueryTiming timing,
           const std::function<bool(ByteView)>& onAnswer);

 private:
  struct Inbox;

  std::stop_token stop_;
  SocketLoop loop_;
  std::shared_ptr<Inbox> inbox_;
  std::shared_ptr<UdpSender> socket_;
};

}  // namespace TQ_QUARVEL
