#include "media/control/control_request.h"

#include "quarvel/errors.h"
#include "session/ret_codes.h"
#include "transport/iocp.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kEmptyAnswerMeans = R"({ "Ret" : 100 })";

}  // namespace

int32_t ControlOutcome(int32_t ret) {
  if (ret == kRetUnusable) return VELTRA_ERROR_BAD_REPLY;
  return IsKnownRefusal(ret) ? RetCodeToError(ret) : VELTRA_OK;
}

int32_t Control(const DevicePtr& device, const Request& request, Milliseconds wait,
                const std::function<void(const ReplyEnvelope& answer)>& read) {
  const auto body = RequestAnswer(device, request, wait);
  if (!body) return body.Error();
  const ReplyEnvelope answer(body->empty() ? kEmptyAnswerMeans : *body);
  if (read) read(answer);
  return ControlOutcome(answer.Ret().value_or(kNoRet));
}

int32_t ControlStop(const DevicePtr& device, const Request& request) {
  const int32_t outcome = Control(device, request, kControlWait);
  return outcome == VELTRA_ERROR_TIMEOUT && InPacketCallback() ? VELTRA_OK : outcome;
}

}  // namespace TQ_QUARVEL
