#include "config/device_config.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "config/codecs/status_codecs.h"
#include "config/command_table.h"
#include "config/replies/command_ret.h"
#include "config/replies/record_reader.h"
#include "config/requests/prepared_text.h"
#include "exchange/envelope.h"
#include "quarvel/errors.h"
#include "session/device.h"
#include "session/request.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kInformationWait{5000};

DeviceFacts FactsOf(const CDvrDevice& device) {
  return {.sessionId = device.SessionId(),
          .deviceType = device.GetLoginInfo().deviceType,
          .channelCount = device.GetLoginInfo().channelNum,
          .videoInputs = device.VideoInputs(),
          .buildTime = device.BuildTime()};
}

Request RequestOf(MessageId id, ReplyRoute route, RequestBody body) {
  return {.header = {.totalPackets = body.headerChannel, .messageId = id},
          .body = std::move(body.bytes),
          .route = route,
          .relayable = body.relayable};
}

int32_t Post(const DevicePtr& device, const Request& request) {
  return PostRequest(device, request, Milliseconds::zero()) ? VELTRA_OK : VELTRA_ERROR_OPEN_CHANNEL;
}

int32_t Await(const DevicePtr& device, const Request& request, const GetRule& rule, const CommandCall& call,
              Milliseconds wait, CommandAnswer& answer) {
  if (!rule.read) return RequestAndWait(device, request, wait, [](const Packet&) { return false; });
  if (rule.series) {
    return RequestAndWait(device, request, wait, [&](const Packet& packet) {
      rule.read(packet.body, call, answer);
      return answer.complete;
    });
  }
  // Read on this thread: a large record would hold up the packets of every session.
  const auto body = RequestAnswer(device, request, wait);
  if (body) rule.read(AsBytes(*body), call, answer);
  return body.Error();
}

// What has come is delivered even when the query failed.
int32_t QueryAndWait(const DevicePtr& device, const Request& request, const GetRule& rule,
                     const CommandCall& call, const ConfigQueryRequest& query) {
  if (query.wait == Milliseconds::zero()) return Post(device, request);

  CommandAnswer answer;
  const int32_t error = Await(device, request, rule, call, query.wait, answer);
  const bool fits = answer.record.size() <= query.buffer.size();
  if (fits) {
    std::copy(answer.record.begin(), answer.record.end(), query.buffer.begin());
    if (query.returnedSize) *query.returnedSize = static_cast<uint32_t>(answer.returnedSize);
  }
  if (error) return error;
  if (!answer.EndsWell()) return RetCodeToError(answer.ret);
  return fits ? VELTRA_OK : VELTRA_ERROR_BAD_REPLY;
}

void DropAnswer(ByteView, const CommandCall&, CommandAnswer& answer) { answer.ret = CommandAnswer::kSuccess; }

}  // namespace

int32_t Cdeviceconfig::QueryConfig(const DevicePtr& device, const CommandRow& row,
                                   const ConfigQueryRequest& query) {
  const auto call = ResolveGet(row, FactsOf(*device), query.channel, query.buffer.size());
  if (!call) return call.Error();
  const GetRule& rule = *row.get;
  auto body = rule.write ? rule.write(query.question, *call)
                         : RequestBody{WriteRequestJson({device->SessionId(), call->name})};
  if (!body) return body.Error();
  return QueryAndWait(device, RequestOf(rule.messageId, ReplyRoute::kQuery, std::move(*body)), rule, *call,
                      query);
}

int32_t Cdeviceconfig::SendCommand(const DevicePtr& device, const CommandRow& row,
                                   const ConfigCommandRequest& request) {
  const auto call = ResolveSet(row, FactsOf(*device), request.channel, request.body.size());
  if (!call) return call.Error();
  const SetRule& rule = *row.set;
  auto body = rule.write ? rule.write(request.body, *call) : RequestBody{};
  if (!body) return body.Error();

  const Request packet = RequestOf(rule.messageId, ReplyRoute::kConfig, std::move(*body));
  if (rule.acknowledgement == Acknowledgement::kNone) return Post(device, packet);
  const auto ret = CommandRet(device, packet, request.wait);
  if (ret) return OutcomeOfRet(*ret);
  const bool excused =
      rule.acknowledgement == Acknowledgement::kOptional && ret.Error() == VELTRA_ERROR_TIMEOUT;
  return excused ? VELTRA_OK : ret.Error();
}

int32_t Cdeviceconfig::GetDevConfig(const DevicePtr& device, int32_t command,
                                    const ConfigQueryRequest& query) {
  if (query.returnedSize) *query.returnedSize = 0;
  std::memset(query.buffer.data(), 0, query.buffer.size());
  const CommandRow& row = CommandTable::Instance().FindGet(command);
  return row.composite ? GetComposite(device, row, query) : QueryConfig(device, row, query);
}

int32_t Cdeviceconfig::SetDevConfig(const DevicePtr& device, int32_t command,
                                    const ConfigCommandRequest& request) {
  if (command == VELTRA_CMD_GENERAL) return SetTimeAndGeneral(device, request.body, request.wait);
  return SendCommand(device, CommandTable::Instance().FindSet(command), request);
}

int32_t Cdeviceconfig::GeneralCommand(const DevicePtr& device, MessageId id, std::string_view text,
                                      const ConfigQueryRequest& query) {
  if (query.returnedSize) *query.returnedSize = 0;
  const Request request = RequestOf(id, ReplyRoute::kPreparedQuery,
                                    {.bytes = WithSessionId(text, device->SessionId()), .relayable = false});
  return QueryAndWait(device, request, {.read = query.buffer.empty() ? DropAnswer : ReadRawBody}, {}, query);
}

int32_t Cdeviceconfig::QueryDeviceInfo(const DevicePtr& device, VELTRA_DeviceInfo& info) {
  VELTRA_DeviceInfo answer;
  const int32_t error = GetDevConfig(device, VELTRA_CMD_SYSTEM_INFO,
                                     {.buffer = MutableRecordBytes(answer), .wait = kInformationWait});
  if (!error) std::memcpy(&info, &answer, offsetof(VELTRA_DeviceInfo, statusLanguage));
  return error;
}

int32_t Cdeviceconfig::GetOEMInfo(const DevicePtr& device, VELTRA_OEMInfo& info) {
  return QueryConfig(device, OemInfoRow(), {.buffer = MutableRecordBytes(info), .wait = kInformationWait});
}

}  // namespace TQ_QUARVEL
