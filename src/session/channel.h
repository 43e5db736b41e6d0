// The base of everything that receives from a device: a stream, a subscription, a request that waits.
//
// A service derives from it and hands the object to its device, which shares it until Close. The On...
// operations run on the transport's delivery thread, one at a time, with no lock held. One of them may still
// be under way when Close returns, so a channel calls the application through a CallbackGate.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/bytes.h"
#include "transport/socket_interface.h"

namespace TQ_QUARVEL {

class CDvrDevice;
using DevicePtr = std::shared_ptr<CDvrDevice>;

enum class ChannelType {
  kMedia = 1,
  kSearch = 2,
  kDownload = 3,
  kUpgrade = 4,
  kAlarm = 6,
  kControl = 7,
  kConfig = 8,
  kTransparent = 10,
  kTalk = 11,
  kPlayback = 19,
  kUpload = 20,
};

class CDvrChannel {
 public:
  // Only media, download and playback channels have a number: the video channel that they carry.
  CDvrChannel(const DevicePtr& device, ChannelType type, int32_t channelNumber = 0)
      : device_(device), type_(type), channelNumber_(channelNumber) {}
  virtual ~CDvrChannel() = default;
  CDvrChannel(const CDvrChannel&) = delete;
  CDvrChannel& operator=(const CDvrChannel&) = delete;

  // Null once the session is gone.
  DevicePtr Device() const { return device_.lock(); }
  ChannelType Type() const { return type_; }
  int32_t ChannelNumber() const { return channelNumber_; }

  // Takes the channel off its device. Any thread may call it, any number of times; it never waits.
  virtual void Close();

  // A body or a piece of the stream, lent for the call. With kNotNow the same bytes are offered again, after
  // CDvrDevice::ResumeDownloads at the latest, and their connection waits.
  virtual PacketVerdict OnData(ByteView /*data*/) { return PacketVerdict::kTaken; }

  // The same for channels of several kinds of message: a serial type, an upload kind or an UpgradeReport.
  virtual void OnRespond(ByteView /*data*/, int32_t /*kind*/) {}

  // The device has ended a playback or a download.
  virtual void OnEnd() {}

  // The command connection, or the connection that carries this channel's stream, was lost.
  virtual void OnLinkLost(LinkKind /*link*/) {}

 private:
  const std::weak_ptr<CDvrDevice> device_;
  const ChannelType type_;
  const int32_t channelNumber_;
};

using ChannelPtr = std::shared_ptr<CDvrChannel>;

// The kinds that an upgrade channel's OnRespond gets.
enum UpgradeReport : int32_t { kCloudUpgradeProgressReport = 1, kUpgradeStateReport = 2 };

}  // namespace TQ_QUARVEL
