#include "session/servers/alarm_center.h"

#include "exchange/envelope.h"
#include "exchange/report_records.h"
#include "quarvel/servers.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {

PacketVerdict CAlarmCenterSvr::OnPacket(uint32_t connId, const Packet& packet) {
  if (packet.header.messageId == MessageId::kAlarmCenter && OnAlarm(packet.body)) Socket().Settle(connId);
  return PacketVerdict::kTaken;
}

bool CAlarmCenterSvr::OnAlarm(ByteView body) {
  const ReplyEnvelope text(AsText(body));
  if (!text.IsWhole()) return false;
  const auto alarm = TExchangeAL<AlarmCenterMsg>::Parse(text);
  VELTRA_AlarmCenterInfo info{alarm.address, alarm.channel, alarm.type, alarm.status, alarm.startTime};
  FillFieldUnterminated(info.event, alarm.event);
  FillFieldUnterminated(info.serialId, alarm.serialId);
  FillFieldUnterminated(info.descrip, alarm.descrip);
  Report(serverId_, RecordBytes(info));
  return true;
}

}  // namespace TQ_QUARVEL
