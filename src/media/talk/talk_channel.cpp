#include "media/talk/talk_channel.h"

#include <utility>

#include "exchange/envelope.h"
#include "quarvel/errors.h"
#include "session/device.h"
#include "session/request.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kStartWait{5000};
constexpr Milliseconds kStopWait{2000};

}  // namespace

CDvrTalkChannel::CDvrTalkChannel(const DevicePtr& device, Listener listener)
    : CDvrChannel(device, ChannelType::kTalk), listener_(std::move(listener)) {}

int32_t CDvrTalkChannel::Start(const DevicePtr& device) {
  if (device->OpenTalkChannel(shared_from_this()) != VELTRA_OK) return VELTRA_ERROR_OPEN_CHANNEL;
  open_ = true;
  const Request start = TalkControlRequest(device->SessionId(), TalkAction::kStart, device->TalkFormat());
  // Unlike other control requests, a talk is not granted by an empty answer.
  const auto answer = RequestAnswer(device, start, kStartWait);
  return answer ? OutcomeOfRet(ReplyEnvelope(*answer).Ret().value_or(kNoRet)) : answer.Error();
}

bool CDvrTalkChannel::SendTalkData(ByteView audio) const {
  const DevicePtr device = Device();
  return device && device->SendTalkData(audio);
}

void CDvrTalkChannel::Stop() {
  gate_->Shut();
  if (const DevicePtr device = Device(); device && open_.exchange(false)) {
    RequestOutcome(device, TalkControlRequest(device->SessionId(), TalkAction::kStop), kStopWait);
  }
  Close();
}

PacketVerdict CDvrTalkChannel::OnData(ByteView audio) {
  if (!audio.empty()) gate_->Pass([&] { listener_(audio); });
  return PacketVerdict::kTaken;
}

}  // namespace TQ_QUARVEL
