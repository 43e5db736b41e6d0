// One connection of the P2P library as a byte stream: it fills a socket's inbox and empties its sends as fast
// as the connection takes them. Any thread.
#pragma once

#include <memory>
#include <mutex>

#include "transport/packet_inbox.h"
#include "transport/send_queue.h"

namespace TQ_QUARVEL {

class NatLink {
 public:
  NatLink(int32_t connId, std::shared_ptr<PacketInbox> inbox) : inbox_(std::move(inbox)), connId_(connId) {}
  ~NatLink() { Close(); }

  bool IsOpen() const;
  // kSocketOk, kSocketNotConnected, kSocketQueueFull, or kSocketFailed for an empty packet.
  int32_t Send(ByteView packet);
  void Close();

  // What the library reports.
  size_t OnData(ByteView bytes) { return inbox_->Append(bytes); }
  void OnWritable();
  void OnDisconnect();

 private:
  static constexpr int32_t kNoConnection = 0;

  void UdpSendPump();
  // Forgets the connection, whose id may soon mean another, and returns that id.
  int32_t End();

  const std::shared_ptr<PacketInbox> inbox_;
  mutable std::mutex mutex_;
  int32_t connId_;
  SendQueue sendQueue_;
};

}  // namespace TQ_QUARVEL
