// Where one live stream goes: a player port for each window, and the application's callbacks.
//
// Deliver runs on the delivery thread. Any thread may call the rest, also from inside a callback; whatever
// removes something may wait for callbacks, so hold no lock there.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "media/player/player_port.h"
#include "media/player/stream_reader.h"
#include "quarvel/live.h"
#include "runtime/callback_gate.h"

namespace TQ_QUARVEL {

// One of the two functions is set.
struct RealDataCallback {
  VELTRA_RealDataCallback onData = nullptr;
  VELTRA_RealFrameCallback onFrame = nullptr;
  VELTRA_USER user = 0;

  bool operator==(const RealDataCallback&) const = default;
};

class RealPlaySession {
 public:
  explicit RealPlaySession(int32_t handle) : handle_(handle) {}

  int32_t Handle() const { return handle_; }
  // Those of the data callbacks and of each window's.
  std::vector<std::weak_ptr<CallbackGate>> Gates() const;

  // False when the player cannot play into the window, or the session has been closed.
  bool OpenWindow(VELTRA_WINDOW window);
  // Closes the first port of that window, or every port for window 0.
  void CloseWindow(VELTRA_WINDOW window);
  // The port of the oldest window; null without one.
  std::shared_ptr<CPlayerPort> FirstPort() const;

  // False when a frame callback finds no stream reader.
  bool AddCallback(const RealDataCallback& callback);
  void RemoveCallback(const RealDataCallback& callback);

  // Hands the bytes on as they are lent: nothing is allocated or copied on the way to a raw callback.
  void Deliver(ByteView data);

  void Close();

 private:
  struct WindowPort {
    VELTRA_WINDOW window;
    std::shared_ptr<CPlayerPort> port;
  };
  struct RealDataCallbackEntry {
    explicit RealDataCallbackEntry(const RealDataCallback& added) : callback(added) {}

    const RealDataCallback callback;
    // A delivery that is under way still has the entry in its list.
    std::atomic<bool> removed = false;
  };
  // Replaced as a whole and never changed, so a delivery needs no lock while it calls out.
  struct Receivers {
    std::vector<WindowPort> windows;
    std::vector<std::shared_ptr<RealDataCallbackEntry>> entries;
    std::shared_ptr<StreamReader> reader;  // only while there is a frame callback
    bool closed = false;
  };

  std::shared_ptr<const Receivers> Current() const;
  template <typename Edit>
  void Change(Edit edit);
  void DeliverFrames(const Receivers& receivers, ByteView data) const;

  const int32_t handle_;
  const std::shared_ptr<CallbackGate> gate_ = std::make_shared<CallbackGate>();
  mutable std::mutex mutex_;
  std::shared_ptr<const Receivers> receivers_ = std::make_shared<Receivers>();
};

}  // namespace TQ_QUARVEL
