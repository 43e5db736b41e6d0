#include "support/scripted_device.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "api/library.h"
#include "quarvel/quarvel.h"
#include "runtime/last_error.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace fuzz {
namespace {

constexpr std::string_view kSuccess = R"({"Ret":100})";
constexpr const char* kDeviceTypes[] = {"DVR", "NVS", "IPC", "HVR", "IVR", "MVR"};

thread_local ScriptedDevice* current = nullptr;

}  // namespace

class ScriptedDevice::Socket final : public ISocketInterface {
 public:
  int32_t Connect(const Endpoint&, const Endpoint&, Milliseconds, int32_t*) override { return kSocketOk; }
  void Close() override { open_ = false; }

  // The library's own threads would wait in vain, so they cannot send.
  int32_t Send(ByteView packet) override {
    if (!current || !open_) return kSocketFailed;
    current->OnRequest(packet);
    return kSocketOk;
  }

  void SetCallBack(DeviceDisconnectCallback onDisconnect, DevicePacketCallback onPacket) override {
    const std::lock_guard lock(mutex_);
    listener_.onDisconnect = std::move(onDisconnect);
    listener_.onPacket = std::move(onPacket);
  }
  void SetLink(LinkKind linkKind, uint32_t linkIndex) override {
    const std::lock_guard lock(mutex_);
    listener_.linkKind = linkKind;
    listener_.linkIndex = linkIndex;
  }

  std::optional<Bytes> GetLoginReply(Milliseconds) override { return current->TakeLoginReply(); }
  void SetSocketKind(SocketKind kind) override { kind_ = kind; }
  SocketKind GetSocketKind() const override { return kind_; }

  void Resume() override {}
  int32_t SetKeepAlivePacket(ByteView, Milliseconds, Milliseconds) override { return kSocketOk; }
  int32_t SetTimeoutCheck(bool) override { return kSocketOk; }
  int32_t SetReconnect(bool) override { return kSocketOk; }
  void HeartbeatTick() override {}

  // False while nobody listens.
  bool Deliver(const Packet& packet) {
    const Listener listener = CurrentListener();
    if (listener.onPacket && open_) listener.onPacket(packet);
    return listener.onPacket != nullptr;
  }

  void Lose() {
    const Listener listener = CurrentListener();
    if (open_.exchange(false) && listener.onDisconnect) {
      listener.onDisconnect(listener.linkKind, listener.linkIndex);
    }
  }

 private:
  struct Listener {
    DeviceDisconnectCallback onDisconnect;
    DevicePacketCallback onPacket;
    LinkKind linkKind = LinkKind::kMain;
    uint32_t linkIndex = 0;
  };

  Listener CurrentListener() {
    const std::lock_guard lock(mutex_);
    return listener_;
  }

  std::mutex mutex_;
  Listener listener_;
  std::atomic<bool> open_ = true;
  SocketKind kind_ = SocketKind::kOrdinary;
};

PacketHeader HeaderOf(Line& line) {
  PacketHeader header{.messageId = static_cast<MessageId>(line.Number())};
  header.totalPackets = static_cast<uint8_t>(line.Number());
  header.currentPacket = static_cast<uint8_t>(line.Number());
  header.sequence = static_cast<uint32_t>(line.Number());
  return header;
}

ScriptedDevice::ScriptedDevice(Script& script) : script_(script) {
  static const bool started = VELTRA_Init(nullptr, 0) > 0;
  Require(started, "the library starts");
  current = this;
}

ScriptedDevice::~ScriptedDevice() {
  if (loginId_) VELTRA_Logout(loginId_);
  current = nullptr;
}

ScriptedDevice* ScriptedDevice::Current() { return current; }

std::shared_ptr<ISocketInterface> ScriptedDevice::NewSocket() {
  return sockets_.emplace_back(std::make_shared<Socket>());
}

int32_t ScriptedDevice::Login() {
  Line line = script_.Next();
  const int32_t socketType = line.Number();
  const char* deviceType = kDeviceTypes[line.Below(std::size(kDeviceTypes))];
  const std::string reply =
      FormatText(R"({"Ret":100,"SessionID":"0x1","AliveInterval":21,"DeviceType ":"%s","ChannelNum":%d})",
                 deviceType, line.Number());
  loginReply_ = socketType == VELTRA_SOCKET_RELAY
                    ? FrameRelayMessage(RelayHeader::Type::kLogin, Bytes{100, 0, 0, 0})
                    : FramePacket({.messageId = MessageId::kLoginReply}, AsBytes(reply));
  loginId_ = VELTRA_Login("127.0.0.1", 0, "admin", "", nullptr, nullptr, socketType);

  VELTRA_DeviceInfo info{.videoInChannels = line.Number()};
  info.buildTime = {.year = line.Number(), .month = 1, .day = 1};
  if (loginId_) Library().manager.FindDevice(loginId_)->SetDeviceInfo(info);
  return loginId_;
}

