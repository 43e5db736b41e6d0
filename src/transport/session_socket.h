// What every session socket does with what it receives: the callbacks, the capture of the login reply, and
// the wait of packets and loss until the callbacks are set. A subclass only moves the bytes. Must be owned by
// a shared_ptr; threads as for ISocketInterface.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "transport/packet_inbox.h"
#include "transport/socket_interface.h"

namespace TQ_QUARVEL {

class SessionSocket : public ISocketInterface,
                      public PacketSink,
                      public std::enable_shared_from_this<SessionSocket> {
 public:
  void SetCallBack(DeviceDisconnectCallback onDisconnect, DevicePacketCallback onPacket) final;
  void SetLink(LinkKind linkKind, uint32_t linkIndex) final;
  void Resume() final;
  AnswerWait AwaitAnswer() final;
  std::optional<Bytes> GetLoginReply(Milliseconds wait) final;
  void SetSocketKind(SocketKind kind) final;
  SocketKind GetSocketKind() const final;

 protected:
  // Whether SocketKind::kRelay changes how the stream is cut.
  enum class Framing { kPlainOnly, kByKind };

  explicit SessionSocket(Framing framing) : framing_(framing) {}

  // Begins a connection and forgets the one before. The subclass fills the inbox and ends it with
  // OnDisconnect for a loss or OnClose for a close.
  std::shared_ptr<PacketInbox> NewInbox();

  // Begins a connection whose inbox has another sink, which passes on to this one under `connId`.
  void AdoptInbox(std::shared_ptr<PacketInbox> inbox, uint32_t connId);

  PacketVerdict Deliver(uint32_t connId, const Frame& frame);
  bool OnLoss(uint32_t connId) final;
  void OnClosed(uint32_t connId) final;

 private:
  struct Callbacks {
    DeviceDisconnectCallback onDisconnect;
    DevicePacketCallback onPacket;
  };

  bool OnFrame(uint32_t connId, const Frame& frame) final;
  void Begin(std::shared_ptr<PacketInbox> inbox, uint32_t connId, bool expectsLogin);
  bool IsCurrent(uint32_t connId) const { return inbox_ && connId == connId_; }
  bool IsRelay() const { return framing_ == Framing::kByKind && kind_ == SocketKind::kRelay; }
  bool IsLoginReply(const Frame& frame, const std::optional<Packet>& packet) const;
  void EndLoginWait();

  const Framing framing_;
  mutable std::mutex mutex_;
  std::shared_ptr<const Callbacks> callbacks_;  // null until they are first set
  LinkKind linkKind_ = LinkKind::kMain;
  uint32_t linkIndex_ = 0;
  SocketKind kind_ = SocketKind::kOrdinary;

  std::shared_ptr<PacketInbox> inbox_;  // null while closed
  uint32_t connId_ = 0;
  bool expectsLogin_ = false;
  std::optional<Bytes> loginReply_;
  std::condition_variable loginEvent_;
};

}  // namespace TQ_QUARVEL
