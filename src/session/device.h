// One logged-in device: its command connection, the requests that wait on it, its channels, and the
// sub-connections that their streams use. A session is never re-established.
//
// Any thread may call any operation. Only the three stream opens wait; no channel is called under a lock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "quarvel/session.h"
#include "session/channel.h"
#include "session/request_table.h"
#include "session/requests/stream_requests.h"
#include "transport/socket_interface.h"

namespace TQ_QUARVEL {

using SocketPtr = std::shared_ptr<ISocketInterface>;

// What a device says of itself when it logs in or registers.
struct DeviceLoginInfo {
  static constexpr int32_t kMaxChannels = 255;

  int32_t deviceType = 0;
  int32_t channelNum = 0;  // the session limits both counts to 0..kMaxChannels
  int32_t extraChannel = 0;
};

// What is settled about a session when it begins.
struct DeviceSetup {
  ConnectType connectType = ConnectType::kTcp;
  Endpoint local;   // sub-connections bind to it
  Endpoint remote;  // for a P2P-carried session the address is the device's UUID
  uint32_t sessionId = 0;
  DeviceLoginInfo loginInfo;
  bool sharedMediaConnection = false;  // all live streams travel on one sub-connection
};

class CDvrDevice : public std::enable_shared_from_this<CDvrDevice> {
 public:
  using LossCallback = std::function<void(const CDvrDevice& device, LinkKind link, uint32_t linkIndex)>;

  static constexpr std::chrono::seconds kKeepAliveInterval{20};
  static constexpr std::chrono::seconds kKeepAliveTimeout{60};

  CDvrDevice(int32_t loginId, DeviceSetup setup, SocketPtr mainSocket, LossCallback onLoss);

  // Begins to receive and to keep alive.
  void Start();

  int32_t LoginId() const { return loginId_; }
  uint32_t SessionId() const { return setup_.sessionId; }
  ConnectType GetConnectType() const { return setup_.connectType; }
  bool IsRelayed() const { return setup_.connectType == ConnectType::kRelay; }
  const Endpoint& Remote() const { return setup_.remote; }
  const DeviceLoginInfo& GetLoginInfo() const { return setup_.loginInfo; }
  // The channels that can stream: the device's own and its extra ones.
  int32_t ChannelCount() const { return GetLoginInfo().channelNum + GetLoginInfo().extraChannel; }

  // What the session keeps of the information fetched at login; zeros when the application asked for none.
  void SetDeviceInfo(const VELTRA_DeviceInfo& info);
  SystemTime BuildTime() const;
  int32_t VideoInputs() const;  // 0..DeviceLoginInfo::kMaxChannels

  // Whether the device has ever given its disk-full policy as a number, and so wants one back.
  void NoteNumericOverWrite() { numericOverWrite_ = true; }
  bool HasNumericOverWrite() const { return numericOverWrite_; }

  void SetTalkFormat(const AudioInFormat& format);
  AudioInFormat TalkFormat() const;

  // --- Sending. None of these waits; session/request.h has the calls that do. ---

  // Sends a request whose answer nobody takes, on the command connection unless `via` names another.
  bool Send(const Request& request, ISocketInterface* via = nullptr) const;
  bool SendTalkData(ByteView data) const;
  bool OpenRequest(const RequestChannelPtr& channel, const Request& request, ISocketInterface* via);
  // For a caller who sends a request on `via`, or on the command connection, and waits for its answer.
  AnswerWait AwaitAnswer(ISocketInterface* via) const { return SocketOf(via).AwaitAnswer(); }
  void DeliverAnswer(const Packet& packet) { requests_.Deliver(packet); }

  // --- Channels. An open gives 0 or an error code, and leaves nothing behind when it fails. ---

  // Files a channel that needs no connection of its own. VELTRA_ERROR_CHANNEL_IN_USE when one of its type and
  // number is filed, VELTRA_ERROR_INVALID_HANDLE once the logout has begun.
  int32_t OpenChannel(const ChannelPtr& channel);

  // These file the channel likewise, then make and claim its sub-connection. They start no stream.
  int32_t OpenMediaChannel(const ChannelPtr& channel, const LiveStream& stream);
  int32_t OpenDownloadChannel(const ChannelPtr& channel, const RecordedStream& stream);  // or a playback
  int32_t OpenTalkChannel(const ChannelPtr& channel);

