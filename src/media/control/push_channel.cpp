#include "media/control/push_channel.h"

namespace TQ_QUARVEL {

void PushChannel::Close() {
  gate_.Shut();
  CDvrChannel::Close();
}

void PushChannel::OnRespond(ByteView data, int32_t kind) {
  // Looked up inside the gate, so that a drain covers every call of a callback that was replaced.
  gate_.Pass([&] {
    const Callback callback = Find(kind);
    if (!callback.function) return;
    callback.function(loginId_, kind, data.data(), static_cast<int32_t>(data.size()), callback.user);
  });
}

bool PushChannel::Add(int32_t kind, Callback callback) {
  const std::lock_guard lock(mutex_);
  return callbacks_.try_emplace(kind, callback).second;
}

std::optional<PushChannel::Callback> PushChannel::Replace(int32_t kind, std::optional<Callback> callback) {
  std::optional<Callback> previous;
  {
    const std::lock_guard lock(mutex_);
    if (const auto filed = callbacks_.extract(kind)) previous = filed.mapped();
    if (callback) callbacks_.emplace(kind, *callback);
  }
  gate_.Drain();
  return previous;
}

bool PushChannel::IsIdle() const {
  const std::lock_guard lock(mutex_);
  return callbacks_.empty();
}

PushChannel::Callback PushChannel::Find(int32_t kind) const {
  const std::lock_guard lock(mutex_);
  const auto filed = callbacks_.find(kind);
  return filed == callbacks_.end() ? Callback{} : filed->second;
}

}  // namespace TQ_QUARVEL
