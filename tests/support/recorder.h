// A simulated recorder on real loopback sockets. Any thread may call it.
//
// Left alone it checks logins, serves its configuration store, opens the stream connections that a
// registered device is asked for, and answers every other request with "Ret" 100. A test changes that one
// message at a time:
//
//   sim::Recorder recorder;
//   recorder.On(sim::kMonitorControl, [&](const sim::Request& request) {
//     recorder.AnswerByDefault(request);
//     if (request.Action() != "Start") return;
//     recorder.Claimed(sim::Link::kMedia, request.sessionId, 0)
//         ->StreamPackets({.messageId = sim::kMonitorData}, clip, 8192);
//   });
//   ...
//   EXPECT_EQ(recorder.WaitFor(sim::kMonitorClaim).body, "...");
//
// Handlers and stream sources run on the recorder's own thread. They must not block (keep the request and
// answer later), and what they capture must outlive the recorder or its Stop().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "support/config_store.h"
#include "support/connection.h"

namespace sim {

class Network;

// Logins get this session id and the following ones.
inline constexpr uint32_t kFirstSessionId = 0x2A;
inline constexpr char kUser[] = "admin";
inline constexpr char kPassword[] = "secret";

// What a connection carries for its session. Downloads use the playback link.
enum class Link { kCommand, kMedia, kPlayback, kTalk };

struct RecorderOptions {
  std::string address = "127.0.0.1";  // listens and dials from here; any loopback address, also "::1"
  uint16_t port = 0;                  // 0 takes a free one
  std::string user = kUser;
  std::string password = kPassword;
  std::string deviceType = "HVR";
  int channels = 4;
  int extraChannels = 0;
  int aliveInterval = 20;
  bool keepHistory = true;  // benchmarks turn the lists of requests and connections off
  int threads = 1;          // with more, the handlers of different connections run side by side
};

class Recorder {
 public:
  using Handler = std::function<void(const Request&)>;

  explicit Recorder(RecorderOptions options = {});
  ~Recorder();

  const char* Address() const { return options_.address.c_str(); }
  uint16_t Port() const { return port_; }

  // Closes the port and every connection; no handler runs afterwards. Not from a handler.
  void Stop();

  // --- Scripting ---

  // Replaces the handling of one message; an empty handler brings the default back.
  void On(uint16_t messageId, Handler handler);
  void Ignore(uint16_t messageId);
  void Refuse(uint16_t messageId, int ret);
  void AnswerByDefault(const Request& request);
  // Called for each accepted connection before anything is read from it.
  void OnConnect(std::function<void(const ConnectionPtr&)> handler);

  // Starts with "SystemInfo" and "NetWork.NetCommon". Any request whose name is stored is answered with
  // that record, a get of another name with kRetFailed; a set stores its record.
  ConfigStore& Config() { return config_; }

  // --- What happened. A request is listed before its handler runs; the waits throw TimedOut. ---

  std::vector<Request> Received() const { return requests_.Items(); }
  std::vector<Request> Received(uint16_t messageId) const;
  // The `nth` such request (from 1) since the start, whether it has come already or comes later.
  Request WaitFor(uint16_t messageId, size_t nth = 1) const;
  Request WaitForAction(uint16_t messageId, const std::string& action, size_t nth = 1) const;
  Request WaitForMatch(const std::function<bool(const Request&)>& matches, size_t nth = 1) const;

  // Accepted connections, oldest first.
  std::vector<ConnectionPtr> Connections() const { return connections_.Items(); }
  ConnectionPtr WaitForConnection(size_t nth = 1) const { return connections_.WaitForCount(nth)[nth - 1]; }

  // The connection that last logged in, registered or was claimed as that link; null when there is none.
  // Only media links have a channel, and one claimed for all channels serves each.
  ConnectionPtr Claimed(Link link, uint32_t sessionId = kFirstSessionId, int channel = 0) const;

  // --- Calling out. Both throw when nobody listens there. ---

  // What arrives on the new connection is listed and handled like any request.
  ConnectionPtr Dial(uint16_t port, const std::string& address = "127.0.0.1");
  // Dials and registers as `deviceId`; the answer is a kRegisterReply. One recorder can play many devices.
  ConnectionPtr Register(uint16_t port, const std::string& deviceId,
                         const std::string& address = "127.0.0.1");

 private:
  void Accept(const ConnectionPtr& connection);
  void Receive(const Request& request);
  void NoteLink(const Request& request);
  void SetLink(Link link, uint32_t sessionId, int channel, ConnectionPtr connection);
  void AnswerLogin(const Request& request);
  void AnswerRelayLogin(const Request& request);
  void AnswerFromStore(const Request& request, int retWhenMissing);
  void OpenRequestedLink(const Request& request, Link link, uint16_t claimId);

  const RecorderOptions options_;
  const std::string passwordDigest_;
  ConfigStore config_;
  Collector<Request> requests_;
  Collector<ConnectionPtr> connections_;

  mutable std::mutex mutex_;
  std::map<uint16_t, std::shared_ptr<Handler>> handlers_;
  std::function<void(const ConnectionPtr&)> onConnect_;
  std::map<std::tuple<Link, uint32_t, int>, ConnectionPtr> links_;
  uint32_t nextSessionId_ = kFirstSessionId;

  std::unique_ptr<Network> network_;
  uint16_t port_ = 0;
};

}  // namespace sim
