// The states of a connection, in the order it passes them. All run under its lock.
#include <cstdio>
#include <limits>

#include "nat/peer_connect.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

constexpr uint32_t kHeartbeatInterval = 5000;
constexpr uint32_t kSilenceLimit = 30'000;

template <typename Message>
std::optional<Message> DecodeFrom(UdpAddress sender, const Datagram& datagram) {
  return datagram.from == sender ? Decode<Message>(datagram.bytes) : std::nullopt;
}

bool IsHeartbeat(const Datagram& datagram) {
  return WordOf(datagram.bytes) == MessageWord::HEARTBEAT && datagram.bytes.size() == Heartbeat::kSize;
}

bool IsGreeting(MessageWord word) { return word == MessageWord::HELLO || word == MessageWord::HELLO_RSP; }

}  // namespace

void CPeerConnect::Step(const Datagram* datagram) {
  switch (status_) {
    case WANIP_STATUS: return AskPublicAddress(datagram);
    case REQUEST_STATUS: return RequestConnection(datagram);
    case WAIT_PEER_STATUS: return AwaitPeerRequest(datagram);
    case P2P_STATUS: return PunchHole(datagram);
    case PROXY_REQ_STATUS: return RegisterWithProxy(datagram);
    case PROXY_HELLO_STATUS: return GreetThroughProxy(datagram);
    case CONNECTED_STATUS: return StayConnected(datagram);
    case IDLE_STATUS: return StayIdle(datagram);
    case CLOSED_STATUS: return;
  }
}

void CPeerConnect::AskPublicAddress(const Datagram* datagram) {
  if (!datagram) {
    if (RequestDue({.interval = 500, .attempts = 10}, kNatNoPublicAddress)) {
      socket_->SendTo(Encode(MessageWord::WANIP_REQ), server_);
    }
  } else if (const auto answer = DecodeFrom<WanIpResponse>(server_, *datagram)) {
    wanAddress_ = UdpAddress::From(answer->ip, answer->port);
    Enter(REQUEST_STATUS);
  }
}

void CPeerConnect::RequestConnection(const Datagram* datagram) {
  if (!datagram) {
    if (RequestDue({.interval = 500, .attempts = 7}, kNatRequestUnanswered)) SendConnectRequest();
    return;
  }
  const auto answer = DecodeFrom<ConnectResponse>(server_, *datagram);
  if (!answer || answer->serialNumber != serialNumber_) return;
  if (answering_) {
    ChooseRoute();
  } else if (answer->result == ConnectResponse::kTargetTold) {
    Enter(WAIT_PEER_STATUS);
  } else {
    Fail(kNatDeviceOffline);
  }
}

void CPeerConnect::AwaitPeerRequest(const Datagram* datagram) {
  if (!datagram) {
    // The request that has just been answered counts as the first.
    if (RequestDue({.interval = 1000, .attempts = 5}, kNatDeviceSilent) && attempts_ > 1)
      SendConnectRequest();
    return;
  }
  const auto request = DecodeFrom<ConnectRequest>(server_, *datagram);
  if (!request || request->targetSerialNumber != serialNumber_ || request->uuid != peer_.uuid) return;
  peer_.Learn(*request);
  std::printf("m_myWanIP====%s,m_dstWanIP====%s,====>%u,m_skipP2P=%d\n", wanAddress_.IpText().c_str(),
              peer_.wanAddress.IpText().c_str(), request->skipP2P, skipP2P_);
  ChooseRoute();
}

void CPeerConnect::PunchHole(const Datagram* datagram) {
  if (!datagram) {
    const Turn turn = NextTurn({.interval = 200, .attempts = 26});
    if (turn == Turn::kGiveUp) FallBackToProxy();
    if (turn != Turn::kSend) return;
    if (attempts_ == 1) {
      for (UdpAddress local : peer_.localAddresses) SendHello(local, 0);
    }
    SendHello(destination_.IsSet() ? destination_ : peer_.wanAddress, attempts_ - 1);
    return;
  }
  if (!IsFromPeer(*datagram)) return;
  const MessageWord word = WordOf(datagram->bytes);
  if (word == MessageWord::HELLO) {
    // From an address nobody announced: the peer's NAT has opened a new port for this side.
    if (!peer_.IsAnnounced(datagram->from)) destination_ = datagram->from;
    AnswerHello(*datagram);
    SendHello(datagram->from, attempts_);
  } else if (word == MessageWord::HELLO_RSP || IsHeartbeat(*datagram)) {
    Establish(datagram->from);
  }
}

void CPeerConnect::RegisterWithProxy(const Datagram* datagram) {
  if (!datagram) {
    if (!RequestDue({.interval = 1000, .attempts = 4}, kNatProxySilent)) return;
    socket_->SendTo(Encode(ProxyRequest{ownUuid_, serialNumber_, peer_.uuid, peer_.serialNumber}),
                    peer_.proxy);
    TracePrint("PROXY_REQ to proxy server[%s:%d]\n", peer_.proxy.IpText().c_str(), peer_.proxy.port);
    return;
  }
  if (datagram->from != peer_.proxy) return;
  const MessageWord word = WordOf(datagram->bytes);
  if (word == MessageWord::PROXY_RSP) {
    TracePrint("recv===>PROXY_RSP from proxy \n");
    Enter(PROXY_HELLO_STATUS);
  } else if (word == MessageWord::PROXY_FULL_RSP) {
    TracePrint("recv===>PROXY_FULL_RSP from proxy \n");
    Fail(kNatProxyFull);
  }
}

