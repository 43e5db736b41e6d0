// The commands whose bytes are no JSON record: raw data, free texts, and those with no record at all.

#include <algorithm>
#include <climits>
#include <cstddef>

#include "config/codecs/family.h"
#include "exchange/envelope.h"
#include "exchange/json_writer.h"
#include "quarvel/config/operations.h"
#include "quarvel/errors.h"
#include "runtime/encoding.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

// A text ends at its terminator, or with the caller's size.
std::string_view TextIn(ByteView input, size_t offset = 0, size_t width = std::string_view::npos) {
  return FieldText(AsText(input).substr(std::min(offset, input.size()), width));
}

RequestBody PictureBody(uint32_t width, uint32_t height, ByteView bits) {
  constexpr size_t kHeadSize = 16;
  Bytes head(kHeadSize);
  StoreLittleEndian(head, 0, static_cast<uint16_t>(width));
  StoreLittleEndian(head, sizeof(uint16_t), static_cast<uint16_t>(height));
  return {.bytes = std::string(AsText(head)).append(AsText(bits)), .relayable = false};
}

Result<RequestBody> WriteBitmap(ByteView input, const CommandCall& call) {
  if (input.size() < sizeof(VELTRA_Bitmap)) return Failure{VELTRA_ERROR_BAD_ARGUMENT};
  const auto width = LoadLittleEndian<int32_t>(input, offsetof(VELTRA_Bitmap, width));
  const auto height = LoadLittleEndian<int32_t>(input, offsetof(VELTRA_Bitmap, height));
  const size_t size = BoundedCount(int64_t{width} * height / CHAR_BIT, sizeof VELTRA_Bitmap::bits);
  RequestBody body = PictureBody(width, height, input.subspan(offsetof(VELTRA_Bitmap, bits), size));
  body.headerChannel = static_cast<uint8_t>(call.channel);
  return body;
}

// Here the channel number counts the picture's bands of 24 rows.
Result<RequestBody> WriteRawRows(ByteView input, const CommandCall& call) {
  constexpr uint32_t kBandRows = 24;
  if (call.channel <= 0) return Failure{VELTRA_ERROR_BAD_ARGUMENT};
  const auto bands = static_cast<uint32_t>(call.channel);
  return PictureBody(static_cast<uint32_t>(input.size() / kBandRows * CHAR_BIT / bands), bands * kBandRows,
                     input);
}

Result<RequestBody> WriteBytes(ByteView input, const CommandCall&) {
  return RequestBody{.bytes = std::string(AsText(input)), .relayable = false};
}

Result<RequestBody> WriteNamedBytes(ByteView input, const CommandCall& call) {
  return RequestBody{.bytes = WriteRequestJson({call.device.sessionId, call.name}).append(AsText(input)),
                     .relayable = false};
}

Result<RequestBody> WriteText(ByteView input, const CommandCall&) {
  return RequestBody{std::string(TextIn(input))};
}

Result<RequestBody> WriteDebugCommand(ByteView input, const CommandCall& call) {
  return RequestBody{TExchangeAL<std::string>::Build(call.device.sessionId, AnsiToUtf8(TextIn(input)),
                                                     call.name, call.option)};
}

// Not the request text form: no blanks inside the braces or after the commas, and no line feed.
Result<RequestBody> WriteCloudAccount(ByteView input, const CommandCall&) {
  using Account = VELTRA_CloudAccount;
  const auto member = [input](std::string_view key, size_t offset, size_t width) {
    return QuoteJsonString(key) + " : " + QuoteJsonString(TextIn(input, offset, width));
  };
  return RequestBody{std::string("{") + member("acme", offsetof(Account, acme), input.size()) + "," +
                     member("asid", offsetof(Account, asid), sizeof Account::asid) + "," +
                     member("command", offsetof(Account, command), sizeof Account::command) + "," +
                     member("passwd", offsetof(Account, password), sizeof Account::password) + "," +
                     member("type", offsetof(Account, type), sizeof Account::type) + "," +
                     member("username", offsetof(Account, userName), sizeof Account::userName) + "}"};
}

