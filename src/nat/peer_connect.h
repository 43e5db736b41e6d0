// One P2P connection, as a state machine fed with datagrams and the time:
//
//   WANIP -> REQUEST -> WAIT_PEER -> P2P ---------------------------> CONNECTED <-> IDLE
//                                     `-> PROXY_REQ -> PROXY_HELLO -'
//
// Every state may end in CLOSED. One thread gives it its events and so makes its callbacks; any thread may
// call the rest.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

#include "nat/event_io_thread.h"
#include "nat/nat_types.h"
#include "nat/peer.h"
#include "nat/udp_safe_recv.h"
#include "nat/udp_safe_send.h"
#include "runtime/clock.h"
#include "runtime/result.h"

namespace TQ_QUARVEL {

enum PeerStatus {
  WANIP_STATUS,
  REQUEST_STATUS,
  WAIT_PEER_STATUS,
  P2P_STATUS,
  PROXY_REQ_STATUS,
  PROXY_HELLO_STATUS,
  CONNECTED_STATUS,
  CLOSED_STATUS,
  IDLE_STATUS,
};

// A connection that goes idle takes a new id, this much higher, so the old one reaches nothing any more.
inline constexpr int32_t kIdleIdStep = 0x10000;

struct PeerSettings {
  int32_t id = 0;
  uint32_t serialNumber = 0;
  UdpAddress server;
  std::string ownUuid;
  std::string localIps;
  Peer peer;               // an initiator knows only the UUID
  bool answering = false;  // the peer asked for this connection
  bool skipP2P = false;
  NatCallbacks callbacks;
};

class CPeerConnect final : public CEventContext {
 public:
  CPeerConnect(PeerSettings settings, std::shared_ptr<DatagramSink> socket);

  void OnDatagram(const Datagram& datagram, NatTime now) override;
  void OnEvent(NatTime now) override;
  bool IsFinished() const override;

  // The id once connected, else the NatConnectError.
  Result<int32_t> WaitConnected(Milliseconds limit, const std::stop_token& stop);
  // Idle, and not holding data for its last user, behind which the next one's would have to wait.
  bool CanWakeUp() const;
  // Calls the peer of an idle connection back, and closes the connection when it does not come.
  Result<int32_t> WakeUp(const std::stop_token& stop);
  // The peer has asked again, so it has not seen this side's request.
  void SetRestart();
  // Tells the peer, and drops what has not been delivered.
  void CleanUp();

  // The number of bytes taken: 0 when there is no room now, -1 when too long or not connected under `id`.
  int32_t SafeSend(int32_t id, ByteView message, bool first, bool last, NatTime now);

  int32_t Id() const;
  PeerStatus Status() const;
  const std::string& PeerUuid() const { return peer_.uuid; }
  UdpAddress PeerWanAddress() const;
  // `linkWord` is written only for a relayed connection.
  NatRoute GetConnectType(uint32_t& linkWord) const;

 private:
  // How often a state sends its request before it gives up.
  struct Schedule {
    uint32_t interval;
    uint32_t attempts;
  };
  enum class Turn { kWait, kSend, kGiveUp };

  struct Report {
    enum class Kind { kConnected, kData, kDisconnected } kind;
    int32_t id = 0;
    Bytes message;
    size_t taken = 0;
  };

  // One function per state. Each gets the datagram that has arrived, or null as time passes.
  void Step(const Datagram* datagram);
  void AskPublicAddress(const Datagram* datagram);
  void RequestConnection(const Datagram* datagram);
  void AwaitPeerRequest(const Datagram* datagram);
  void PunchHole(const Datagram* datagram);
  void RegisterWithProxy(const Datagram* datagram);
  void GreetThroughProxy(const Datagram* datagram);
  void StayConnected(const Datagram* datagram);
  void StayIdle(const Datagram* datagram);

  void Enter(PeerStatus status);
  void Fail(NatConnectError error);
  Turn NextTurn(Schedule schedule);
  // True when the request is due; fails with `error` when the last one went unanswered.
  bool RequestDue(Schedule schedule, NatConnectError error);
  void ChooseRoute();
  void FallBackToProxy();
  void Establish(UdpAddress destination);
  void Leave(PeerStatus next);
  void KeepAlive();
  bool IsFromPeer(const Datagram& datagram);

  void SendConnectRequest(size_t sizeLimit = SIZE_MAX);
  void SendHello(UdpAddress to, uint32_t count);
  void AnswerHello(const Datagram& hello);
  void SendWord(MessageWord word);
  void Send(ByteView payload);

  void RecvProcess(ByteView payload);
  void FlushAcks();
  void FlushSlices();
  bool HasRoomFor(size_t length) const;
  bool QueueNextMessage();
  void DeliverReports(std::unique_lock<std::mutex>& lock);
  bool Deliver(Report& report) const;

  const std::shared_ptr<DatagramSink> socket_;
  const NatCallbacks callbacks_;
  const UdpAddress server_;
  const std::string ownUuid_;
  const std::string localIps_;
  const uint32_t serialNumber_;
  const bool answering_;
  const bool skipP2P_;

  mutable std::mutex mutex_;
  std::condition_variable_any statusChanged_;
  int32_t id_;
  Peer peer_;
  PeerStatus status_ = WANIP_STATUS;
  NatConnectError error_ = kNatNotReady;
  UdpAddress wanAddress_;
  UdpAddress destination_;

  NatTime now_ = 0;  // of the call being served
  uint32_t attempts_ = 0;
  NatTime lastAttempt_ = 0;
  NatTime lastHeard_ = 0;
  NatTime lastHeartbeat_ = 0;
  uint16_t heartbeatNumber_ = 0;

  CUdpSafeSendHelper sender_;
  UdpSafeRecvHelper receiver_;
  size_t refusedLength_ = 0;  // of a send that waits for room
  std::deque<Report> reports_;
  NatTime leftAt_ = 0;
  bool abandoned_ = false;
};

}  // namespace TQ_QUARVEL