  ChannelPtr FindChannel(ChannelType type, int32_t channelNumber = 0) const;

  // Removes this very channel, if it is filed, and closes the sub-connection that it alone used.
  void CloseChannel(const CDvrChannel& channel);

  // Whether the connection of a download or playback channel would stay if the channel were closed now.
  bool KeepsConnectionOf(const CDvrChannel& channel) const;

  // Held while the start of a download or playback waits for its answer; see StartRequest.
  std::mutex& RecordingStartTurn() { return recordingStart_; }

  // Has the data that a download or playback channel answered with kNotNow offered again.
  void ResumeDownloads() const;

  // A registered device has opened a connection and sent this claim on it. When an open waits for just that,
  // it gets the socket that `bind` makes; otherwise the result is false.
  bool OfferConnection(const PacketHeader& claim, const std::function<SocketPtr()>& bind);

  // --- Life ---

  void SetKeepAlive(std::chrono::seconds interval, std::chrono::seconds timeout) const;
  void HeartbeatTick() const;

  // Set before the services are told to close what they hold of the device. A service that files something
  // tests it under the lock that its CloseByDevice takes, so nothing is left behind by a concurrent logout.
  void BeginLogout() { loggedOut_ = true; }
  bool IsLoggedOut() const { return loggedOut_; }

  // Closes every connection, ends every wait and lets go of every channel.
  void CloseAllConnections();

 private:
  using ChannelKey = std::pair<ChannelType, int32_t>;
  // Each live stream has its own sub-connection, unless they share one as downloads and playbacks do.
  using LinkKey = std::pair<LinkKind, int32_t>;
  static constexpr LinkKey kDownloadLink{LinkKind::kDownload, 0};
  static constexpr LinkKey kTalkLink{LinkKind::kTalk, 0};

  struct StreamClaim;
  // A connection that a registered device has been asked to open.
  struct Invitation {
    int32_t channelNumber = 0;
    std::promise<SocketPtr> socket;
  };

  bool SendPacket(PacketHeader header, ByteView body, bool relayable, ISocketInterface* via) const;
  ISocketInterface& SocketOf(ISocketInterface* via) const { return via ? *via : *mainSocket_; }
  void ArmKeepAlive(ISocketInterface& socket, std::chrono::seconds interval,
                    std::chrono::seconds timeout) const;
  void Listen(const SocketPtr& socket);
  void OnDisconnect(const ISocketInterface* socket, LinkKind link, uint32_t linkIndex);
  void EndWaits();

  std::optional<LinkKey> LinkOf(const CDvrChannel& channel) const;
  SocketPtr FindLink(LinkKey key) const;
  bool AddLink(LinkKey key, const SocketPtr& socket, int32_t linkIndex);
  void DropLink(LinkKey key);
  bool IsLastUser(const CDvrChannel& channel) const;

  int32_t OpenStream(const ChannelPtr& channel, const StreamClaim& claim);
  int32_t ConnectAndClaim(LinkKey key, int32_t channelNumber, const StreamClaim& claim);
  int32_t InviteConnection(LinkKey key, int32_t channelNumber, const StreamClaim& claim);

  const int32_t loginId_;
  const DeviceSetup setup_;
  const SocketPtr mainSocket_;
  const LossCallback onLoss_;
  std::atomic<bool> loggedOut_ = false;
  std::atomic<bool> numericOverWrite_ = false;
  RequestTable requests_;

  // Opens of one kind take turns, because their claims' answers cannot be told apart. Taken before mutex_.
  std::mutex mediaOpen_;
  std::mutex downloadOpen_;
  std::mutex talkOpen_;
  std::mutex recordingStart_;

  mutable std::mutex mutex_;
  std::map<ChannelKey, ChannelPtr> channels_;
  std::map<LinkKey, SocketPtr> links_;
  std::map<MessageId, Invitation> invitations_;  // by the claim that is expected
  SystemTime buildTime_{};
  int32_t videoInputs_ = 0;
  AudioInFormat talkFormat_ = kDefaultTalkFormat;
};

}  // namespace TQ_QUARVEL
