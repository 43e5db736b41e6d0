// The device's end of one TCP connection. Any thread may call it, also after it or its recorder has gone.
// Nothing but WaitClosed blocks. What one thread asks for happens in order, and after the handler that is
// running on this connection has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "support/packet.h"
#include "support/waiting.h"

namespace sim {

class Connection {
 public:
  // Appends the stream's next bytes to `out`, which comes empty, and returns whether more will follow.
  using Source = std::function<bool(std::string& out)>;

  virtual ~Connection() = default;

  void Send(const Packet& packet) { SendBytes(packet.Bytes()); }
  virtual void SendBytes(std::string bytes) = 0;

  // Asks `source` for more whenever all earlier bytes have left, so a peer that stops reading stops it; with
  // an `interval`, once per interval on average. Several streams on one connection take turns. What one call
  // gives leaves in one write, so for speed give many packets at once.
  void Stream(Source source, Duration interval = {}) { AddStream(std::move(source), interval); }
  // Streams `data` as the bodies of copies of `header`, each of at most `bodySize` bytes, and then
  // `trailer` as it is. (What Send is given meanwhile goes out between two packets, not after the last.)
  void StreamPackets(Packet header, std::string data, size_t bodySize, std::string trailer = {});
  // Asks no source again. What they have given still leaves.
  virtual void StopStreams() = 0;

  // Runs `task` on the connection's thread after `delay`, unless the connection has ended by then.
  virtual void After(Duration delay, std::function<void()> task) = 0;

  // While stalled nothing is read, so the peer's sends back up.
  virtual void Stall() = 0;
  virtual void Resume() = 0;

  // From now on received bytes go to `receiver` uncut: for peers that speak another protocol.
  virtual void ReceiveBytes(std::function<void(std::string_view)> receiver) = 0;

  // Ends the stream in good order, once everything sent and streamed has left.
  virtual void Close() = 0;
  // Aborts the connection at once.
  virtual void Reset() = 0;

  // The connection has ended when the peer has closed its side, or with a reset by either side.
  virtual bool WaitClosed() const = 0;
  virtual bool IsClosed() const = 0;

  // Bytes that the system has taken so far.
  virtual uint64_t BytesSent() const = 0;
  virtual std::string PeerAddress() const = 0;
  virtual uint16_t PeerPort() const = 0;

 private:
  virtual void AddStream(Source source, Duration interval) = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// A received packet. Keep a copy to answer it later.
struct Request : Packet {
  std::string bytes;  // exactly as received
  ConnectionPtr connection;

  // The answer: the next message id, with this request's session, sequence and form.
  Packet Answer(std::string answerBody) const;
  // { "Name", "Ret", "SessionID" }, for answers that need further members.
  Json::Value Envelope(int ret = kRetOk) const;

  void Reply(int ret = kRetOk) const { ReplyText(JsonText(Envelope(ret))); }
  // Answers with `record` under the request's name.
  void ReplyRecord(const Json::Value& record, int ret = kRetOk) const;
  void ReplyText(std::string text) const { connection->Send(Answer(std::move(text))); }
};

}  // namespace sim
