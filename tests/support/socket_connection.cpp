/*
 * Carries one TCP peer's traffic as asynchronous steps on the thread that runs the io_context.
 * Calls made elsewhere become tasks through Run and Post, which drop them once open_ is false.
 * Received bytes gather in unread_ until Deliver cuts them into requests or hands them raw to a
 * receiver. Outgoing bytes leave one write at a time, queued bytes before stream data. End closes
 * the socket, lets go of the callbacks and wakes whoever waits for the close.
 */
#include "support/socket_connection.h"

#include <algorithm>
#include <asio/post.hpp>
#include <asio/write.hpp>

namespace sim {

SocketConnection::SocketConnection(std::shared_ptr<asio::io_context> context, asio::ip::tcp::socket socket,
                                   std::function<void(const Request&)> onRequest)
    : context_(std::move(context)), socket_(std::move(socket)), onRequest_(std::move(onRequest)) {
  std::error_code ignored;  // the peer may have gone already; the first read tells
  peer_ = socket_.remote_endpoint(ignored);
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
}

void SocketConnection::Start(std::function<void()> first) {
  // Posted even from the connection's own thread, where Run would call at once. Read comes second,
  // so a receiver that the task sets is in place before the first bytes.
  Post([this, task = std::move(first)] {
    task();
    Read();
  });
}

void SocketConnection::Drop() {
  Run([this] { End(); });
}

void SocketConnection::SendBytes(std::string bytes) {
  Run([this, data = std::move(bytes)] {
    if (closing_) return;
    queued_ += data;
    Write();
  });
}

void SocketConnection::AddStream(Source source, Duration interval) {
  Run([this,
       stream = std::make_shared<ActiveStream>(ActiveStream{std::move(source), interval, Clock::now()})] {
    if (closing_) return;
    // The stream goes on both lists: streams_ says it is still wanted, dueStreams_ that its turn
    // has come. Leaving the first is enough to end it, as Pull looks there before it asks the
    // source.
    streams_.push_back(stream);
    dueStreams_.push_back(stream);
    Write();
  });
}

void SocketConnection::StopStreams() {
  Run([this] {
    streams_.clear();
    // A closing connection may have been waiting for its last stream to go before it shuts down
    // sending.
    Write();
  });
}

void SocketConnection::After(Duration delay, std::function<void()> task) {
  Run([this, time = Clock::now() + delay, later = std::move(task)] { At(time, later); });
}

void SocketConnection::Stall() {
  Run([this] { stalled_ = true; });
}

void SocketConnection::Resume() {
  Run([this] {
    stalled_ = false;
    // If reading_ is set, the pending read will call Deliver itself, or Deliver is running now and
    // its loop sees the flag.
    if (!reading_) Deliver();
  });
}

void SocketConnection::ReceiveBytes(std::function<void(std::string_view)> receiver) {
  Run([this, onBytes = std::move(receiver)] { onBytes_ = onBytes; });
}

void SocketConnection::Close() {
  Run([this] {
    closing_ = true;
    Write();
  });
}

void SocketConnection::Reset() {
  Run([this] {
    std::error_code ignored;
    // A linger time of zero makes the close drop unsent data and send a reset, so it has to be set
    // before End closes the socket.
    socket_.set_option(asio::socket_base::linger(true, 0), ignored);
    End();
  });
}

void SocketConnection::Run(std::function<void()> task) {
  if (!context_->get_executor().running_in_this_thread()) return Post(std::move(task));
  if (open_) task();
}

void SocketConnection::Post(std::function<void()> task) {
  // The lock makes the check and the post one step against End. The task checks open_ again, since
  // End may run between the two.
  std::lock_guard lock(postMutex_);
  if (!open_) return;
  asio::post(*context_, [self = shared_from_this(), posted = std::move(task)] {
    if (self->open_) posted();
  });
}

void SocketConnection::At(Clock::time_point time, std::function<void()> task) {
  // A list keeps this iterator valid while other timers come and go. A cancelled wait completes
  // here too, so the timer is erased either way and open_ decides whether the task runs.
  const auto timer = timers_.emplace(timers_.end(), *context_, time);
  timer->async_wait([self = shared_from_this(), timer, later = std::move(task)](std::error_code) {
    self->timers_.erase(timer);
    if (self->open_) later();
  });
}

void SocketConnection::Read() {
  if (!open_ || stalled_ || reading_) return;
  reading_ = true;
  socket_.async_read_some(asio::buffer(chunk_),
                          [self = shared_from_this()](std::error_code error, size_t size) {
                            if (error) return self->End();
                            self->unread_.append(self->chunk_.data(), size);
                            self->Deliver();
                          });
}

void SocketConnection::Deliver() {
  // Keeps a Resume inside a callback from entering Deliver again while rest still points into
  // unread_.
  reading_ = true;
  std::string_view rest = unread_;
  while (open_ && !stalled_ && !rest.empty()) {
    // A copy, because the callback may set another receiver or end the connection, and either
    // would destroy the function while it runs.
    if (const auto onBytes = onBytes_) {
      onBytes(std::exchange(rest, {}));
      break;
    }
    Request request;
    const size_t length = CutPacket(rest, request);
    if (length == 0) break;
    request.bytes = rest.substr(0, length);
    request.connection = shared_from_this();
    rest.remove_prefix(length);
    onRequest_(request);
  }
  // Drops what was consumed: with 100 bytes unread and 30 left in rest, the first 70 go.
  unread_.erase(0, unread_.size() - rest.size());
  reading_ = false;
  Read();
}

void SocketConnection::Write() {
  // leaving_ must not change while Asio sends from it. The flag also turns away a Write that a
  // source causes from inside Pull.
  if (writing_ || sendClosed_) return;
  writing_ = true;
  leaving_.clear();
  while (open_ && leaving_.empty() && queued_.empty() && !dueStreams_.empty()) Pull();
  if (!open_) return;
  if (leaving_.empty()) leaving_.swap(queued_);
  if (!leaving_.empty()) {
    asio::async_write(socket_, asio::buffer(leaving_),
                      [self = shared_from_this()](std::error_code error, size_t size) {
                        self->bytesSent_ += size;
                        self->writing_ = false;
                        // After a failure the reads go on: what the peer sent before it left still counts.
                        if (error) self->closing_ = self->sendClosed_ = true;
                        self->Write();
                      });
    return;
  }
  writing_ = false;
  if (closing_ && streams_.empty()) {
    // Closing the socket with bytes unread would reset the peer, so that waits for the peer's own close.
    sendClosed_ = true;
    std::error_code ignored;
    socket_.shutdown(asio::socket_base::shutdown_send, ignored);
  }
}

// Gives the stream whose turn it is the chance to fill leaving_.
void SocketConnection::Pull() {
  const std::shared_ptr<ActiveStream> stream = std::move(dueStreams_.front());
  dueStreams_.pop_front();
  if (std::find(streams_.begin(), streams_.end(), stream) == streams_.end()) return;
  // A source that returns false is finished, but bytes it added in that last call are still sent.
  if (!stream->source(leaving_) || !open_) {
    streams_.remove(stream);
  } else if (stream->interval == Duration::zero() && !leaving_.empty()) {
    dueStreams_.push_back(stream);
  } else {
    // A source with nothing to give yet is asked again shortly.
    stream->due =
        stream->interval == Duration::zero() ? Clock::now() + Duration(1) : stream->due + stream->interval;
    // An interval counts from the last due time, so delays do not add up: with 40 ms, a turn due
    // at 40 but taken at 45 is followed by one at 80.
    At(stream->due, [this, stream] {
      dueStreams_.push_back(stream);
      Write();
    });
  }
}

void SocketConnection::End() {
  {
    std::lock_guard lock(postMutex_);
    open_ = false;
  }
  std::error_code ignored;
  // Cancelled first, as Wine can lose the completion of a read whose data arrives as its socket closes.
  socket_.cancel(ignored);
  socket_.close(ignored);
  // Cancelling only queues the handlers, so none of them erases a timer during this loop.
  for (asio::steady_timer& timer : timers_) timer.cancel();
  // These may hold the connection itself.
  onBytes_ = nullptr;
  streams_.clear();
  dueStreams_.clear();
  ended_.Set();
}

}  // namespace sim
