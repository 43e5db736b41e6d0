/*
 * Plays the device's side of the protocol and keeps track of which connection serves which
 * session. The network gives accepted connections to Accept and requests to Receive, which notes
 * the link, picks a scripted handler, lists the request, then runs that handler or
 * AnswerByDefault. Logins, register replies and claims fill links_, which Claimed searches. mutex_
 * guards the handlers, the links and the session counter; it is released before a handler runs,
 * because handlers call back into the recorder.
 */
#include "support/recorder.h"

#include "support/network.h"
#include "support/password_digest.h"

namespace sim {
namespace {

// A media link stored under this channel serves each channel that has no link of its own.
constexpr int kAllChannels = 255;
constexpr size_t kRelayLoginFieldSize = 128;

Json::Value SystemInfo(const RecorderOptions& options) {
  Json::Value info = ParseJson(R"({
    "SoftWareVersion": "V1.0.0.Simulated", "HardWareVersion": "SIM-1", "EncryptVersion": "Unknown",
    "BuildTime": "2024-03-15 10:20:30", "SerialNo": "0123456789abcdef",
    "VideoOutChannel": 1, "AlarmInChannel": 2, "AlarmOutChannel": 1, "TalkInChannel": 1,
    "TalkOutChannel": 1, "AudioInChannel": 1, "CombineSwitch": 0, "DigChannel": 0,
    "DeviceRunTime": "0x000005A0", "HardWare": "Simulator", "UpdataTime": "", "UpdataType": "0x00000000"})");
  info["VideoInChannel"] = options.channels;
  info["ExtraChannel"] = options.extraChannels;
  return info;
}

Json::Value NetCommon(uint16_t port) {
  Json::Value common = ParseJson(R"({
    "HostName": "simulator", "HostIP": "0x0100007F", "Submask": "0x000000FF", "GateWay": "0xFE00007F",
    "HttpPort": 80, "SSLPort": 443, "UDPPort": 0, "TCPMaxConn": 10, "MonMode": "TCP", "MaxBps": 0,
    "TransferPlan": "Quality", "UseHSDownLoad": false, "MAC": "02:00:00:00:00:01"})");
  common["TCPPort"] = port;
  return common;
}

int MonitorChannel(const Request& request) { return request.Record()["Parameter"]["Channel"].asInt(); }

std::string RelayLoginField(const std::string& record, size_t index) {
  // The fields lie end to end, so field 1 covers bytes 128 to 255. The text stops at the first
  // zero byte, or fills the whole field when there is none.
  const std::string field = record.substr(index * kRelayLoginFieldSize, kRelayLoginFieldSize);
  return field.substr(0, field.find('\0'));
}

}  // namespace

Recorder::Recorder(RecorderOptions options)
    : options_(std::move(options)),
      passwordDigest_(PasswordDigest(options_.password)),
      network_(std::make_unique<Network>(options_.address, options_.threads,
                                         [this](const Request& request) { Receive(request); })) {
  // SystemInfo is stored before the port opens, so the first client can already ask for it.
  // NetCommon has to wait for Listen, which gives the port actually taken when the options say 0.
  config_.Set("SystemInfo", SystemInfo(options_));
  port_ = network_->Listen(options_.port, [this](const ConnectionPtr& connection) { Accept(connection); });
  config_.Set("NetWork.NetCommon", NetCommon(port_));
}

// The network's callbacks use the other members, so it must stop before any of them is destroyed.
Recorder::~Recorder() { Stop(); }

void Recorder::Stop() { network_->Stop(); }

void Recorder::On(uint16_t messageId, Handler handler) {
  std::lock_guard lock(mutex_);
  // Receive holds its own shared_ptr while a handler runs, so replacing the handler meanwhile does
  // not destroy it under the call. A null entry means the default answer.
  handlers_[messageId] = handler ? std::make_shared<Handler>(std::move(handler)) : nullptr;
}

void Recorder::Ignore(uint16_t messageId) {
  On(messageId, [](const Request&) {});
}

void Recorder::Refuse(uint16_t messageId, int ret) {
  On(messageId, [ret](const Request& request) {
    // A relay login is answered in raw bytes instead of an ordinary packet, so its refusal needs
    // the same form.
    if (request.messageId == kRelayLogin) return request.connection->SendBytes(RelayLoginReply(ret));
    request.Reply(ret);
  });
}

