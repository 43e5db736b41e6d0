#include <algorithm>
#include <vector>

#include "config/codecs/recording_codecs.h"
#include "config/device_config.h"
#include "config/replies/command_ret.h"
#include "exchange/control_records.h"
#include "exchange/envelope.h"
#include "exchange/name_tables.h"
#include "exchange/report_records.h"
#include "quarvel/errors.h"
#include "session/device.h"
#include "session/request.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kKeyWait{8000};
constexpr Milliseconds kNetAlarmWait{8000};
constexpr Milliseconds kStorageWait{60000};
constexpr Milliseconds kRecordModeWait{3000};

template <typename Record>
int32_t Operate(const DevicePtr& device, MessageId id, Operation operation, const Record& record,
                Milliseconds wait) {
  const auto ret = CommandRet(
      device,
      {.header = {.messageId = id},
       .body = TExchangeAL<Record>::Build(device->SessionId(), record, GetOperationName(operation)),
       .route = ReplyRoute::kConfig,
       .relayable = true},
      wait);
  return OutcomeOfRet(ret);
}

}  // namespace

int32_t Cdeviceconfig::ControlDVR(const DevicePtr& device, uint32_t type, Milliseconds wait) {
  const auto machine = [&](MachineAction action) {
    return Operate(device, MessageId::kSystemOperation, Operation::kMachine, MachineControl{action}, wait);
  };
  const auto log = [&](LogAction action) {
    return Operate(device, MessageId::kSystemOperation, Operation::kLogManager, LogControl{action}, wait);
  };
  switch (type) {
    case VELTRA_CONTROL_REBOOT: return machine(MachineAction::kReboot);
    case VELTRA_CONTROL_SHUT_DOWN: return machine(MachineAction::kShutDown);
    case VELTRA_CONTROL_CLEAR_LOG: return log(LogAction::kRemoveAll);
    case VELTRA_CONTROL_LOG_ON: return log(LogAction::kLogOn);
    case VELTRA_CONTROL_LOG_OFF: return log(LogAction::kLogOff);
    default: return VELTRA_ERROR_BAD_ARGUMENT;
  }
}

int32_t Cdeviceconfig::ClickKey(const DevicePtr& device, const VELTRA_NetKeyBoardData& key) {
  return Operate(device, MessageId::kNetKeyboard, Operation::kNetKeyboard, key, kKeyWait);
}

int32_t Cdeviceconfig::SendNetAlarmMsg(const DevicePtr& device, const VELTRA_NetAlarmInfo& alarm) {
  return Operate(device, MessageId::kNetAlarm, Operation::kNetAlarm, alarm, kNetAlarmWait);
}

// Here and below an unknown action would be sent as the last known one, which destroys data.
int32_t Cdeviceconfig::StorageManage(const DevicePtr& device, const VELTRA_StorageDeviceControl& command) {
  if (command.action < VELTRA_STORAGE_SET_TYPE || command.action > VELTRA_STORAGE_CLEAR)
    return VELTRA_ERROR_BAD_ARGUMENT;
  return SetDevConfig(device, VELTRA_CMD_STORAGE_MANAGE,
                      {.body = RecordBytes(command), .wait = kStorageWait});
}

int32_t Cdeviceconfig::ControlFile(const DevicePtr& device, int32_t action, std::string_view path,
                                   Milliseconds wait) {
  if (action < VELTRA_FILE_DELETE || action > VELTRA_FILE_RUN_TIME_CLEAR) return VELTRA_ERROR_BAD_ARGUMENT;
  return Operate(device, MessageId::kFileControl, Operation::kNetFileControl,
                 NetFileControl{action, std::string(path)}, wait);
}

int32_t Cdeviceconfig::SetRecordMode(const DevicePtr& device, int32_t channel, int32_t mode) {
  const bool all = channel == kAllChannels;
  std::vector<HeldRecordPlan> plans(all ? VELTRA_MAX_CHANNELS : 1);
  const MutableByteView bytes(reinterpret_cast<uint8_t*>(plans.data()), std::span(plans).size_bytes());
  if (const int32_t error = QueryConfig(device, HeldRecordPlanRow(),
                                        {.channel = channel, .buffer = bytes, .wait = kRecordModeWait})) {
    return error;
  }
  // Writing back what was never read would erase the device's schedule.
  if (std::ranges::none_of(plans, &HeldRecordPlan::received)) return VELTRA_ERROR_BAD_REPLY;
  if (!all && plans.front().plan.recordMode == mode) return VELTRA_OK;
  for (HeldRecordPlan& held : plans) held.plan.recordMode = mode;
  return SendCommand(device, HeldRecordPlanRow(),
                     {.channel = channel, .body = bytes, .wait = kRecordModeWait});
}

}  // namespace TQ_QUARVEL
