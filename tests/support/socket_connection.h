// A Connection over an Asio socket, for Network alone. Its state belongs to the one thread that runs its
// io_context; calls from other threads are passed there.
#pragma once

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <deque>
#include <list>

#include "support/connection.h"

namespace sim {

class SocketConnection final : public Connection, public std::enable_shared_from_this<SocketConnection> {
 public:
  SocketConnection(std::shared_ptr<asio::io_context> context, asio::ip::tcp::socket socket,
                   std::function<void(const Request&)> onRequest);

  // Has the connection's thread run `first`, then begin to read. Runs nothing before it returns.
  void Start(std::function<void()> first);
  // Closes the socket without waiting for anything.
  void Drop();
  // The same, on the connection's thread or in place of Start.
  void End();

  void SendBytes(std::string bytes) override;
  void StopStreams() override;
  void After(Duration delay, std::function<void()> task) override;
  void Stall() override;
  void Resume() override;
  void ReceiveBytes(std::function<void(std::string_view)> receiver) override;
  void Close() override;
  void Reset() override;
  bool WaitClosed() const override { return ended_.Wait(); }
  bool IsClosed() const override { return ended_.IsSet(); }
  uint64_t BytesSent() const override { return bytesSent_; }
  std::string PeerAddress() const override { return peer_.address().to_string(); }
  uint16_t PeerPort() const override { return peer_.port(); }

 private:
  using Clock = std::chrono::steady_clock;

  struct ActiveStream {
    Source source;
    Duration interval;
    Clock::time_point due;
  };

  void AddStream(Source source, Duration interval) override;
  void Run(std::function<void()> task);
  void Post(std::function<void()> task);
  void At(Clock::time_point time, std::function<void()> task);
  void Read();
  void Deliver();
  void Write();
  void Pull();

  const std::shared_ptr<asio::io_context> context_;  // a socket must not outlive it
  asio::ip::tcp::socket socket_;
  asio::ip::tcp::endpoint peer_;
  const std::function<void(const Request&)> onRequest_;
  std::function<void(std::string_view)> onBytes_;
  std::list<asio::steady_timer> timers_;

  std::array<char, 16384> chunk_;
  std::string unread_;
  bool reading_ = false;  // a read is under way, or its bytes are being delivered
  bool stalled_ = false;

  std::string queued_;
  std::string leaving_;
  std::deque<std::shared_ptr<ActiveStream>> dueStreams_;
  std::list<std::shared_ptr<ActiveStream>> streams_;
  bool writing_ = false;
  bool closing_ = false;
  bool sendClosed_ = false;
  std::atomic<uint64_t> bytesSent_ = 0;

  std::mutex postMutex_;  // nothing is posted once the connection has ended: its thread may be gone
  bool open_ = true;
  Event ended_;
};

}  // namespace sim
