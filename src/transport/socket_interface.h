// A connection as a device session sees it: whole packets out, whole packets and the loss in.
//
// Every method may be called from any thread, also inside the socket's own callbacks, and the last reference
// may be dropped anywhere; that closes the connection.
//
// Callbacks run on transport threads with no lock held, never inside a method of the socket, and one at a
// time in the whole process. Close and SetCallBack do not wait for them, so one call that was already under
// way may still run after they return: a callback must own, or hold weakly, what it touches.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "runtime/bytes.h"
#include "runtime/clock.h"
#include "transport/endpoint.h"
#include "transport/packet.h"

namespace TQ_QUARVEL {

enum class ConnectType : uint32_t { kTcp = 0, kUdp = 1, kP2p = 2, kAccepted = 3, kRelay = 4 };

// What a connection is for. The socket only hands it back with the loss.
enum class LinkKind : uint32_t { kMain = 0, kMedia = 1, kTalk = 2, kDownload = 3 };

enum class SocketKind : uint32_t { kOrdinary = 0, kRelay = 200 };

enum class PacketVerdict {
  kTaken,
  // Taken, and an accepted connection is closed at its server's next heartbeat. Client sockets stay open.
  kClose,
  // The packet stays first in line and holds back its own connection only, which does not time out meanwhile.
  // It is offered again after Resume, or after 50 ms.
  kNotNow,
};

// Held by a caller who waits for an answer on a connection, from before the request goes out: until it is
// dropped, what that connection receives is read and delivered ahead of the streams of other connections.
// Empty when there was no connection. Any thread.
class AnswerWait {
 public:
  // What a caller can wait on.
  class Target {
   public:
    virtual ~Target() = default;
    virtual void BeginWait() noexcept = 0;
    virtual void EndWait() noexcept = 0;
  };

  AnswerWait() = default;
  explicit AnswerWait(std::shared_ptr<Target> target) : target_(std::move(target)) {
    if (!target_) return;
    all_.fetch_add(1, std::memory_order_relaxed);
    target_->BeginWait();
  }
  AnswerWait(AnswerWait&& other) noexcept = default;
  AnswerWait& operator=(AnswerWait&& other) noexcept {
    if (this != &other) {
      End();
      target_ = std::move(other.target_);
    }
    return *this;
  }
  ~AnswerWait() { End(); }

  // Whether a caller waits on any connection of the process.
  static bool AnyLives() noexcept { return all_.load(std::memory_order_relaxed) > 0; }

 private:
  void End() {
    if (!target_) return;
    std::exchange(target_, nullptr)->EndWait();
    all_.fetch_sub(1, std::memory_order_relaxed);
  }

  inline static std::atomic<int> all_ = 0;
  std::shared_ptr<Target> target_;
};

// Gets every packet whose header begins with the head flag, lent for the call.
using DevicePacketCallback = std::function<PacketVerdict(const Packet& packet)>;

// Called once per lost connection, after its last complete packet. Close is not a loss.
using DeviceDisconnectCallback = std::function<void(LinkKind linkKind, uint32_t linkIndex)>;

class ISocketInterface {
 public:
  virtual ~ISocketInterface() = default;

  // kSocketOk, kSocketAlreadyOpen, or a failure below 1. For a P2P-carried socket the remote address is the
  // device's UUID and `p2pType`, unless null, receives how the device was reached.
  virtual int32_t Connect(const Endpoint& local, const Endpoint& remote, Milliseconds timeout,
                          int32_t* p2pType) = 0;
  int32_t ConnectTo(const Endpoint& remote, Milliseconds timeout) {
    return Connect({}, remote, timeout, nullptr);
  }

  // Drops undelivered packets and queued sends, and ends a Connect under way. The socket may connect again.
  virtual void Close() = 0;

  // Sends or queues one framed packet and never blocks. Above 0 when it is on its way.
  virtual int32_t Send(ByteView packet) = 0;

  // Either may be empty, which drops what it would get. Until the first call, the packets that follow a login
  // reply and the loss of the connection wait for it.
  virtual void SetCallBack(DeviceDisconnectCallback onDisconnect, DevicePacketCallback onPacket) = 0;
  virtual void SetLink(LinkKind linkKind, uint32_t linkIndex) = 0;

  // Offers a packet that was answered with kNotNow again.
  virtual void Resume() = 0;

  // For a caller who is about to send a request and wait for its answer on this connection.
  virtual AnswerWait AwaitAnswer() { return {}; }

  // The login reply of this connection, whole as it came: a packet with fewer than 200 body bytes or, on a
  // relay socket, a relay message of 16 to 219 bytes. Waits for it at most `wait`, and not beyond a loss.
  virtual std::optional<Bytes> GetLoginReply(Milliseconds wait) = 0;

  virtual void SetSocketKind(SocketKind kind) = 0;
  virtual SocketKind GetSocketKind() const = 0;

  // Keeps a copy of the packet and sends it at the next heartbeat and then every `interval`. `timeout`
  // becomes the longest silence, once something was received, that is not a loss. An empty packet is refused.
  virtual int32_t SetKeepAlivePacket(ByteView packet, Milliseconds interval, Milliseconds timeout) = 0;
  // On by default.
  virtual int32_t SetTimeoutCheck(bool on) = 0;
  // Off by default and after Close. A TCP socket then connects again by itself after a loss.
  virtual int32_t SetReconnect(bool on) = 0;

  // To be called about once a second: drives the keep-alive, the time-out and the reconnection. Never blocks.
  virtual void HeartbeatTick() = 0;
};

// Null for an unknown type. A relay socket is an ordinary TCP socket until its kind is set.
std::shared_ptr<ISocketInterface> CreateDeviceSocket(ConnectType type);

}  // namespace TQ_QUARVEL
