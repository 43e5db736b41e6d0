#include "media/control/upgrade_channel.h"

#include <utility>

#include "media/control/answer_pieces.h"
#include "quarvel/errors.h"
#include "session/device.h"
#include "session/requests/upgrade_requests.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kAcknowledgementWait{20000};

// A "Ret" from 1 to this is progress, except kRetOk as the answer to a block.
constexpr int32_t kRetLastProgress = 200;
constexpr int32_t kRetLastCloudProgress = 100;
// This range is failures, except kRetUpgradeDone.
constexpr int32_t kRetFirstFailure = 512;
constexpr int32_t kRetUpgradeDone = 515;
constexpr int32_t kRetLastFailure = 517;

std::optional<int32_t> ErrorOfState(int32_t state) {
  switch (state) {
    case 1: return VELTRA_ERROR_UPGRADE_STATE_1;
    case 2: return VELTRA_ERROR_UPGRADE_STATE_2;
    case 3: return VELTRA_ERROR_UPGRADE_STATE_3;
    case 4: return VELTRA_ERROR_UPGRADE_STATE_4;
    case 5: return VELTRA_ERROR_UPGRADE_STATE_5;
    case 6: return VELTRA_ERROR_UPGRADE_STATE_6;
    case 7: return VELTRA_ERROR_UPGRADE_STATE_7;
    case 8: return VELTRA_ERROR_UPGRADE_STATE_8;
    case 10: return VELTRA_ERROR_UPGRADE_STATE_10;
    default: return std::nullopt;
  }
}

}  // namespace

CDvrUpgradeChannel::CDvrUpgradeChannel(const DevicePtr& device, UpgradeCallback callback,
                                       std::optional<FirmwareImage> image)
    : CDvrChannel(device, ChannelType::kUpgrade),
      relayed_(device->IsRelayed()),
      context_(device->LoginId(), callback),
      image_(std::move(image)),
      sending_(image_.has_value()) {}

bool CDvrUpgradeChannel::IsSending() const {
  const std::lock_guard lock(mutex_);
  return sending_ && !aborted_;
}

int32_t CDvrUpgradeChannel::Start(const DevicePtr& device, const Request& request, Milliseconds wait) {
  // Filed as the answer is delivered, so that a report right behind it is not lost.
  const auto judge = [&](const Packet& answer) {
    if (const int32_t refusal = answer.body.empty() ? VELTRA_OK : OutcomeOfRet(RetOfPiece(answer.body))) {
      return refusal;
    }
    if (const ChannelPtr earlier = device->FindChannel(Type())) device->CloseChannel(*earlier);
    return device->OpenChannel(shared_from_this());
  };
  const int32_t error = RequestPieces(device, request, wait, judge);
  if (error) return error == VELTRA_ERROR_OPEN_CHANNEL ? VELTRA_ERROR_GENERAL : error;
  return image_ ? StartSender(device) : VELTRA_OK;
}

int32_t CDvrUpgradeChannel::StartSender(const DevicePtr& device) {
  const auto body = [self = shared_from_this(), device] { self->UpgradeSendThread(*device); };
  // Under the lock, a logout either is seen here or finds the thread to wait for.
  const std::lock_guard lock(mutex_);
  if (device->IsLoggedOut()) return VELTRA_ERROR_INVALID_HANDLE;
  return sender_.Start("UpgradeSender", body) ? VELTRA_OK : VELTRA_ERROR_NO_RESOURCES;
}

void CDvrUpgradeChannel::Close() {
  context_.Shut();
  const DevicePtr device = Device();
  {
    const std::lock_guard lock(mutex_);
    if (device && owesEndMark_ && !aborted_) device->Send(UpgradeEndRequest(0));
    aborted_ = true;
  }
  changed_.notify_all();
  CallbackGate::InCallback() ? sender_.Retire() : sender_.Join();
  CDvrChannel::Close();
}

void CDvrUpgradeChannel::UpgradeSendThread(const CDvrDevice& device) {
  bool sent = false;
  RunGuarded([&] { sent = SendImage(device, image_.value()); });
  image_.reset();
  if (sent) return;
  Abort();
  context_.ReportFailure();
}

bool CDvrUpgradeChannel::SendImage(const CDvrDevice& device, FirmwareImage& image) {
  uint32_t blockIndex = 0;
  while (!image.AtEnd()) {
    auto block = image.NextBlock();
    if (!block || !Send(device, UpgradeBlockRequest(blockIndex++, std::move(*block)), image.AtEnd())) {
      return false;
    }
    context_.ReportProgress(image.Size(), image.BytesRead());
    if (!AwaitAcknowledgement()) return false;
  }
  return Send(device, UpgradeEndRequest(blockIndex), false);
}

bool CDvrUpgradeChannel::Send(const CDvrDevice& device, const Request& request, bool owesEndMark) {
  const std::lock_guard lock(mutex_);
  if (aborted_ || !device.Send(request)) return false;
  acknowledged_ = false;
  owesEndMark_ = owesEndMark;
  sending_ = !request.body.empty();
  return true;
}

bool CDvrUpgradeChannel::AwaitAcknowledgement() {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, kAcknowledgementWait, [this] { return acknowledged_ || aborted_; }) &&
         !aborted_;
}

void CDvrUpgradeChannel::Acknowledge() {
  const std::lock_guard lock(mutex_);
  acknowledged_ = true;
  changed_.notify_all();
}

void CDvrUpgradeChannel::Abort() {
  const std::lock_guard lock(mutex_);
  aborted_ = true;
  changed_.notify_all();
}

PacketVerdict CDvrUpgradeChannel::OnData(ByteView body) {
  const int32_t ret = RetOfPiece(body);
  if (ret == kRetOk) {
    Acknowledge();
  } else if (ret == kRetUpgradeDone || (relayed_ && ret == kRetLastProgress)) {
    context_.ReportDone();
  } else if (ret >= kRetFirstFailure && ret <= kRetLastFailure) {
    Abort();
    context_.ReportFailure();
  } else if (ret > 0 && ret <= kRetLastProgress) {
    const bool reported = ret > kRetOk && !relayed_;
    context_.ReportProgress(reported ? VELTRA_UPGRADE_REPORTED_PROGRESS : VELTRA_UPGRADE_DEVICE_PROGRESS,
                            ret);
  }
  return PacketVerdict::kTaken;
}

void CDvrUpgradeChannel::OnRespond(ByteView body, int32_t kind) {
  const int32_t ret = RetOfPiece(body);
  if (kind == kUpgradeStateReport) {
    Abort();
    if (const auto error = ErrorOfState(ret)) context_.ReportFailure(*error);
  } else if (ret > 0 && ret <= kRetLastCloudProgress) {
    context_.ReportProgress(VELTRA_UPGRADE_REPORTED_PROGRESS, ret);
  }
}

// Only a transfer fails by this: a device that has its image drops the connection to restart.
void CDvrUpgradeChannel::OnLinkLost(LinkKind /*link*/) { Abort(); }

}  // namespace TQ_QUARVEL
