// The connection as its owner sees it, and the data path. Its states are in peer_states.cpp.
#include "nat/peer_connect.h"

#include <algorithm>
#include <cstdio>

#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

constexpr int32_t kSendBufferSize = 0x16000;
constexpr size_t kSendWindow = 0x14000;
constexpr size_t kMaxWaitingReports = 256;
constexpr uint32_t kLingerLimit = 30'000;  // for messages still undelivered when the connection ends
// Milliseconds, 1100 in all; WAKEUP is sent again before each wait.
constexpr int kWakeUpWaits[] = {100, 100, 200, 300, 400};

}  // namespace

CPeerConnect::CPeerConnect(PeerSettings settings, std::shared_ptr<DatagramSink> socket)
    : socket_(std::move(socket)),
      callbacks_(std::move(settings.callbacks)),
      server_(settings.server),
      ownUuid_(std::move(settings.ownUuid)),
      localIps_(std::move(settings.localIps)),
      serialNumber_(settings.serialNumber),
      answering_(settings.answering),
      skipP2P_(settings.skipP2P),
      id_(settings.id),
      peer_(std::move(settings.peer)) {
  sender_.SetBufSize(kSendBufferSize);
}

// Reports that the step queues stay queued; OnEvent delivers them, since callbacks must run with
// the mutex released.
void CPeerConnect::OnDatagram(const Datagram& datagram, NatTime now) {
  const std::lock_guard lock(mutex_);
  now_ = now;
  const PeerStatus before = status_;
  Step(&datagram);
  // The new state's first request must be out before the next datagram is taken for its answer.
  if (status_ != before) Step(nullptr);
}

void CPeerConnect::OnEvent(NatTime now) {
  std::unique_lock lock(mutex_);
  now_ = now;
  Step(nullptr);
  DeliverReports(lock);
  if (refusedLength_ == 0 || !HasRoomFor(refusedLength_)) return;
  // Cleared before the callback, so a send that is refused from inside it, or from another thread,
  // is noted afresh and gets its own call later.
  refusedLength_ = 0;
  const int32_t id = id_;
  lock.unlock();
  if (callbacks_.writable) callbacks_.writable(id);
}

bool CPeerConnect::IsFinished() const {
  const std::lock_guard lock(mutex_);
  return status_ == CLOSED_STATUS && reports_.empty();
}

Result<int32_t> CPeerConnect::WaitConnected(Milliseconds limit, const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  statusChanged_.wait_for(lock, stop, limit,
                          [this] { return status_ == CONNECTED_STATUS || status_ == CLOSED_STATUS; });
  if (status_ == CONNECTED_STATUS) return id_;
  // Closed and stopped both give error_, which starts out as kNatNotReady; only a plain timeout
  // gives kNatConnectTimedOut.
  return Failure{status_ == CLOSED_STATUS || stop.stop_requested() ? error_ : kNatConnectTimedOut};
}

bool CPeerConnect::CanWakeUp() const {
  const std::lock_guard lock(mutex_);
  return status_ == IDLE_STATUS && std::ranges::count(reports_, Report::Kind::kData, &Report::kind) == 0;
}

// Sends up to five WAKEUPs and leaves the loop as soon as another thread moves the status on from
// idle. A stop request cuts the waits short, and a connection that is still idle then is closed.
Result<int32_t> CPeerConnect::WakeUp(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  for (int wait : kWakeUpWaits) {
    if (status_ != IDLE_STATUS) break;
    SendWord(MessageWord::WAKEUP);
    statusChanged_.wait_for(lock, stop, Milliseconds(wait), [this] { return status_ != IDLE_STATUS; });
  }
  if (status_ == CONNECTED_STATUS) return id_;
  if (status_ == IDLE_STATUS) {
    TracePrint("ForceClose===>>");
    SendWord(MessageWord::CLOSE_CON);
    Leave(CLOSED_STATUS);
  }
  return Failure{kNatDeviceSilent};
}

void CPeerConnect::SetRestart() {
  const std::lock_guard lock(mutex_);
  if (status_ == P2P_STATUS) SendConnectRequest(ConnectRequest::kSizeWithoutSkipFlag);
}

void CPeerConnect::CleanUp() {
  std::printf("======>CPeerConnect::CleanUp\n");
  const std::lock_guard lock(mutex_);
  // From here on DeliverReports drops queued data but still delivers the connected and
  // disconnected reports.
  abandoned_ = true;
  if (status_ == CONNECTED_STATUS) SendWord(MessageWord::CLOSE_CON);
  if (status_ != CLOSED_STATUS) Leave(CLOSED_STATUS);
}

int32_t CPeerConnect::Id() const {
  const std::lock_guard lock(mutex_);
  return id_;
}

PeerStatus CPeerConnect::Status() const {
  const std::lock_guard lock(mutex_);
  return status_;
}

UdpAddress CPeerConnect::PeerWanAddress() const {
  const std::lock_guard lock(mutex_);
  return peer_.wanAddress;
}

NatRoute CPeerConnect::GetConnectType(uint32_t& linkWord) const {
  const std::lock_guard lock(mutex_);
  if (status_ != CONNECTED_STATUS) return kNatNoSuchConnection;
  if (destination_.ip != peer_.proxy.ip) return kNatDirect;
  linkWord = peer_.linkWord;
  return kNatByProxy;
}

