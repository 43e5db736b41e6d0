#include "api/export_frame.h"
#include "config/device_config.h"
#include "quarvel/config.h"

using namespace TQ_QUARVEL;

namespace {

constexpr uint32_t kWorkStateWaitMs = 4000;
constexpr uint32_t kClockWaitMs = 4000;

int32_t Get(int32_t loginId, uint32_t command, int32_t channel, void* buffer, uint32_t size,
            uint32_t* returnedSize, uint32_t waitMs, ByteView question) {
  return NonZero(WithDevice(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!buffer || !returnedSize) return VELTRA_ERROR_BAD_ARGUMENT;
    return Cdeviceconfig::GetDevConfig(device, static_cast<int32_t>(command),
                                       {.channel = channel,
                                        .buffer = {static_cast<uint8_t*>(buffer), size},
                                        .returnedSize = returnedSize,
                                        .wait = Milliseconds(waitMs),
                                        .question = question});
  }));
}

}  // namespace

int32_t VELTRA_GetDevConfig(int32_t loginId, uint32_t command, int32_t channel, void* buffer, uint32_t size,
                            uint32_t* returnedSize, uint32_t waitMs) {
  return Get(loginId, command, channel, buffer, size, returnedSize, waitMs, {});
}

int32_t VELTRA_SetDevConfig(int32_t loginId, uint32_t command, int32_t channel, const void* buffer,
                            uint32_t size, uint32_t waitMs) {
  return NonZero(WithDevice(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!buffer) return VELTRA_ERROR_GENERAL;
    return Cdeviceconfig::SetDevConfig(device, static_cast<int32_t>(command),
                                       {.channel = channel,
                                        .body = {static_cast<const uint8_t*>(buffer), size},
                                        .wait = Milliseconds(waitMs)});
  }));
}

int32_t VELTRA_CmdGeneral(int32_t loginId, int32_t messageId, const char* name, void* buffer, uint32_t size,
                          uint32_t* returnedSize, uint32_t waitMs, const char* text, int32_t textLength,
                          uint32_t /*unused*/) {
  return NonZero(WithDevice(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!name || !returnedSize) return VELTRA_ERROR_BAD_ARGUMENT;
    const std::string_view request = text && textLength > 0 ? std::string_view(text, textLength) : "";
    return Cdeviceconfig::GeneralCommand(device, static_cast<MessageId>(messageId), request,
                                         {.buffer = {static_cast<uint8_t*>(buffer), buffer ? size : 0},
                                          .returnedSize = returnedSize,
                                          .wait = Milliseconds(waitMs)});
  }));
}

int32_t VELTRA_GetUpgradeVersion(int32_t loginId, const VELTRA_CloudVersionQuery* query,
                                 VELTRA_CloudVersionInfo* answer, uint32_t size, uint32_t* returnedSize,
                                 uint32_t waitMs) {
  return Get(loginId, VELTRA_CMD_CLOUD_VERSION, kAllChannels, answer, size, returnedSize, waitMs,
             query ? RecordBytes(*query) : ByteView());
}

VELTRA_BOOL VELTRA_GetOEMInfo(int32_t loginId, VELTRA_OEMInfo* info) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) {
    return info ? Cdeviceconfig::GetOEMInfo(device, *info) : VELTRA_ERROR_BAD_ARGUMENT;
  }));
}

VELTRA_BOOL VELTRA_GetDVRWorkState(int32_t loginId, VELTRA_WorkState* state) {
  uint32_t returnedSize = 0;
  return VELTRA_GetDevConfig(loginId, VELTRA_CMD_WORK_STATE, kAllChannels, state, sizeof *state,
                             &returnedSize, kWorkStateWaitMs) > 0;
}

VELTRA_BOOL VELTRA_SetSystemDateTime(int32_t loginId, const VELTRA_SystemTime* time, uint8_t newWay) {
  return VELTRA_SetDevConfig(loginId, newWay ? VELTRA_CMD_TIME_NEW_WAY : VELTRA_CMD_TIME, kAllChannels, time,
                             sizeof *time, kClockWaitMs) > 0;
}

VELTRA_BOOL VELTRA_StartDVRRecord(int32_t loginId, int32_t channel, int32_t mode) {
  const bool known = channel >= kAllChannels && channel < VELTRA_MAX_CHANNELS;
  const auto result = WithDevice(loginId, [&](const DevicePtr& device) {
    return known ? Cdeviceconfig::SetRecordMode(device, channel, mode) : VELTRA_OK;
  });
  return known && Succeeded(result);
}

VELTRA_BOOL VELTRA_StopDVRRecord(int32_t loginId, int32_t channel) {
  return VELTRA_StartDVRRecord(loginId, channel, VELTRA_RECORD_CLOSED);
}
