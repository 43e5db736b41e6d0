#include "api/library.h"

#include "config/device_config.h"
#include "platform/system.h"
#include "runtime/callback_gate.h"
#include "runtime/immortal.h"
#include "runtime/last_error.h"

namespace TQ_QUARVEL {

// The right to start or stop the library. A callback does not wait for it, since whoever has it may be
// waiting for that callback.
class LibraryObject::Turn {
 public:
  explicit Turn(LibraryObject& library) : library_(library), lock_(library.mutex_) {
    if (!CallbackGate::InCallback()) library_.turnEnded_.wait(lock_, [this] { return !library_.busy_; });
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;
  ~Turn() {
    if (lock_) return;
    lock_.lock();
    library_.busy_ = false;
    library_.turnEnded_.notify_all();
  }

  explicit operator bool() const { return !library_.busy_; }

  // Keeps the turn but lets go of the lock, for work that waits.
  void BeginWork() {
    library_.busy_ = true;
    lock_.unlock();
  }

 private:
  LibraryObject& library_;
  std::unique_lock<std::mutex> lock_;
};

LibraryObject::LibraryObject() {
  manager.SetDeviceInfoQuery(Cdeviceconfig::QueryDeviceInfo);
  manager.AddService(live);
  manager.AddService(playback);
  manager.AddService(alarms);
  manager.AddService(control);
  manager.AddService(talk);
  // Last, because it takes a registered device's connection away from the session.
  manager.AddService(servers);
}

bool LibraryObject::Init(UserCallback<VELTRA_DisconnectCallback> onDisconnect) {
  Turn turn(*this);
  if (!turn) return false;
  if (initCount_ == 0) {
    turn.BeginWork();
    if (!manager.Init(onDisconnect)) return false;
  }
  ++initCount_;
  return true;
}

void LibraryObject::Cleanup() {
  // The locks that they held would never be released.
  if (AreOtherThreadsKilled()) return;
  Turn turn(*this);
  if (!turn) return;
  if (initCount_ > 0 && --initCount_ > 0) return;
  turn.BeginWork();
  localPlay.Cleanup();
  manager.Cleanup();
  // A retired thread may be waiting for the very callback that called.
  if (!CallbackGate::InCallback()) JoinRetiredThreads();
  StoreLastError(0);
}

LibraryObject& Library() {
  static Immortal<LibraryObject> library;
  return *library;
}

}  // namespace TQ_QUARVEL
