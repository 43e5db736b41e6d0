// The transparent serial channel of one device. It carries both ports, and keeps the settings that each had
// before it was opened. Any thread may call; results as in control_request.h.
#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "media/control/push_channel.h"
#include "quarvel/serial.h"

namespace TQ_QUARVEL {

using TransComAttribute = VELTRA_TransComAttribute;

class CTransChannel final : public PushChannel {
 public:
  static constexpr ChannelType kType = ChannelType::kTransparent;

  explicit CTransChannel(const DevicePtr& device) : PushChannel(device, kType) {}

  // Leaves the port as it found it when it fails.
  int32_t OpenPort(const DevicePtr& device, const TransComAttribute* attribute, Callback callback);
  int32_t ClosePort(const DevicePtr& device, int32_t serialType);

 private:
  int32_t Start(const DevicePtr& device, int32_t serialType, Callback callback);
  // False, and nothing changed, for a port that is open already.
  bool Save(int32_t serialType, const Bytes& settings);
  std::optional<Bytes> TakeSaved(int32_t serialType);

  std::mutex savedMutex_;
  std::map<int32_t, Bytes> saved_;  // by serial type
};

}  // namespace TQ_QUARVEL
