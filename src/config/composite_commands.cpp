// The commands that take several requests. Their records may be unaligned, so they are handled as bytes.

#include <cstddef>
#include <cstring>

#include "config/codecs/account_codecs.h"
#include "config/codecs/general_codecs.h"
#include "config/device_config.h"
#include "quarvel/errors.h"
#include "session/device.h"

namespace TQ_QUARVEL {
namespace {

using GeneralTimeRecord = VELTRA_GeneralTimeRecord;

// Gives the device time to store the general settings before the next ones come.
constexpr Milliseconds kPauseBetweenSets{10};

template <typename View>
View GeneralIn(View record) {
  return record.subspan(offsetof(GeneralTimeRecord, general), sizeof GeneralTimeRecord::general);
}

template <typename View>
View LocationIn(View record) {
  return record.subspan(offsetof(GeneralTimeRecord, location), sizeof GeneralTimeRecord::location);
}

}  // namespace

int32_t Cdeviceconfig::GetComposite(const DevicePtr& device, const CommandRow& row,
                                    const ConfigQueryRequest& query) {
  if (query.buffer.size() != row.size.allChannels) return VELTRA_ERROR_BAD_REPLY;
  const auto get = row.command == VELTRA_CMD_ACCOUNTS ? GetAccounts : GetTimeAndGeneral;
  const int32_t error = get(device, query.buffer, query.wait);
  if (!error && query.returnedSize) *query.returnedSize = static_cast<uint32_t>(query.buffer.size());
  return error;
}

int32_t Cdeviceconfig::GetAccounts(const DevicePtr& device, MutableByteView record, Milliseconds wait) {
  for (const AccountList& list : AccountLists()) {
    const MutableByteView part = record.subspan(list.offset, list.row.size.allChannels);
    if (const int32_t error = QueryConfig(device, list.row, {.buffer = part, .wait = wait})) return error;
  }
  return VELTRA_OK;
}

int32_t Cdeviceconfig::GetTimeAndGeneral(const DevicePtr& device, MutableByteView record, Milliseconds wait) {
  GeneralConfig general{};
  if (const int32_t error =
          QueryConfig(device, GeneralRow(), {.buffer = MutableRecordBytes(general), .wait = wait})) {
    return error;
  }
  if (general.numericOverWrite) device->NoteNumericOverWrite();
  std::memcpy(GeneralIn(record).data(), &general.settings, sizeof general.settings);

  if (const int32_t error =
          QueryConfig(device, LocationRow(), {.buffer = LocationIn(record), .wait = wait})) {
    return error;
  }
  return GetDevConfig(device, VELTRA_CMD_TIME,
                      {.buffer = record.first(sizeof GeneralTimeRecord::time), .wait = wait});
}

int32_t Cdeviceconfig::SetTimeAndGeneral(const DevicePtr& device, ByteView record, Milliseconds wait) {
  if (record.size() < sizeof(GeneralTimeRecord)) return VELTRA_ERROR_BAD_ARGUMENT;
  GeneralConfig general{.numericOverWrite = device->HasNumericOverWrite()};
  std::memcpy(&general.settings, GeneralIn(record).data(), sizeof general.settings);

  const int32_t generalError =
      SendCommand(device, GeneralRow(), {.body = RecordBytes(general), .wait = wait});
  if (!generalError) OsSleep(kPauseBetweenSets);
  const int32_t locationError =
      SendCommand(device, LocationRow(), {.body = LocationIn(record), .wait = wait});
  return locationError ? locationError : generalError;
}

}  // namespace TQ_QUARVEL
