#include "session/request.h"

#include <utility>

#include "exchange/envelope.h"
#include "quarvel/errors.h"
#include "session/device.h"
#include "session/request_channel.h"
#include "session/ret_codes.h"
#include "transport/iocp.h"

namespace TQ_QUARVEL {
namespace {

bool Post(const DevicePtr& device, const Request& request, Milliseconds linger, ISocketInterface* via) {
  const auto swallow = [](const Packet&) { return true; };
  return device->OpenRequest(MakeRequestChannel(device, request, swallow, Clock::now() + linger), request,
                             via);
}

}  // namespace

int32_t RequestAndWait(const DevicePtr& device, const Request& request, Milliseconds wait,
                       AnswerHandler handler, ISocketInterface* via) {
  if (InPacketCallback()) {
    return Post(device, request, wait, via) ? VELTRA_ERROR_TIMEOUT : VELTRA_ERROR_OPEN_CHANNEL;
  }
  const auto channel = MakeRequestChannel(device, request, std::move(handler), Clock::now() + wait);
  const AnswerWait awaited = device->AwaitAnswer(via);
  if (!device->OpenRequest(channel, request, via)) return VELTRA_ERROR_OPEN_CHANNEL;
  const bool answered = channel->Wait();
  channel->Close();
  return answered ? VELTRA_OK : VELTRA_ERROR_TIMEOUT;
}

Result<std::string> RequestAnswer(const DevicePtr& device, const Request& request, Milliseconds wait,
                                  ISocketInterface* via) {
  std::string body;
  const auto keep = [&body](const Packet& packet) {
    body = AsText(packet.body);
    return true;
  };
  if (const int32_t error = RequestAndWait(device, request, wait, keep, via)) return Failure{error};
  return body;
}

Result<int32_t> RetOfAnswer(std::string_view answer) {
  if (answer.empty()) return kRetOk;
  if (const auto ret = ReplyEnvelope(answer).Ret()) return *ret;
  return Failure{VELTRA_ERROR_BAD_REPLY};
}

Result<int32_t> RequestRet(const DevicePtr& device, const Request& request, Milliseconds wait) {
  const auto answer = RequestAnswer(device, request, wait);
  if (!answer) return Failure{answer.Error()};
  return RetOfAnswer(*answer);
}

int32_t RequestOutcome(const DevicePtr& device, const Request& request, Milliseconds wait) {
  return OutcomeOfRet(RequestRet(device, request, wait));
}

bool PostRequest(const DevicePtr& device, const Request& request, Milliseconds linger) {
  return Post(device, request, linger, nullptr);
}

}  // namespace TQ_QUARVEL
