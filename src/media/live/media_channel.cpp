#include "media/live/media_channel.h"

#include "quarvel/errors.h"
#include "session/device.h"
#include "session/request.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kStartWait{15000};
constexpr Milliseconds kStopWait{2000};

int32_t OutcomeOfStart(const Result<int32_t>& ret) {
  if (!ret) return ret.Error();
  switch (*ret) {
    case kRetStreamNotOpened: return VELTRA_ERROR_OPEN_CHANNEL;
    case kRetStreamRefused: return VELTRA_ERROR_CLAIM_REFUSED;
    default: return OutcomeOfRet(*ret);
  }
}

}  // namespace

CDvrMediaChannel::CDvrMediaChannel(const DevicePtr& device, const LiveStream& stream, int32_t handle)
    : CDvrChannel(device, ChannelType::kMedia, stream.channel),
      loginId_(device->LoginId()),
      stream_(stream),
      session_(handle) {}

int32_t CDvrMediaChannel::Start(const DevicePtr& device) {
  if (const int32_t error = device->OpenMediaChannel(shared_from_this(), stream_)) return error;

  int32_t outcome = VELTRA_OK;
  // Decided on the delivery thread: the first key frame follows the answer before this thread has woken.
  const auto onAnswer = [&](const Packet& answer) {
    outcome = OutcomeOfStart(RetOfAnswer(AsText(answer.body)));
    started_ = outcome == VELTRA_OK;
    return true;
  };
  const Request start = MonitorControlRequest(device->SessionId(), stream_, MonitorAction::kStart);
  if (const int32_t error = RequestAndWait(device, start, kStartWait, onAnswer)) outcome = error;
  if (outcome != VELTRA_OK) Stop();
  return outcome;
}

bool CDvrMediaChannel::Pause(bool pause) {
  const DevicePtr device = Device();
  const MonitorAction action = pause ? MonitorAction::kPause : MonitorAction::kContinue;
  // Not filed: a device need not answer it, and it would then swallow the answer of the next start.
  return device && device->Send(MonitorControlRequest(device->SessionId(), stream_, action));
}

void CDvrMediaChannel::Stop() {
  session_.Close();
  if (const DevicePtr device = Device()) {
    RequestOutcome(device, MonitorControlRequest(device->SessionId(), stream_, MonitorAction::kStop),
                   kStopWait);
  }
  Close();
}

PacketVerdict CDvrMediaChannel::OnData(ByteView data) {
  if (started_) session_.Deliver(data);
  return PacketVerdict::kTaken;
}

}  // namespace TQ_QUARVEL
