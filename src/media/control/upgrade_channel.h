// The device's side of one upgrade. It turns what the device says into reports and, for an image from a file,
// runs the thread that sends it block by block. Any thread may call.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "media/control/firmware_image.h"
#include "media/control/upgrade_context.h"
#include "runtime/os_thread.h"
#include "session/request.h"

namespace TQ_QUARVEL {

class CDvrUpgradeChannel final : public CDvrChannel, public std::enable_shared_from_this<CDvrUpgradeChannel> {
 public:
  // Without an image the device fetches one by itself.
  CDvrUpgradeChannel(const DevicePtr& device, UpgradeCallback callback, std::optional<FirmwareImage> image);

  const UpgradeContext& Context() const { return context_; }
  // Whether it has an image that is not yet sent or given up.
  bool IsSending() const;

  // Asks the device and waits. Once it agrees, its reports come here in place of any earlier upgrade, and the
  // image begins to leave. 0 or an error code.
  int32_t Start(const DevicePtr& device, const Request& request, Milliseconds wait);

  // Also waits for the sender and for a callback that runs on another thread.
  void Close() override;

  PacketVerdict OnData(ByteView body) override;
  void OnRespond(ByteView body, int32_t kind) override;
  void OnLinkLost(LinkKind link) override;

 private:
  int32_t StartSender(const DevicePtr& device);
  void UpgradeSendThread(const CDvrDevice& device);
  // These three are false when the transfer cannot go on.
  bool SendImage(const CDvrDevice& device, FirmwareImage& image);
  bool Send(const CDvrDevice& device, const Request& request, bool owesEndMark);
  bool AwaitAcknowledgement();

  void Acknowledge();
  void Abort();

  const bool relayed_;
  UpgradeContext context_;
  std::optional<FirmwareImage> image_;  // the sender's alone
  COSThread sender_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool sending_;
  bool acknowledged_ = false;
  bool aborted_ = false;      // by a refusal, a loss or a close; nothing is sent after it
  bool owesEndMark_ = false;  // every block has left, and the end mark has not
};

}  // namespace TQ_QUARVEL