void Recorder::OnConnect(std::function<void(const ConnectionPtr&)> handler) {
  std::lock_guard lock(mutex_);
  onConnect_ = std::move(handler);
}

std::vector<Request> Recorder::Received(uint16_t messageId) const {
  std::vector<Request> requests = Received();
  std::erase_if(requests, [&](const Request& request) { return request.messageId != messageId; });
  return requests;
}

Request Recorder::WaitFor(uint16_t messageId, size_t nth) const {
  return requests_.WaitFor([&](const Request& request) { return request.messageId == messageId; }, nth,
                           "message " + std::to_string(messageId));
}

Request Recorder::WaitForAction(uint16_t messageId, const std::string& action, size_t nth) const {
  return requests_.WaitFor(
      [&](const Request& request) { return request.messageId == messageId && request.Action() == action; },
      nth, action + " in message " + std::to_string(messageId));
}

Request Recorder::WaitForMatch(const std::function<bool(const Request&)>& matches, size_t nth) const {
  return requests_.WaitFor(matches, nth, "a matching request");
}

ConnectionPtr Recorder::Claimed(Link link, uint32_t sessionId, int channel) const {
  std::lock_guard lock(mutex_);
  // Links other than media are stored under channel 0, whatever channel the caller names. For
  // media, a link for the exact channel wins over one for all channels.
  auto found = links_.find({link, sessionId, link == Link::kMedia ? channel : 0});
  if (found == links_.end()) found = links_.find({link, sessionId, kAllChannels});
  return found == links_.end() ? nullptr : found->second;
}

ConnectionPtr Recorder::Dial(uint16_t port, const std::string& address) {
  return network_->Dial(address, port);
}

ConnectionPtr Recorder::Register(uint16_t port, const std::string& deviceId, const std::string& address) {
  Json::Value login;
  login["UserName"] = options_.user;
  login["PassWord"] = passwordDigest_;
  login["EncryptType"] = "MD5";
  login["DeviceType"] = options_.deviceType;
  login["DeviceID"] = deviceId;
  login["ChannelNum"] = HexWord(options_.channels);
  ConnectionPtr connection = Dial(port, address);
  // The connection is not yet a command link. It becomes one when the kRegisterReply arrives and
  // NoteLink files it under the session id of that reply.
  connection->Send({.messageId = kRegister, .body = JsonText(login)});
  return connection;
}

void Recorder::Accept(const ConnectionPtr& connection) {
  if (options_.keepHistory) connections_.Add(connection);
  // The callback is copied under the lock and called without it, so it may itself call On,
  // OnConnect or Claimed.
  std::unique_lock lock(mutex_);
  const auto handler = onConnect_;
  lock.unlock();
  if (handler) handler(connection);
}

void Recorder::Receive(const Request& request) {
  // The link is noted before the request is listed, so a test woken by WaitFor already finds the
  // connection through Claimed.
  NoteLink(request);
  // The handler is chosen first, so a test that has seen the request can replace it for the next one.
  std::unique_lock lock(mutex_);
  // An id without a handler gets a null entry here, which leads to the default answer.
  const std::shared_ptr<Handler> handler = handlers_[request.messageId];
  lock.unlock();
  if (options_.keepHistory) requests_.Add(request);
  if (handler) return (*handler)(request);
  AnswerByDefault(request);
}

void Recorder::NoteLink(const Request& request) {
  const auto note = [&](Link link, int channel) {
    SetLink(link, request.sessionId, channel, request.connection);
  };
  switch (request.messageId) {
    case kRegisterReply: return note(Link::kCommand, 0);
    case kMonitorClaim: return note(Link::kMedia, MonitorChannel(request));
    case kPlaybackClaim: return note(Link::kPlayback, 0);
    case kTalkClaim: return note(Link::kTalk, 0);
    default: return;
  }
}

void Recorder::SetLink(Link link, uint32_t sessionId, int channel, ConnectionPtr connection) {
  std::lock_guard lock(mutex_);
  // A later claim for the same link, session and channel replaces the earlier connection.
  links_[{link, sessionId, channel}] = std::move(connection);
}

