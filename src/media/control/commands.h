// The commands that are one request and one answer. Any thread may call; results as in control_request.h.
#pragma once

#include <cstdint>

#include "exchange/control_records.h"
#include "exchange/discovery_records.h"
#include "exchange/stream_records.h"
#include "session/request.h"

namespace TQ_QUARVEL {

int32_t MakeKeyFrame(const DevicePtr& device, int32_t channel, int32_t stream);
int32_t DevTalk(const DevicePtr& device, TalkAction action, int32_t channel, Milliseconds wait);
int32_t ControlAudio(const DevicePtr& device, const MusicPlay& command, Milliseconds wait);
int32_t FindAudioFile(const DevicePtr& device, MusicFileList& files, Milliseconds wait);
int32_t ConsumerCmd(const DevicePtr& device, const Consumer433DevCmd& command, int32_t& linkState,
                    Milliseconds wait);

// Has the device search its own network.
int32_t SearchDeviceEX(const DevicePtr& device, VELTRA_NetLocalSearch& found, int32_t protocol,
                       Milliseconds wait);

}  // namespace TQ_QUARVEL
