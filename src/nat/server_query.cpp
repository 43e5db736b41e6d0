#include "nat/server_query.h"

#include <algorithm>
#include <deque>

namespace TQ_QUARVEL {

struct ServerQuery::Inbox : DatagramListener {
  void OnDatagram(const Datagram& datagram, NatTime) override {
    waiting.emplace_back(datagram.from, Bytes(datagram.bytes.begin(), datagram.bytes.end()));
  }

  bool ShowTo(const AnswerHandler& onAnswer) {
    while (!waiting.empty()) {
      const auto [from, bytes] = std::move(waiting.front());
      waiting.pop_front();
      if (onAnswer({from, bytes})) return true;
    }
    return false;
  }

  std::deque<std::pair<UdpAddress, Bytes>> waiting;
};

ServerQuery::ServerQuery(std::stop_token stop)
    : stop_(std::move(stop)), inbox_(std::make_shared<Inbox>()), socket_(loop_.Open(0)) {
  if (socket_) socket_->Listen(inbox_);
}

void ServerQuery::SendTo(ByteView request, UdpAddress server) { socket_->SendTo(request, server); }

bool ServerQuery::Run(QueryTiming timing, const std::function<void()>& send, const AnswerHandler& onAnswer) {
  if (!IsReady()) return false;
  const std::stop_callback wakeOnStop(stop_, [this] { loop_.Wake(); });
  auto deadline = Clock::now() + timing.wait;
  auto nextSend = Clock::now();
  uint32_t sends = 0;

  for (auto now = nextSend; now < deadline && !stop_.stop_requested(); now = Clock::now()) {
    if (now >= nextSend) {
      send();
      const bool more = ++sends < timing.maxSends;
      if (!more && timing.allSendsFirst) deadline = now + timing.wait;
      nextSend = more ? now + timing.resendEvery : deadline;
    }
    loop_.RunOnce(std::chrono::ceil<Milliseconds>(std::min(nextSend, deadline) - now));
    const bool listening = !timing.allSendsFirst || sends == timing.maxSends;
    if (listening && inbox_->ShowTo(onAnswer)) return true;
  }
  return false;
}

bool ServerQuery::Ask(UdpAddress server, ByteView request, QueryTiming timing,
                      const std::function<bool(ByteView)>& onAnswer) {
  return Run(
      timing, [&] { SendTo(request, server); },
      [&](const Datagram& answer) { return answer.from == server && onAnswer(answer.bytes); });
}

}  // namespace TQ_QUARVEL