void Recorder::AnswerByDefault(const Request& request) {
  // "Request" asks the device to open the stream connection itself; other actions, such as
  // "Start", just get a plain reply.
  const auto control = [&](Link link, uint16_t claimId) {
    if (request.Action() == "Request") return OpenRequestedLink(request, link, claimId);
    request.Reply();
  };
  switch (request.messageId) {
    case kLogin: return AnswerLogin(request);
    case kRelayLogin: return AnswerRelayLogin(request);

    case kInfoGet:
    case kConfigGet:
    case kChannelTitleGet:
    // A get of an unknown name fails, whereas the default case below answers an unknown name with
    // success, as for a command that was carried out.
    case kAbilityGet: return AnswerFromStore(request, kRetFailed);
    case kConfigSet:
    case kChannelTitleSet: config_.Set(request.Name(), request.Record()); return request.Reply();

    case kMonitorControl: return control(Link::kMedia, kMonitorClaim);
    case kPlaybackControl: return control(Link::kPlayback, kPlaybackClaim);
    case kTalkControl: return control(Link::kTalk, kTalkClaim);

    // These are themselves replies or stream data, so nothing is sent back.
    case kRegisterReply:
    case kMonitorClaimReply:
    case kPlaybackClaimReply:
    case kTalkClaimReply:
    case kTalkDataToDevice: return;

    default: return AnswerFromStore(request, kRetOk);
  }
}

void Recorder::AnswerLogin(const Request& request) {
  const Json::Value login = request.Json();
  if (login["UserName"] != options_.user || login["PassWord"] != passwordDigest_) {
    return request.Reply(kRetWrongPassword);
  }
  std::unique_lock lock(mutex_);
  // The first login gets 0x2A and the next 0x2B. The lock must end before SetLink, which takes the
  // same non-recursive mutex and would deadlock.
  const uint32_t sessionId = nextSessionId_++;
  lock.unlock();
  SetLink(Link::kCommand, sessionId, 0, request.connection);

  Json::Value reply;
  reply["Ret"] = kRetOk;
  reply["SessionID"] = HexWord(sessionId);
  reply["DeviceType "] = options_.deviceType;
  reply["ChannelNum"] = options_.channels;
  reply["ExtraChannel"] = options_.extraChannels;
  reply["AliveInterval"] = options_.aliveInterval;
  Packet answer = request.Answer(JsonText(reply));
  // The client gets the new id twice: as a number in the packet header and as hex text in the
  // body.
  answer.sessionId = sessionId;
  request.connection->Send(answer);
}

// A relayed session has no id: its requests carry 0.
void Recorder::AnswerRelayLogin(const Request& request) {
  const bool known = RelayLoginField(request.body, 0) == options_.user &&
                     RelayLoginField(request.body, 1) == passwordDigest_;
  // Claimed finds this link when asked for session 0, not with its default id. A second relay
  // login takes the place of the first, and a failed one changes nothing.
  if (known) SetLink(Link::kCommand, 0, 0, request.connection);
  request.connection->SendBytes(RelayLoginReply(known ? kRetOk : kRetWrongPassword));
}

void Recorder::AnswerFromStore(const Request& request, int retWhenMissing) {
  if (const auto record = config_.Find(request.Name())) return request.ReplyRecord(*record);
  request.Reply(retWhenMissing);
}

// A registered device cannot be called, so it brings each stream connection to the client.
void Recorder::OpenRequestedLink(const Request& request, Link link, uint16_t claimId) {
  const int channel = link == Link::kMedia ? MonitorChannel(request) : 0;
  Json::Value claim = request.Json();
  // The claim is the client's own request with the action changed, so its other fields go back as
  // they came.
  claim[request.Name()]["Action"] = "Claim";
  ConnectionPtr connection;
  try {
    // The recorder dialled the command connection of a registered device, so the peer's port there
    // is the one on which the client listens.
    connection = Dial(request.connection->PeerPort(), request.connection->PeerAddress());
  } catch (const std::system_error&) {
    return;  // the client has stopped listening
  }
  // Filed before the claim is sent, so that Claimed already knows the link when the client's reply
  // comes in.
  SetLink(link, request.sessionId, channel, connection);
  // For a media claim the header field totalPackets carries the channel; for the other links it is
  // 0.
  connection->Send({.messageId = claimId,
                    .sessionId = request.sessionId,
                    .totalPackets = static_cast<uint8_t>(channel),
                    .body = JsonText(claim)});
}

}  // namespace sim
