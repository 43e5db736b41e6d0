#include <chrono>

#include "api/export_frame.h"
#include "media/control/commands.h"
#include "media/control/control_request.h"
#include "media/control/serial_port.h"
#include "media/control/snapshots.h"
#include "media/control/trans_channel.h"
#include "media/control/upload_channel.h"
#include "quarvel/control.h"
#include "quarvel/serial.h"
#include "quarvel/snapshot.h"
#include "quarvel/upload.h"

using namespace TQ_QUARVEL;

namespace {

// A command that fills a buffer of the application's.
template <typename Service>
VELTRA_BOOL FillCommand(int32_t loginId, void* buffer, int32_t size, int32_t* length, Service&& service) {
  return Command(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!buffer || !length) return kDeclined;
    if (size < 0) return VELTRA_ERROR_BAD_ARGUMENT;
    return service(device, MutableByteView(static_cast<uint8_t*>(buffer), static_cast<size_t>(size)));
  });
}

// One that is an operation of the device's upload or transparent channel.
template <typename Channel, typename... Parameters, typename... Arguments>
VELTRA_BOOL ChannelCommand(int32_t loginId, int32_t (Channel::*operation)(const DevicePtr&, Parameters...),
                           Arguments... arguments) {
  return Command(loginId, [&](const DevicePtr& device) -> int32_t {
    const auto channel = PushChannelOf<Channel>(device);
    return channel ? (*channel.*operation)(device, arguments...) : VELTRA_ERROR_INVALID_HANDLE;
  });
}

VELTRA_BOOL IsKnownLogin(int32_t loginId) {
  return Succeeded(WithDevice(loginId, [](const DevicePtr&) { return VELTRA_OK; }));
}

}  // namespace

// --- Commands ---

VELTRA_BOOL VELTRA_MakeKeyFrame(int32_t loginId, int32_t channel, int32_t stream) {
  return Command(loginId, [&](const DevicePtr& device) { return MakeKeyFrame(device, channel, stream); });
}

VELTRA_BOOL VELTRA_StartDevTalk(int32_t loginId, int32_t channel, int32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) {
    return DevTalk(device, TalkAction::kStart, channel, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_StopDevTalk(int32_t loginId, int32_t channel, int32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) {
    return DevTalk(device, TalkAction::kStop, channel, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_FindAudioFile(int32_t loginId, VELTRA_MusicFileList* files, int32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) {
    return files ? FindAudioFile(device, *files, Milliseconds(waitMs)) : VELTRA_ERROR_BAD_ARGUMENT;
  });
}

VELTRA_BOOL VELTRA_ControlAudio(int32_t loginId, const VELTRA_MusicPlay* command, int32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) {
    return command ? ControlAudio(device, *command, Milliseconds(waitMs)) : kDeclined;
  });
}

VELTRA_BOOL VELTRA_ConsumerCmd(int32_t loginId, const VELTRA_Consumer433DevCmd* command, int32_t* linkState,
                               int32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!command || !linkState) return VELTRA_ERROR_BAD_ARGUMENT;
    return ConsumerCmd(device, *command, *linkState, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_SearchDeviceEX(int32_t loginId, VELTRA_NetLocalSearch* found, int32_t protocol,
                                  int32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) {
    return found ? SearchDeviceEX(device, *found, protocol, Milliseconds(waitMs)) : VELTRA_ERROR_BAD_ARGUMENT;
  });
}

VELTRA_BOOL VELTRA_SetKeepLifeTime(int32_t loginId, uint32_t intervalSeconds, uint32_t timeoutSeconds) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) {
    device->SetKeepAlive(std::chrono::seconds(intervalSeconds), std::chrono::seconds(timeoutSeconds));
    return VELTRA_OK;
  }));
}

// --- Pictures ---

VELTRA_BOOL VELTRA_CatchPic(int32_t loginId, int32_t channel, const char* fileName, uint32_t type) {
  return Command(loginId, [&](const DevicePtr& device) {
    return fileName ? CatchPic(device, channel, fileName, type) : kDeclined;
  });
}

VELTRA_BOOL VELTRA_CatchPicUI(int32_t loginId, const char* fileName, uint32_t type) {
  return Command(loginId, [&](const DevicePtr& device) {
    return fileName ? CatchPicUI(device, fileName, type) : kDeclined;
  });
}

VELTRA_BOOL VELTRA_CatchPicInBuffer(int32_t loginId, int32_t channel, void* buffer, int32_t size,
                                    int32_t* length, uint32_t type) {
  return FillCommand(loginId, buffer, size, length, [&](const DevicePtr& device, MutableByteView room) {
    return CatchPicInBuffer(device, channel, room, *length, type);
  });
}

VELTRA_BOOL VELTRA_GetNetPic(int32_t loginId, const VELTRA_NetBreviaryPic* request, void* buffer,
                             int32_t size, int32_t* length) {
  return FillCommand(loginId, buffer, size, length, [&](const DevicePtr& device, MutableByteView room) {
    return request ? GetNetPic(device, *request, room, *length) : kDeclined;
  });
}

// --- Serial ports ---

VELTRA_BOOL VELTRA_SerialWrite(int32_t loginId, int32_t type, const void* data, int32_t length) {
  return Command(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!data) return kDeclined;
    if (length < 0) return VELTRA_ERROR_BAD_ARGUMENT;
    return SerialWrite(device, type, {static_cast<const uint8_t*>(data), static_cast<size_t>(length)});
  });
}

VELTRA_BOOL VELTRA_SerialRead(int32_t loginId, int32_t type, void* buffer, int32_t size, int32_t* length) {
  bool broughtBytes = false;
  const auto read = [&](const DevicePtr& device, MutableByteView room) {
    const int32_t outcome = SerialRead(device, type, room, *length);
    broughtBytes = *length > 0;
    return outcome;
  };
  return FillCommand(loginId, buffer, size, length, read) || broughtBytes;
}

VELTRA_BOOL VELTRA_OpenTransComChannel(int32_t loginId, const VELTRA_TransComAttribute* attribute,
                                       VELTRA_TransComCallback callback, VELTRA_USER user) {
  return ChannelCommand(loginId, &CTransChannel::OpenPort, attribute, PushChannel::Callback{callback, user});
}

VELTRA_BOOL VELTRA_CloseTransComChannel(int32_t loginId, int32_t type) {
  return ChannelCommand(loginId, &CTransChannel::ClosePort, type);
}

// --- Uploads ---

VELTRA_BOOL VELTRA_StartUploadData(int32_t loginId, int32_t kind, VELTRA_UploadCallback callback,
                                   VELTRA_USER user) {
  return ChannelCommand(loginId, &CUploadChannel::Start, kind, PushChannel::Callback{callback, user});
}

VELTRA_BOOL VELTRA_StopUploadData(int32_t loginId, int32_t kind) {
  return ChannelCommand(loginId, &CUploadChannel::Stop, kind);
}

// --- Without effect; applications link against them. ---

VELTRA_BOOL VELTRA_SetupPushChan(int32_t loginId) { return IsKnownLogin(loginId); }

VELTRA_BOOL VELTRA_ClosePushChan(int32_t loginId, int32_t channel) {
  return Succeeded(WithDevice(
      loginId, [&](const DevicePtr&) { return channel < 0 ? VELTRA_ERROR_INVALID_HANDLE : VELTRA_OK; }));
}

int32_t VELTRA_WhiteListCmd(int32_t loginId) {
  IsKnownLogin(loginId);
  return 0;
}

VELTRA_BOOL VELTRA_SendToDevice() { return false; }
