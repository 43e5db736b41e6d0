#include "media/control/trans_channel.h"

#include <cstring>

#include "config/device_config.h"
#include "media/control/control_request.h"
#include "quarvel/errors.h"
#include "runtime/text.h"
#include "session/requests/control_requests.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kSettingsWait{8000};

// Changes the port whose record stands first in the settings.
template <typename Record>
Bytes AsTransparent(Bytes settings, const TransComAttribute& line) {
  Record port;
  std::memcpy(&port, settings.data(), sizeof port);
  FillField(port.protocolName, "Transparent");
  port.attribute = {
      .dataBits = line.dataBits, .stopBits = line.stopBits, .parity = line.parity, .baudRate = line.baudRate};
  std::memcpy(settings.data(), &port, sizeof port);
  return settings;
}

// The configuration that holds a port's settings.
struct PortConfig {
  int32_t command;
  int32_t channel;
  size_t size;
  Bytes (*asTransparent)(Bytes settings, const TransComAttribute& line);

  std::optional<Bytes> Read(const DevicePtr& device) const {
    Bytes settings(size);
    const ConfigQueryRequest query{.channel = channel, .buffer = settings, .wait = kSettingsWait};
    if (Cdeviceconfig::GetDevConfig(device, command, query) < 0) return std::nullopt;
    return settings;
  }

  bool Write(const DevicePtr& device, ByteView settings) const {
    return Cdeviceconfig::SetDevConfig(device, command, {channel, settings, kSettingsWait}) >= 0;
  }
};

constexpr PortConfig kRs232Config{VELTRA_CMD_COMM, kAllChannels, sizeof(VELTRA_CommConfigAll),
                                  AsTransparent<VELTRA_CommConfig>};
constexpr PortConfig kRs485Config{VELTRA_CMD_RS485, 0, sizeof(VELTRA_CONFIG_PTZ),
                                  AsTransparent<VELTRA_CONFIG_PTZ>};

const PortConfig* ConfigOf(int32_t serialType) {
  if (serialType == VELTRA_SERIAL_RS232) return &kRs232Config;
  return serialType == VELTRA_SERIAL_RS485 ? &kRs485Config : nullptr;
}

}  // namespace

int32_t CTransChannel::OpenPort(const DevicePtr& device, const TransComAttribute* attribute,
                                Callback callback) {
  if (!attribute) return VELTRA_ERROR_BAD_ARGUMENT;
  const int32_t serialType = attribute->type;
  const PortConfig* config = ConfigOf(serialType);
  if (!config) return VELTRA_ERROR_SERIAL_TYPE;
  const auto before = config->Read(device);
  if (!before) return VELTRA_ERROR_READ_CONFIG;

  const bool firstOpen = Save(serialType, *before);
  const int32_t error = config->Write(device, config->asTransparent(*before, *attribute))
                            ? Start(device, serialType, callback)
                            : VELTRA_ERROR_READ_CONFIG;
  if (error) {
    config->Write(device, *before);  // Also after a failed write, which may only have been answered late.
    if (firstOpen) TakeSaved(serialType);
  }
  return error;
}

int32_t CTransChannel::Start(const DevicePtr& device, int32_t serialType, Callback callback) {
  // The callback comes first, since data may follow right behind the answer.
  const auto previous = Replace(serialType, callback);
  const int32_t error = Control(
      device, TransparentRequest(device->SessionId(), serialType, TransCommAction::kStart), kControlWait);
  if (error) Replace(serialType, previous);
  return error;
}

int32_t CTransChannel::ClosePort(const DevicePtr& device, int32_t serialType) {
  const PortConfig* config = ConfigOf(serialType);
  if (!config) return VELTRA_ERROR_SERIAL_TYPE;
  const Request stop = TransparentRequest(device->SessionId(), serialType, TransCommAction::kStop);
  if (const int32_t error = ControlStop(device, stop)) return error;
  if (IsIdle()) return kDeclined;
  if (!Replace(serialType, std::nullopt)) return VELTRA_ERROR_GENERAL;
  if (const auto saved = TakeSaved(serialType)) config->Write(device, *saved);
  return VELTRA_OK;
}

bool CTransChannel::Save(int32_t serialType, const Bytes& settings) {
  const std::lock_guard lock(savedMutex_);
  return saved_.try_emplace(serialType, settings).second;
}

std::optional<Bytes> CTransChannel::TakeSaved(int32_t serialType) {
  const std::lock_guard lock(savedMutex_);
  const auto saved = saved_.extract(serialType);
  return saved ? std::optional(std::move(saved.mapped())) : std::nullopt;
}

}  // namespace TQ_QUARVEL