void AddByteRows(CommandTable& table) {
  constexpr size_t kAnswer1772Size = 72;
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1540)
                .Query("", MessageId::kRawDataSet)
                .ReadWith(ReadRawBodyOrRefusal)
                .WriteWith(WriteBytes));
  table.Add(
      QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1542).Query("", MessageId::kQuery1542).ReadWith(ReadRawBodyOrRefusal));
  table.Add(
      QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1544).Query("", MessageId::kQuery1544).ReadWith(ReadRawBodyOrRefusal));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1644).Query("", MessageId::kQuery1644).ReadWith(ReadRawBody));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1666)
                .Query("", MessageId::kChannelDataGet)
                .Named(Naming::kChannelNumber)
                .ReadWith(ReadRawBodyOrRefusal));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1668)
                .Query("", MessageId::kChannelDataSet)
                .Named(Naming::kChannelNumber)
                .ReadWith(ReadRawBodyOrRefusal)
                .WriteWith(WriteNamedBytes));
  table.Add(
      QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1770).Query("", MessageId::kQuery1770).ReadWith(ReadRawBodyOrRefusal));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1772)
                .Query("", MessageId::kQuery1772)
                .Size(kAnswer1772Size)
                .ReadWith(ReadRawBodyOrRefusal));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1776)
                .Query("", MessageId::kQuery1776)
                .AskWith(WriteHeaderAlone)
                .ReadWith(ReadRawBody));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_START_UPGRADE)
                .Query("StartUpgrade", MessageId::kCloudUpgradeVersion)
                .ReadWith(ReadRawBodyOrRefusal));
  table.Add(QUARVEL_ROW_BY_HAND(VELTRA_CMD_BITMAP, VELTRA_Bitmap)
                .Operation("", MessageId::kTitleBitmapSet)
                .AnySize()
                .WriteWith(WriteBitmap));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_1054)
                .Operation("", MessageId::kRawRowsSet)
                .MayBeEmpty()
                .WriteWith(WriteRawRows));
}

void AddTextRows(CommandTable& table) {
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_RAW_2120)
                .Query("", MessageId::kJsonGet, MessageId::kJsonSet)
                .ReadWith(ReadRawBody)
                .WriteWith(WriteText));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_DEBUG_CAMERA)
                .Operation("DebugCamera", MessageId::kDebugCommand)
                .WriteWith(WriteDebugCommand)
                .Acknowledged(Acknowledgement::kNone));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_DEBUG_CAMERA_SAVE)
                .Operation("DebugCameraSaveCmd", MessageId::kDebugCommand)
                .WriteWith(WriteDebugCommand)
                .Acknowledged(Acknowledgement::kNone));
  table.Add(QUARVEL_ROW_BY_HAND(VELTRA_CMD_CLOUD_ACCOUNT, VELTRA_CloudAccount)
                .Operation("", MessageId::kCloudAccount)
                .AnySize()
                .WriteWith(WriteCloudAccount));
}

// A set of these has no body, and a get takes no reply.
void AddRecordlessRows(CommandTable& table) {
  constexpr size_t kUnnamedSize = 208;
  constexpr size_t kRemoteDeviceV2Size = 868608;
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_NET_UNNAMED).Config("NULL").Size(kUnnamedSize));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_REMOTE_DEVICE_V2)
                .Config("NetWork.RemoteDeviceV2")
                .Size(kRemoteDeviceV2Size));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_POWER_SOCKET_ACCOUNT).Config("PowerSocket.WechatAccount"));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_POWER_SOCKET_RENEW).Config("PowerSocket.WechatRenew"));
  table.Add(QUARVEL_RAW_ROW(VELTRA_CMD_POWER_SOCKET_WIFI).Config("PowerSocket.WiFi"));
}

}  // namespace

void AddRawRows(CommandTable& table) {
  AddByteRows(table);
  AddTextRows(table);
  AddRecordlessRows(table);
}

}  // namespace TQ_QUARVEL
