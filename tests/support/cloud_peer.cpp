/*
 * Plays a device's end of one connection, passing bytes between the client's UDP slices and a TCP
 * connection, or echoing them. Announce makes the device known; the first hello opens the TCP side
 * and starts the tick, which flushes the stream, sends heartbeats and notices the end. Client data
 * runs from Receive through the stream to ToRecorder, the recorder's from ReadRecorder into the
 * stream and out by Send, with the faults of CrossLink both ways. The flags and buffers have no
 * lock, so the work must stay on one thread.
 */
#include "support/cloud_peer.h"

#include <asio/write.hpp>

namespace sim {
namespace {

constexpr Duration kTick{20};
constexpr uint32_t kTicksPerHeartbeat = 250;
constexpr Duration kReorderDelay{3};
constexpr size_t kMaxBacklog = 128;  // slices; beyond it the recorder is held back

}  // namespace

CloudPeer::CloudPeer(asio::io_context& context, Setup setup)
    : context_(context),
      setup_(std::move(setup)),
      uuid_(setup_.request.Text(108, 96)),
      port_(context, {setup_.address, 0},
            [this](UdpPort& port, const Endpoint& sender, const Wire& datagram) {
              if (!setup_.intercept(port, sender, datagram)) Receive(sender, datagram);
            }),
      stream_([this](const std::string& slice) { CrossLink([this, slice] { Send(PeerData(slice)); }); },
              [this](const std::string& bytes) { ToRecorder(bytes); }),
      random_(setup_.options.faults.seed),
      recorder_(context) {}

bool CloudPeer::Serves(const Wire& request) const {
  // A hello has these two fields at the same offsets as a connect request, so both can be matched.
  return request.Number(4) == setup_.request.Number(4) && request.Text(8, 100) == setup_.request.Text(8, 100);
}

CloudPeer::Endpoint CloudPeer::Client() const {
  return {asio::ip::make_address(setup_.request.Text(208, 16)),
          static_cast<uint16_t>(setup_.request.Number(224, 2))};
}

void CloudPeer::Announce() {
  const std::string clientUuid = setup_.request.Text(8, 100);
  const uint32_t clientSerial = setup_.request.Number(4);
  const uint16_t port = port_.Local().port();
  // Sent before the connect request, so that the proxy can know the device by the time the client
  // hears of it.
  if (setup_.options.route == Route::kProxy) {
    port_.Send(setup_.proxy, Wire::Of(kProxyRequest, 212)
                                 .PutText(4, uuid_)
                                 .Put(104, setup_.serial)
                                 .PutText(108, clientUuid)
                                 .Put(208, clientSerial));
  }
  port_.Send(setup_.server, Wire::Of(kConnectRequest, 360)
                                .Put(4, setup_.serial)
                                .PutText(8, uuid_)
                                .PutText(108, clientUuid)
                                .PutText(208, setup_.address.to_string())
                                .Put(224, port, 2)
                                .Put(226, port, 2)
                                .Put(328, clientSerial));
}

void CloudPeer::Receive(const Endpoint& sender, const Wire& datagram) {
  if (ended_ || (setup_.options.route == Route::kProxy && sender != setup_.proxy)) return;
  switch (datagram.Word()) {
    case kHello:
      if (!Serves(datagram)) return;
      // Each matching hello is answered, since an earlier answer may have been lost; Open acts on
      // the first alone.
      port_.Send(sender, Greeting(kHelloAnswer, uuid_, setup_.serial, datagram.Number(108)));
      return Open(sender);
    case kPeerData:
      return CrossLink([this, slice = Wire{datagram.From(12)}] {
        stream_.Receive(slice);
        // The slice may have acknowledged data, and so may allow a read that the backlog held up.
        ReadRecorder();
      });
    case kGoIdle: return stream_.Reset();
    case kWakeUp: return Send(Wire::Of(kWakeUpAnswer));
    case kPeerClose: return End();
    default: return;
  }
}

void CloudPeer::Open(const Endpoint& sender) {
  if (std::exchange(open_, true)) return;
  destination_ = sender;
  if (setup_.tcpPort != Cloud::kEcho) {
    asio::error_code error;
    recorder_.connect({asio::ip::address_v4::loopback(), setup_.tcpPort}, error);
    // Kept before set_option overwrites the error. A failed connection counts as a closed
    // recorder, so Tick sends the client a close.
    recorderClosed_ = static_cast<bool>(error);
    recorder_.set_option(asio::ip::tcp::no_delay(true), error);
    ReadRecorder();
  }
  Tick();
}

void CloudPeer::End() {
  ended_ = true;
  asio::error_code ignored;
  // What the client sent last is still to be read, so the recorder sees an orderly end after it.
  if (leaving_.empty()) recorder_.shutdown(asio::socket_base::shutdown_send, ignored);
}

void CloudPeer::Tick() {
  if (ended_) return;
  // Waits until the stream's backlog is empty, so that the recorder's last data is out before the
  // close.
  if (recorderClosed_ && stream_.Backlog() == 0) {
    Send(Wire::Of(kPeerClose));
    return End();
  }
  stream_.Flush();
  if (++ticks_ % kTicksPerHeartbeat == 0) {
    Send(Wire::Of(kHeartbeat).Put(4, ticks_ / kTicksPerHeartbeat, 2).Put(6, 2, 2));
  }
  After(kTick, [this] { Tick(); });
}

void CloudPeer::CrossLink(const std::function<void()>& pass) {
  const LinkFaults& faults = setup_.options.faults;
  const auto happens = [this](double chance) { return std::bernoulli_distribution(chance)(random_); };
  if (happens(faults.loss)) return;
  for (int copies = happens(faults.duplication) ? 2 : 1; copies > 0; --copies) {
    // Drawn anew for each copy. With a latency of 10 a held slice takes 13, and those sent within
    // the next 3 can pass it.
    const Duration delay = faults.latency + (happens(faults.reordering) ? kReorderDelay : Duration{});
    delay == Duration{} ? pass() : After(delay, pass);
  }
}

void CloudPeer::After(Duration delay, std::function<void()> task) {
  // A list keeps iterators valid while other timers come and go, so each handler can erase its
  // own.
  const auto timer = timers_.emplace(timers_.end(), context_, delay);
  timer->async_wait([this, timer, task = std::move(task)](asio::error_code error) {
    if (error) return;
    timers_.erase(timer);
    task();
  });
}

void CloudPeer::ToRecorder(const std::string& bytes) {
  if (setup_.tcpPort == Cloud::kEcho) return stream_.Write(bytes);
  queued_ += bytes;
  WriteRecorder();
}

void CloudPeer::WriteRecorder() {
  if (!leaving_.empty()) return;
  // When a write was still running at the close, End left the shutdown out; this calls it again
  // once both buffers are empty.
  if (queued_.empty()) return ended_ ? End() : void();
  // The buffer must not change until the write is done, so new bytes gather in queued_ meanwhile.
  leaving_.swap(queued_);
  asio::async_write(recorder_, asio::buffer(leaving_), [this](asio::error_code error, size_t) {
    if (error) return;
    leaving_.clear();
    WriteRecorder();
  });
}

void CloudPeer::ReadRecorder() {
  // One read at a time, as they share chunk_. At 129 slices reading stops, TCP holds the recorder
  // back, and Receive starts it again.
  if (reading_ || recorderClosed_ || !recorder_.is_open() || stream_.Backlog() > kMaxBacklog) return;
  reading_ = true;
  recorder_.async_read_some(asio::buffer(chunk_), [this](asio::error_code error, size_t size) {
    reading_ = false;
    recorderClosed_ = static_cast<bool>(error);
    if (ended_) return;
    stream_.Write({chunk_.data(), size});
    ReadRecorder();
  });
}

}  // namespace sim
