#include "media/local/local_play.h"

#include <utility>

#include "quarvel/errors.h"
#include "runtime/handles.h"
#include "runtime/last_error.h"

namespace TQ_QUARVEL {
namespace {

// A file belongs to no session.
constexpr int32_t kNoLogin = 0;

}  // namespace

int32_t CLocalPlay::StartLocalPlay(const char* fileName, VELTRA_WINDOW window, VELTRA_DrawCallback onDraw,
                                   VELTRA_USER user) {
  if (fileName == nullptr || window == 0) {
    StoreLastError(VELTRA_ERROR_BAD_ARGUMENT);
    return 0;
  }
  const auto port = std::make_shared<CPlayerPort>(NextHandle());
  const int32_t handle = port->Handle();
  // Listed before it plays: the first draw callback may use its handle before this call has returned it.
  std::unique_lock lock(mutex_);
  ports_[handle] = port;
  lock.unlock();
  if (port->OpenFile(fileName, window, onDraw, user)) return handle;
  lock.lock();
  ports_.erase(handle);
  return 0;
}

bool CLocalPlay::StopLocalPlay(int32_t handle) {
  std::unique_lock lock(mutex_);
  auto entry = ports_.extract(handle);
  if (entry) stopped_.Add(kNoLogin, handle, entry.mapped()->Gate());
  lock.unlock();
  if (!entry) {
    stopped_.WaitForStream(handle);
    return false;
  }
  if (entry.mapped()->CloseFile()) return true;
  lock.lock();
  ports_.insert(std::move(entry));
  return false;
}

std::shared_ptr<CPlayerPort> CLocalPlay::FindPort(int32_t handle) const {
  const std::lock_guard lock(mutex_);
  const auto found = ports_.find(handle);
  return found == ports_.end() ? nullptr : found->second;
}

void CLocalPlay::Cleanup() {
  std::unique_lock lock(mutex_);
  const auto ports = std::exchange(ports_, {});
  for (const auto& [handle, port] : ports) stopped_.Add(kNoLogin, handle, port->Gate());
  lock.unlock();
  // Not left to the last reference, which a running callback may hold.
  for (const auto& [handle, port] : ports) port->CloseFile();
  stopped_.WaitForDevice(kNoLogin);
}

}  // namespace TQ_QUARVEL
