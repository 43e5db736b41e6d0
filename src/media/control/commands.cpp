#include "media/control/commands.h"

#include <cstring>

#include "exchange/name_tables.h"
#include "media/control/control_request.h"
#include "quarvel/errors.h"
#include "runtime/encoding.h"
#include "runtime/text.h"
#include "session/device.h"
#include "session/requests/control_requests.h"

namespace TQ_QUARVEL {

int32_t MakeKeyFrame(const DevicePtr& device, int32_t channel, int32_t stream) {
  bool silent = false;
  const int32_t outcome =
      Control(device, KeyFrameRequest(channel, stream), kControlWait,
              [&](const ReplyEnvelope& answer) { silent = answer.Ret().value_or(kNoRet) == kNoRet; });
  return silent ? kDeclined : outcome;
}

int32_t DevTalk(const DevicePtr& device, TalkAction action, int32_t channel, Milliseconds wait) {
  if (channel < 0) return VELTRA_ERROR_BAD_ARGUMENT;
  return Control(device, TalkChannelRequest(device->SessionId(), action, channel), wait);
}

int32_t ControlAudio(const DevicePtr& device, const MusicPlay& command, Milliseconds wait) {
  return Control(device, MusicPlayRequest(device->SessionId(), command), wait);
}

int32_t FindAudioFile(const DevicePtr& device, MusicFileList& files, Milliseconds wait) {
  return Control(device, MusicFileQueryRequest(device->SessionId()), wait, [&](const ReplyEnvelope& answer) {
    files = {};
    TExchangeAL<MusicFileList>::Parse(answer, GetOperationName(Operation::kMusicFileQuery), files);
    for (auto& name : FirstElements(files.fileNames, files.count)) Utf8ToAnsi(FieldText(name), name);
  });
}

int32_t ConsumerCmd(const DevicePtr& device, const Consumer433DevCmd& command, int32_t& linkState,
                    Milliseconds wait) {
  linkState = 0;
  bool readable = true;
  const int32_t outcome =
      Control(device, ConsumerRequest(device->SessionId(), command), wait, [&](const ReplyEnvelope& answer) {
        readable = answer.Root().IsPresent();
        Exchange(answer["GetLinkState"]["LinkState"], linkState);
      });
  return readable ? outcome : VELTRA_ERROR_BAD_REPLY;
}

int32_t SearchDeviceEX(const DevicePtr& device, VELTRA_NetLocalSearch& found, int32_t protocol,
                       Milliseconds wait) {
  const auto read = [&](const ReplyEnvelope& answer) {
    std::memset(&found, 0, sizeof found);
    ExchangeBoundedList(answer[GetOperationName(Operation::kLocalSearch)], found.devices, found.count);
  };
  return Control(device, LocalSearchRequest(device->SessionId(), protocol), wait, read);
}

}  // namespace TQ_QUARVEL