void CPeerConnect::GreetThroughProxy(const Datagram* datagram) {
  if (!datagram) {
    if (!RequestDue({.interval = 1000, .attempts = 4}, kNatProxyHandshakeFailed)) return;
    if (attempts_ > 1) TracePrint("timeout === HELLO_RSP response handshake message \n");
    SendHello(peer_.proxy, attempts_ - 1);
    TracePrint("Send ===>  messages to the other through a proxy  to send handshake\n");
    return;
  }
  const std::string ip = datagram->from.IpText();
  const int port = datagram->from.port;
  // The proxy may relay from a port of its own choosing.
  const bool fromProxy = datagram->from.ip == peer_.proxy.ip;
  if (IsHeartbeat(*datagram)) {
    if (!fromProxy) {
      TracePrint("Receive <=== the others heartbeat messages from non-agency[%s:%d],drop\n", ip.c_str(),
                 port);
      return;
    }
    TracePrint("Receive <=== the others heartbeat message from proxy[%s:%d]\n", ip.c_str(), port);
    Establish(datagram->from);
  } else if (!fromProxy || !peer_.Proves(*datagram)) {
    return;
  } else if (WordOf(datagram->bytes) == MessageWord::HELLO) {
    TracePrint("Receive <=== handshake request, the other [%s:%u] from the proxy[%s:%d]\n",
               peer_.uuid.c_str(), peer_.serialNumber, ip.c_str(), port);
    AnswerHello(*datagram);
    TracePrint("Response ===> send HELLO_RSP to the other , it's IP [%s:%d]\n", ip.c_str(), port);
  } else {
    TracePrint("Receive <=== handshake response, the other [%s:%u] from proxy[%s:%d]\n", peer_.uuid.c_str(),
               peer_.serialNumber, ip.c_str(), port);
    Establish(datagram->from);
  }
}

void CPeerConnect::StayConnected(const Datagram* datagram) {
  if (!datagram) {
    FlushAcks();
    FlushSlices();
    if (!receiver_.IsBroken()) return KeepAlive();
    receiver_.DumpState();
    SendWord(MessageWord::CLOSE_CON);
    return Leave(CLOSED_STATUS);
  }
  if (!IsFromPeer(*datagram)) return;
  if (const auto data = Decode<PeerData>(datagram->bytes)) {
    lastHeard_ = now_;
    return RecvProcess(data->payload);
  }
  if (IsHeartbeat(*datagram)) lastHeard_ = now_;
  switch (const MessageWord word = WordOf(datagram->bytes)) {
    case MessageWord::HELLO: return AnswerHello(*datagram);
    case MessageWord::WAKEUP: return SendWord(MessageWord::WAKEUP_RSP);
    case MessageWord::CLOSE_CON:
      std::printf("==CLOSE_CON==\n");
      SendWord(word);
      return Leave(CLOSED_STATUS);
    case MessageWord::CLOSE_TO_CACHE:
      std::printf("==CLOSE_TO_CACHE==\n");
      SendWord(word);
      return Leave(IDLE_STATUS);
    default: return;
  }
}

void CPeerConnect::StayIdle(const Datagram* datagram) {
  if (!datagram) return KeepAlive();
  if (!IsFromPeer(*datagram)) return;
  switch (const MessageWord word = WordOf(datagram->bytes)) {
    case MessageWord::HEARTBEAT:
      if (IsHeartbeat(*datagram)) lastHeard_ = now_;
      return;
    case MessageWord::CLOSE_CON:
      TracePrint("Receive<===CLOSE_CON,from[%s:%d]\n", datagram->from.IpText().c_str(), datagram->from.port);
      SendWord(word);
      return Leave(CLOSED_STATUS);
    case MessageWord::WAKEUP: SendWord(MessageWord::WAKEUP_RSP); return Establish(destination_);
    case MessageWord::WAKEUP_RSP:
      TracePrint("IDLE_STATUS===>>>WAKEUP_RSP m_conn_id[%d]\n", id_);
      return Establish(destination_);
    case MessageWord::DATA: return SendWord(MessageWord::CLOSE_TO_CACHE);
    default:
      return TracePrint("Receive<===expected messages msgID=[%#x], drop!\n", static_cast<uint32_t>(word));
  }
}

void CPeerConnect::Enter(PeerStatus status) {
  status_ = status;
  attempts_ = 0;
  lastHeard_ = lastHeartbeat_ = now_;
  statusChanged_.notify_all();
}

void CPeerConnect::Fail(NatConnectError error) {
  error_ = error;
  Leave(CLOSED_STATUS);
}

