// The requests of the one-shot commands: pictures, serial ports, uploads, audio files and accessories.
// Pure functions: any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "exchange/control_records.h"
#include "exchange/stream_records.h"
#include "session/request.h"

namespace TQ_QUARVEL {

Request SnapshotRequest(uint32_t sessionId, int32_t channel, bool secondForm);
// None for what is no VELTRA_ScreenPart.
std::optional<Request> ScreenshotRequest(uint32_t sessionId, uint32_t part);
Request ThumbnailRequest(uint32_t sessionId, const NetBreviaryPic& thumbnails);

// Every serial type but VELTRA_SERIAL_RS485 means RS232 in these two.
Request SerialWriteRequest(int32_t serialType, ByteView data);
Request SerialReadRequest(int32_t serialType, size_t size);
Request TransparentRequest(uint32_t sessionId, int32_t serialType, TransCommAction action);

Request UploadStartRequest(uint32_t sessionId, int32_t kind);
Request UploadStopRequest(uint32_t sessionId, int32_t kind);

Request KeyFrameRequest(int32_t channel, int32_t stream);
Request LocalSearchRequest(uint32_t sessionId, int32_t protocol);
Request TalkChannelRequest(uint32_t sessionId, TalkAction action, int32_t channel);
Request MusicFileQueryRequest(uint32_t sessionId);

// The texts of these records are in the local code page.
Request MusicPlayRequest(uint32_t sessionId, MusicPlay command);
Request ConsumerRequest(uint32_t sessionId, Consumer433DevCmd command);

}  // namespace TQ_QUARVEL