int32_t CPeerConnect::SafeSend(int32_t id, ByteView message, bool first, bool last, NatTime now) {
  const std::lock_guard lock(mutex_);
  // An id from before the connection went idle no longer matches, so its old user cannot send into
  // the new session.
  if (status_ != CONNECTED_STATUS || id != id_) {
    std::printf("<ERROR>: <m_curStatus[%d]!= CONNECTED_STATUS...\n", status_);
    return -1;
  }
  if (message.size() > kNatMaxMessage) {
    std::printf("<ERROR>:len[%zu] > [%zu] failed...\n", message.size(), kNatMaxMessage);
    return -1;
  }
  if (!HasRoomFor(message.size())) {
    // Remembered so that OnEvent calls writable once this length fits. A later refusal overwrites
    // it, so the latest length is the one waited for.
    refusedLength_ = message.size();
    return 0;
  }
  now_ = now;
  const size_t taken = sender_.PutMessage(message, first, last);
  FlushSlices();
  return static_cast<int32_t>(taken);
}

// The window is smaller than the sender's ring by enough that a message which passes here is taken whole.
bool CPeerConnect::HasRoomFor(size_t length) const {
  // Each pending slice counts at full size, whatever it holds. The window is 81920 bytes, so the
  // longest message, 40992, passes while the pending slices account for at most 40928.
  return length + (kDefaultSliceSize + SliceHeader::kSize) * sender_.GetPendingCount() <= kSendWindow;
}

void CPeerConnect::SendWord(MessageWord word) { socket_->SendTo(Encode(word), destination_); }

void CPeerConnect::Send(ByteView payload) {
  static_assert(kDefaultSliceSize <= PeerData::kMaxPayload);
  socket_->SendTo(Encode(PeerData{static_cast<uint16_t>(payload.size()), payload}), destination_);
}

void CPeerConnect::FlushAcks() {
  while (const auto ack = receiver_.GetAckPacket()) Send(*ack);
}

void CPeerConnect::FlushSlices() {
  for (ByteView slice : sender_.GetSlices(now_)) Send(slice);
}

void CPeerConnect::RecvProcess(ByteView payload) {
  const auto header = SliceHeader::Read(payload);
  // An ack is a header and nothing more. A payload without a readable header is bare data, which
  // bypasses the receiver and is handled by the last two branches.
  if (header && header->Has(SliceHeader::kAck) && payload.size() == SliceHeader::kSize) {
    sender_.OnAck(header->seq, header->count, now_);
  } else if (header && header->Has(SliceHeader::kData)) {
    receiver_.PutSlice(payload);
  } else if (header) {
    std::printf("<ERROR>:RecvProcess Invalid Date Head\n");
  } else if (reports_.size() < kMaxWaitingReports) {
    while (QueueNextMessage()) continue;
    // Whole messages already in the receiver are queued first, so this one keeps its place behind
    // them.
    reports_.push_back({Report::Kind::kData, id_, Bytes(payload.begin(), payload.end())});
  } else {
    // Bare data is never sent again and cannot be held back; going on would leave a hole in the stream.
    SendWord(MessageWord::CLOSE_CON);
    Leave(CLOSED_STATUS);
  }
}

bool CPeerConnect::QueueNextMessage() {
  auto message = receiver_.GetWholeMessage();
  if (message) reports_.push_back({Report::Kind::kData, id_, std::move(*message)});
  return message.has_value();
}

// A message leaves the receiver only when all before it were taken; that is what holds the peer back.
void CPeerConnect::DeliverReports(std::unique_lock<std::mutex>& lock) {
  while (!reports_.empty() || QueueNextMessage()) {
    Report& report = reports_.front();  // stays in place while other threads append
    // Going idle raises id_ by 65536, so a report queued under id 5 counts as ended once id_ is
    // 65541. Its data is still offered until 30000 ms have passed since leftAt_.
    const bool ended = status_ == CLOSED_STATUS || report.id != id_;
    const bool unwanted = abandoned_ || (ended && Elapsed(leftAt_, now_) >= kLingerLimit);
    // Only data can be dropped; the owner still hears of the connection's start and end.
    if (report.kind != Report::Kind::kData || !unwanted) {
      // Callbacks may send or close, which takes this same mutex, so holding it here would
      // deadlock.
      lock.unlock();
      const bool taken = Deliver(report);
      lock.lock();
      if (!taken) return;
    }
    reports_.pop_front();
  }
}

// Runs with the mutex released, so it may touch only the report and the const callbacks_.
bool CPeerConnect::Deliver(Report& report) const {
  if (report.kind == Report::Kind::kData) {
    if (report.message.empty() || !callbacks_.data) return true;
    // If 600 of 1000 bytes are taken, this returns false, the report stays at the front of the
    // queue, and the next OnEvent offers the other 400 from offset 600.
    report.taken += callbacks_.data(report.id, ByteView(report.message).subspan(report.taken));
    return report.taken >= report.message.size();
  }
  const auto& callback =
      report.kind == Report::Kind::kConnected ? callbacks_.connected : callbacks_.disconnected;
  if (callback) callback(report.id);
  return true;
}

}  // namespace TQ_QUARVEL