CPeerConnect::Turn CPeerConnect::NextTurn(Schedule schedule) {
  // A server on the legacy port is asked only once.
  const bool mayRepeat = status_ > WAIT_PEER_STATUS || server_.port != kLegacyNatServerPort;
  if (attempts_ > 0 && Elapsed(lastAttempt_, now_) < schedule.interval) return Turn::kWait;
  if (attempts_ == schedule.attempts) return Turn::kGiveUp;
  // Counted from when it was due, so that late timers do not add up.
  const bool onTime = attempts_ > 0 && Elapsed(lastAttempt_, now_) < 2 * schedule.interval;
  lastAttempt_ = onTime ? lastAttempt_ + schedule.interval : now_;
  return ++attempts_ == 1 || mayRepeat ? Turn::kSend : Turn::kWait;
}

bool CPeerConnect::RequestDue(Schedule schedule, NatConnectError error) {
  const Turn turn = NextTurn(schedule);
  if (turn == Turn::kGiveUp) Fail(error);
  return turn == Turn::kSend;
}

// Behind one public address the two can reach each other whatever the NAT is like.
void CPeerConnect::ChooseRoute() {
  if (skipP2P_ && wanAddress_.ip != peer_.wanAddress.ip) return FallBackToProxy();
  Enter(P2P_STATUS);
}

void CPeerConnect::FallBackToProxy() {
  if (!peer_.proxy.IsSet()) return Fail(kNatNoProxy);
  Enter(PROXY_REQ_STATUS);
}

void CPeerConnect::Establish(UdpAddress destination) {
  destination_ = destination;
  TracePrint("P2P connection has been established, the other uuid [%s:%u]; %s [%s:%d]\n", peer_.uuid.c_str(),
             peer_.serialNumber, destination.ip == peer_.proxy.ip ? "go proxy" : "the other address",
             destination.IpText().c_str(), destination.port);
  reports_.push_back({Report::Kind::kConnected, id_});
  Enter(CONNECTED_STATUS);
}

// `next` is CLOSED_STATUS or IDLE_STATUS.
void CPeerConnect::Leave(PeerStatus next) {
  if (status_ == CONNECTED_STATUS) {
    // The peer holds what was acknowledged for delivered, so it goes up ahead of the loss.
    while (QueueNextMessage()) continue;
    reports_.push_back({Report::Kind::kDisconnected, id_});
    leftAt_ = now_;
    refusedLength_ = 0;
    sender_.RequestReset();
    receiver_.RequestReset();
  }
  if (next == IDLE_STATUS) {
    id_ = static_cast<int32_t>((int64_t{id_} + kIdleIdStep) & std::numeric_limits<int32_t>::max());
    TracePrint("OnDisconnect m_conn_id[0x%x]", id_);
  } else {
    TracePrint("P2P disconnected,the other uuid[%s:%u] address[%s:%d]\n", peer_.uuid.c_str(),
               peer_.serialNumber, destination_.IpText().c_str(), destination_.port);
  }
  Enter(next);
}

void CPeerConnect::KeepAlive() {
  if (Elapsed(lastHeard_, now_) >= kSilenceLimit) {
    if (!sender_.IsAllAcked()) sender_.DumpState();
    Leave(CLOSED_STATUS);
  } else if (Elapsed(lastHeartbeat_, now_) >= kHeartbeatInterval) {
    lastHeartbeat_ = now_;
    socket_->SendTo(Encode(Heartbeat{heartbeatNumber_++}), destination_);
  }
}

bool CPeerConnect::IsFromPeer(const Datagram& datagram) {
  if (IsGreeting(WordOf(datagram.bytes))) return peer_.Proves(datagram);
  return datagram.from == destination_ || peer_.IsTrusted(datagram.from);
}

void CPeerConnect::SendConnectRequest(size_t sizeLimit) {
  const Bytes request = Encode(ConnectRequest{.serialNumber = serialNumber_,
                                              .uuid = ownUuid_,
                                              .targetUuid = peer_.uuid,
                                              .wanIp = wanAddress_.IpText(),
                                              .wanPort = wanAddress_.port,
                                              .localPort = socket_->LocalPort(),
                                              .localIps = localIps_,
                                              .targetSerialNumber = peer_.serialNumber,
                                              .proxyIp = peer_.proxy.IpText(),
                                              .proxyPort = peer_.proxy.port,
                                              .clockSeconds = ToSeconds(now_),
                                              .skipP2P = skipP2P_});
  socket_->SendTo(ByteView(request).first(std::min(request.size(), sizeLimit)), server_);
}

void CPeerConnect::SendHello(UdpAddress to, uint32_t count) {
  socket_->SendTo(Encode(Hello{serialNumber_, ownUuid_, static_cast<uint16_t>(count)}), to);
}

void CPeerConnect::AnswerHello(const Datagram& hello) {
  if (const auto greeting = Decode<Hello>(hello.bytes)) {
    socket_->SendTo(Encode(HelloResponse{serialNumber_, ownUuid_, greeting->count, kPeerFlags}), hello.from);
  }
}

}  // namespace TQ_QUARVEL
