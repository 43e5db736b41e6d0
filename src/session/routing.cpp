#include "session/routing.h"

#include <string_view>

#include "exchange/envelope.h"
#include "exchange/report_records.h"
#include "quarvel/serial.h"
#include "session/device.h"

namespace TQ_QUARVEL {
namespace {

PacketVerdict Data(const CDvrDevice& device, ChannelType type, ByteView body, int32_t channelNumber = 0) {
  const ChannelPtr channel = device.FindChannel(type, channelNumber);
  return channel ? channel->OnData(body) : PacketVerdict::kTaken;
}

PacketVerdict Respond(const CDvrDevice& device, ChannelType type, ByteView body, int32_t kind) {
  if (const ChannelPtr channel = device.FindChannel(type)) channel->OnRespond(body, kind);
  return PacketVerdict::kTaken;
}

PacketVerdict RecordingData(const CDvrDevice& device, ChannelType type, const Packet& packet) {
  const int32_t channelNumber = packet.header.totalPackets;
  if (packet.header.currentPacket == 0) return Data(device, type, packet.body, channelNumber);
  if (const ChannelPtr channel = device.FindChannel(type, channelNumber)) channel->OnEnd();
  return PacketVerdict::kTaken;
}

// An unreadable report is handed on as a record of zeros.
template <typename Record>
PacketVerdict StateReport(const CDvrDevice& device, ByteView body, std::string_view name,
                          VELTRA_UploadKind kind) {
  Record record{};
  TExchangeAL<Record>::Parse(ReplyEnvelope(AsText(body)), name, record);
  return Respond(device, ChannelType::kUpload, RecordBytes(record), kind);
}

}  // namespace

PacketVerdict OnDeviceData(CDvrDevice& device, const Packet& packet) {
  using Type = ChannelType;
  const ByteView body = packet.body;
  switch (packet.header.messageId) {
    case MessageId::kMonitorData: return Data(device, Type::kMedia, body, packet.header.totalPackets);
    case MessageId::kPlayBackData: return RecordingData(device, Type::kPlayback, packet);
    case MessageId::kDownloadData: return RecordingData(device, Type::kDownload, packet);
    case MessageId::kTalkFromDevice: return Data(device, Type::kTalk, body);

    case MessageId::kAlarm:
    case MessageId::kAlarmCenter: return Data(device, Type::kAlarm, body);

    case MessageId::kRs232Data: return Respond(device, Type::kTransparent, body, VELTRA_SERIAL_RS232);
    case MessageId::kRs485Data: return Respond(device, Type::kTransparent, body, VELTRA_SERIAL_RS485);

    case MessageId::kUpgradeDataReply:
    case MessageId::kUpgradeProgress: return Data(device, Type::kUpgrade, body);
    case MessageId::kCloudUpgradeProgress:
      return device.IsRelayed() ? Data(device, Type::kUpgrade, body)
                                : Respond(device, Type::kUpgrade, body, kCloudUpgradeProgressReport);
    case MessageId::kUpgradeState: return Respond(device, Type::kUpgrade, body, kUpgradeStateReport);

    case MessageId::kUploadData: return Respond(device, Type::kUpload, body, VELTRA_UPLOAD_DATA);
    case MessageId::kUploadData2022: return Respond(device, Type::kUpload, body, VELTRA_UPLOAD_DATA_4);
    case MessageId::kUploadData2024: return Respond(device, Type::kUpload, body, VELTRA_UPLOAD_DATA_5);
    case MessageId::kUploadData2050: return Respond(device, Type::kUpload, body, VELTRA_UPLOAD_DATA_6);
    case MessageId::kRecordState:
      return StateReport<RecordStateInfo>(device, body, "Status.RecordState", VELTRA_UPLOAD_RECORD_STATE);
    case MessageId::kDigitalChannelState:
      return StateReport<DigitStateInfo>(device, body, "Status.DigitChn", VELTRA_UPLOAD_DIGIT_STATE);
    case MessageId::kChannelTitleState:
      return StateReport<TitleNameInfo>(device, body, "Status.TitleName", VELTRA_UPLOAD_TITLE_NAME);
    case MessageId::kAccessoryAdded:
      return StateReport<Add433DevResult>(device, body, "Add433DevResult", VELTRA_UPLOAD_433_ADDED);

    default: device.DeliverAnswer(packet); return PacketVerdict::kTaken;
  }
}

}  // namespace TQ_QUARVEL
