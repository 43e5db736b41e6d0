#include "session/start_request.h"

#include "session/ret_codes.h"

namespace TQ_QUARVEL {

StartRequest::StartRequest(const DevicePtr& device, const Request& request, Milliseconds wait)
    : CDvrControlChannel(
          device, ChannelType::kControl, request,
          [this](const Packet& answer) {
            Note(answer);
            return true;
          },
          Clock::now() + wait) {}

void StartRequest::Note(const Packet& answer) {
  lastOutcome_ = OutcomeOfRet(RetOfAnswer(AsText(answer.body)));
}

void StartRequest::OnStreamBegun() {
  begun_ = true;
  EndWaitIfProven();
}

void StartRequest::OnAnswerToAnother(const Packet& packet) {
  Note(packet);
  EndWaitIfProven();
}

// The request stays filed, because its own answer may yet come.
void StartRequest::EndWaitIfProven() {
  if (!begun_ || lastOutcome_ != VELTRA_OK) return;
  proven_ = true;
  Abandon();
}

int32_t StartRequest::Outcome() {
  answered_ = Wait();
  return proven_ ? VELTRA_OK : lastOutcome_.load();
}

}  // namespace TQ_QUARVEL
