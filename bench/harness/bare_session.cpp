#include "harness/bare_session.h"

#include "harness/require.h"
#include "support/password_digest.h"
#include "support/recorder.h"

namespace bench {
namespace {

constexpr char kLiveName[] = "OPMonitor";
constexpr char kPlaybackName[] = "OPPlayBack";

uint32_t LogIn(const BareSocket& socket) {
  Json::Value login;
  login["UserName"] = sim::kUser;
  login["PassWord"] = sim::PasswordDigest(sim::kPassword);
  const sim::Packet reply =
      socket.Ask(sim::Packet{.messageId = sim::kLogin, .body = sim::JsonText(login)}.Bytes());
  Require(reply.sessionId != 0, "a bare login");
  return reply.sessionId;
}

}  // namespace

std::string NamedRequest(uint16_t messageId, uint32_t sessionId, const std::string& name) {
  const std::string body =
      R"({ "Name" : ")" + name + R"(", "SessionID" : ")" + sim::HexWord(sessionId) + "\" }\n";
  return sim::Packet{.messageId = messageId, .sessionId = sessionId, .body = body}.Bytes();
}

BareSession::BareSession(uint16_t port)
    : port_(port), command_(BareSocket::Connect(port)), sessionId_(LogIn(command_)) {}

std::string BareSession::Request(uint16_t messageId, const std::string& name) const {
  return NamedRequest(messageId, sessionId_, name);
}

BareSocket BareSession::StartLive(int channel) const {
  BareSocket link = BareSocket::Connect(port_);
  link.Ask(StreamRequest(sim::kMonitorClaim, kLiveName, "Claim", channel));
  Ask(StreamRequest(sim::kMonitorControl, kLiveName, "Start", channel));
  return link;
}

BareSocket BareSession::StartDownload() const {
  BareSocket link = BareSocket::Connect(port_);
  link.Ask(StreamRequest(sim::kPlaybackClaim, kPlaybackName, "Claim", 0));
  Ask(StreamRequest(sim::kPlaybackControl, kPlaybackName, "DownloadStart", 0));
  return link;
}

std::string BareSession::StreamRequest(uint16_t messageId, const char* name, const char* action,
                                       int channel) const {
  Json::Value request;
  request["Name"] = name;
  request[name]["Action"] = action;
  request[name]["Parameter"]["Channel"] = channel;
  return sim::Packet{.messageId = messageId, .sessionId = sessionId_, .body = sim::JsonText(request)}.Bytes();
}

}  // namespace bench
