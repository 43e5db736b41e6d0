#include "media/alarm/alarm_deal.h"

#include <memory>

#include "exchange/envelope.h"
#include "exchange/report_records.h"
#include "quarvel/errors.h"
#include "session/requests/alarm_requests.h"

namespace TQ_QUARVEL {
namespace {

class CDvrAlarmChannel final : public CDvrChannel {
 public:
  CDvrAlarmChannel(const DevicePtr& device, Dispatcher& dispatcher)
      : CDvrChannel(device, ChannelType::kAlarm), dispatcher_(dispatcher) {}

  // An unreadable alarm is handed on as a record of zeros.
  PacketVerdict OnData(ByteView body) override {
    const DevicePtr device = Device();
    if (!device) return PacketVerdict::kTaken;
    AlarmInfo alarm{};
    TExchangeAL<AlarmInfo>::Parse(ReplyEnvelope(AsText(body)), "AlarmInfo", alarm);
    return dispatcher_.QueueMessage(*device, RecordBytes(alarm)) ? PacketVerdict::kTaken
                                                                 : PacketVerdict::kNotNow;
  }

 private:
  Dispatcher& dispatcher_;
};

}  // namespace

int32_t CAlarmDeal::SetupAlarmChan(const DevicePtr& device) {
  const std::lock_guard lock(mutex_);
  if (device->FindChannel(ChannelType::kAlarm)) return VELTRA_OK;
  const auto channel = std::make_shared<CDvrAlarmChannel>(device, dispatcher_);
  if (const int32_t error = device->OpenChannel(channel)) return error;
  if (device->Send(AlarmSubscribeRequest(device->SessionId(), true))) return VELTRA_OK;
  channel->Close();
  return VELTRA_ERROR_OPEN_CHANNEL;
}

int32_t CAlarmDeal::CloseAlarmChan(const DevicePtr& device) {
  const std::lock_guard lock(mutex_);
  const ChannelPtr channel = device->FindChannel(ChannelType::kAlarm);
  if (!channel) return VELTRA_ERROR_INVALID_HANDLE;
  // A device that cannot be told has lost its connection, and the subscription with it.
  device->Send(AlarmSubscribeRequest(device->SessionId(), false));
  channel->Close();
  return VELTRA_OK;
}

}  // namespace TQ_QUARVEL