void ScriptedDevice::Play(const Calls& calls) {
  while (!script_.AtEnd()) {
    Line line = script_.Next();
    const auto call = calls.find(line.Verb());
    if (call == calls.end()) {
      Act(line);
      continue;
    }
    StoreLastError(VELTRA_OK);
    call->second(line);
    Require(VELTRA_GetLastError() != VELTRA_ERROR_NO_RESOURCES, "no input ends in an exception");
  }
}

void ScriptedDevice::OnWait() {
  if (Act(script_.Peek())) {
    script_.Next();
    return;
  }
  switch (unscriptedWaits_++) {
    case 0: return Deliver(ReplyHeader(), AsBytes(kSuccess));
    case 1: return Deliver(ReplyHeader(), {});
    default: return sockets_.front()->Lose();
  }
}

// False for a line that is not the device's.
bool ScriptedDevice::Act(Line line) {
  const std::string_view verb = line.Verb();
  if (verb == "fill") {
    filler_.emplace(line.Payload());
  } else if (sockets_.empty()) {
    return false;
  } else if (verb == "reply") {
    PacketHeader header = ReplyHeader();
    header.totalPackets = static_cast<uint8_t>(line.Number());
    header.currentPacket = static_cast<uint8_t>(line.Number());
    Deliver(header, line.Payload());
  } else if (verb == "packet") {
    Deliver(HeaderOf(line), line.Payload());
  } else if (verb == "bytes") {
    Receive(line.Payload());
  } else if (verb == "lose") {
    sockets_[line.Below(sockets_.size())]->Lose();
  } else {
    return false;
  }
  return true;
}

void ScriptedDevice::Receive(ByteView bytes) {
  if (!assembler_) assembler_.emplace();
  assembler_->SetRelay(sockets_.front()->GetSocketKind() == SocketKind::kRelay);
  const MutableByteView room = assembler_->Reserve();
  const size_t count = std::min(room.size(), bytes.size());
  std::copy_n(bytes.data(), count, room.data());
  assembler_->Commit(count);
  for (; const auto frame = assembler_->Peek(); assembler_->Pop()) {
    if (frame->form == Frame::Form::kRelayMessage)
      loginReply_.emplace(frame->bytes.begin(), frame->bytes.end());
    if (const auto packet = frame->AsPacket()) {
      Deliver(packet->header, Bytes(packet->body.begin(), packet->body.end()));
    }
  }
}

// A session routes a packet in the same way on whichever of its connections it came.
void ScriptedDevice::Deliver(const PacketHeader& header, ByteView body) {
  Packet packet{header, body};
  packet.header.bodyLength = static_cast<uint32_t>(body.size());
  if (!sockets_.front()->Deliver(packet)) loginReply_ = FramePacket(header, body);
}

void ScriptedDevice::OnRequest(ByteView packet) {
  const size_t offset = AsText(packet).starts_with(RelayHeader::kTag) ? RelayPrefix::kSize : 0;
  request_ = PacketHeader::Parse(packet.subspan(offset));
  requestBody_ = AsText(packet.subspan(offset + PacketHeader::kSize));
  unscriptedWaits_ = 0;
}

PacketHeader ScriptedDevice::ReplyHeader() const {
  return {.sessionId = request_.sessionId,
          .sequence = request_.sequence,
          .messageId = static_cast<MessageId>(static_cast<uint16_t>(request_.messageId) + 1)};
}

std::optional<Bytes> ScriptedDevice::TakeLoginReply() {
  while (!loginReply_ && Act(script_.Peek())) script_.Next();
  return std::exchange(loginReply_, std::nullopt);
}

}  // namespace fuzz

// Linked in the place of the transport's own.
std::shared_ptr<ISocketInterface> CreateDeviceSocket(ConnectType /*type*/) {
  fuzz::ScriptedDevice* device = fuzz::ScriptedDevice::Current();
  return device ? device->NewSocket() : nullptr;
}

}  // namespace TQ_QUARVEL

// The linker sends the library's timed waits and sleeps here.
extern "C" {

int __real_pthread_cond_clockwait(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);
int __real_nanosleep(const timespec*, timespec*);

int __wrap_pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock,
                                  const timespec* deadline) {
  auto* device = TQ_QUARVEL::fuzz::ScriptedDevice::Current();
  if (!device) return __real_pthread_cond_clockwait(condition, mutex, clock, deadline);
  pthread_mutex_unlock(mutex);
  device->OnWait();
  return pthread_mutex_lock(mutex);
}

int __wrap_nanosleep(const timespec* time, timespec* left) {
  return TQ_QUARVEL::fuzz::ScriptedDevice::Current() ? 0 : __real_nanosleep(time, left);
}
}
