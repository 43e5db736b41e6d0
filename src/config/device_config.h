// The configuration manager: gets and sets by command id, system commands and searches. It keeps no state.
// Any thread may call; each call blocks until its answers have come, and gives 0 or an error code.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/command_row.h"
#include "quarvel/config.h"
#include "quarvel/search.h"
#include "quarvel/session.h"
#include "quarvel/system_commands.h"
#include "runtime/clock.h"
#include "session/channel.h"

namespace TQ_QUARVEL {

using RecordFindInfo = VELTRA_RecordFindInfo;
using RecordFileInfo = VELTRA_RecordFileInfo;

VELTRA_SystemTime TimeOf(const VELTRA_SearchTime& time);

struct ConfigQueryRequest {
  int32_t channel = kAllChannels;
  MutableByteView buffer;
  uint32_t* returnedSize = nullptr;  // May be null.
  Milliseconds wait{};               // 0 only sends.
  ByteView question;                 // For the rows that ask with a record.
};

struct ConfigCommandRequest {
  int32_t channel = kAllChannels;
  ByteView body;
  Milliseconds wait{};
};

class Cdeviceconfig {
 public:
  // --- By command id. A get zeroes its buffer first. ---

  static int32_t GetDevConfig(const DevicePtr& device, int32_t command, const ConfigQueryRequest& query);
  static int32_t SetDevConfig(const DevicePtr& device, int32_t command, const ConfigCommandRequest& request);

  // The application's own text under any message id. A buffer, if there is one, gets the answer as it came.
  static int32_t GeneralCommand(const DevicePtr& device, MessageId id, std::string_view text,
                                const ConfigQueryRequest& query);

  // Leaves those members alone that do not come from the device, and on failure all of them.
  static int32_t QueryDeviceInfo(const DevicePtr& device, VELTRA_DeviceInfo& info);
  static int32_t GetOEMInfo(const DevicePtr& device, VELTRA_OEMInfo& info);

  // --- System commands ---

  static int32_t ControlDVR(const DevicePtr& device, uint32_t type, Milliseconds wait);
  static int32_t ClickKey(const DevicePtr& device, const VELTRA_NetKeyBoardData& key);
  static int32_t SendNetAlarmMsg(const DevicePtr& device, const VELTRA_NetAlarmInfo& alarm);
  static int32_t StorageManage(const DevicePtr& device, const VELTRA_StorageDeviceControl& command);
  static int32_t ControlFile(const DevicePtr& device, int32_t action, std::string_view path,
                             Milliseconds wait);
  // The channel is kAllChannels or below VELTRA_MAX_CHANNELS.
  static int32_t SetRecordMode(const DevicePtr& device, int32_t channel, int32_t mode);

  // --- Searches ---

  // At most 64 files, perhaps none.
  static Result<std::vector<RecordFileInfo>> FindFile(const DevicePtr& device,
                                                      const RecordFindInfo& condition, Milliseconds wait);
  // These zero their result first.
  static int32_t FindFileByTime(const DevicePtr& device, const VELTRA_SearchByTimeCondition& condition,
                                VELTRA_SearchByTimeResult& result, Milliseconds wait);
  static int32_t RecordInfo(const DevicePtr& device, const VELTRA_RecordInfoCondition& condition,
                            VELTRA_RecordStorageInfo& result, Milliseconds wait);
  static int32_t SearchCalendar(const DevicePtr& device, const VELTRA_CalendarCondition& condition,
                                uint32_t& days, Milliseconds wait);
  // The result comes zeroed.
  static int32_t FindDVRLog(const DevicePtr& device, const VELTRA_LogSearchCondition& condition,
                            VELTRA_LogSearchResult& result);

 private:
  // One request of one row.
  static int32_t QueryConfig(const DevicePtr& device, const CommandRow& row, const ConfigQueryRequest& query);
  static int32_t SendCommand(const DevicePtr& device, const CommandRow& row,
                             const ConfigCommandRequest& request);

  static int32_t GetComposite(const DevicePtr& device, const CommandRow& row,
                              const ConfigQueryRequest& query);
  static int32_t GetAccounts(const DevicePtr& device, MutableByteView record, Milliseconds wait);
  static int32_t GetTimeAndGeneral(const DevicePtr& device, MutableByteView record, Milliseconds wait);
  static int32_t SetTimeAndGeneral(const DevicePtr& device, ByteView record, Milliseconds wait);
};

}  // namespace TQ_QUARVEL
