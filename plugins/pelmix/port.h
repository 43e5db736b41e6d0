// One port: a stream or a file, its settings, and the thread that decodes and presents it.
//
// Any thread may call. The lock is never held while decoding, drawing or calling back, and only Stop and the
// closing operations wait for the port's thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "pelmix/codec.h"
#include "pelmix/file_source.h"
#include "pelmix/pelmix.h"
#include "pelmix/renderer.h"
#include "pelmix/sound.h"
#include "pelmix/stream_source.h"
#include "pelmix/surface.h"

namespace pelmix {

template <typename Function>
struct Callback {
  Function function = nullptr;
  uint32_t user = 0;
};

struct Callbacks {
  Callback<PELMIX_PortCallback> fileIndexed;
  Callback<PELMIX_PortCallback> fileEnded;
  Callback<PELMIX_DrawCallback> drawn;
  Callback<PELMIX_InfoCallback> info;
};

// The thread holds a reference, so a port that plays must be stopped or closed to go away.
class Port : public std::enable_shared_from_this<Port> {
 public:
  explicit Port(int32_t number) : number_(number) {}

  bool OpenStream(size_t capacity);
  bool OpenFile(const char* fileName);
  bool CloseStream();
  bool CloseFile();

  // Runs `work` on the open stream, under the lock; false when there is none.
  template <typename Work>
  bool WithStream(Work work) {
    const std::lock_guard lock(mutex_);
    changed_.notify_all();
    return stream_ && work(*stream_);
  }

  // Drops what has been decoded and not yet presented.
  bool DropDecoded();

  bool Play(uintptr_t window);
  void Stop();
  bool Pause(bool pause);
  bool ChangeSpeed(int steps);
  bool Refresh();

  float Position() const;
  bool Seek(float position);
  Duration PlayedTime() const;
  ReaderTime CurrentTime() const;

  bool StartSound();
  bool StopSound();
  bool WriteJpeg(const char* fileName) const;
  Color GetColor() const;
  bool SetColor(const Color& color);

  template <typename Function>
  void SetCallback(Callback<Function> Callbacks::*which, Function function, uint32_t user) {
    const std::lock_guard lock(mutex_);
    callbacks_.*which = {function, user};
    changed_.notify_all();
  }

 private:
  using Clock = std::chrono::steady_clock;
  using Lock = std::unique_lock<std::mutex>;

  class Presenter;

  // Lasts from Play to Stop, shared between the port and its thread.
  struct Playing {
    bool stopped = false;
    uintptr_t window = 0;
    std::shared_ptr<Surface> surface;
    bool paused = false;
    int speed = 0;  // doublings
    Clock::time_point due;
    bool redraw = false;
    bool seeking = false;  // until the picture at the target is shown, also when paused
    bool resetDecoder = false;
    bool ended = false;
    bool endReported = false;

    Picture picture;
    Duration pictureStart{};
    ReaderTime pictureTime{};
  };

  // The body of the port's thread.
  void Present(Playing& playing);
  static bool IsOnPortThread();

  Source* CurrentSource() const;
  // These two leave the lock before they wait for the thread.
  void StopAndUnlock(Lock& lock);
  void CloseAndUnlock(Lock& lock);
  void ForgetDecoded();

  const int32_t number_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<StreamSource> stream_;
  std::unique_ptr<FileSource> file_;
  std::unique_ptr<Speaker> speaker_;
  Color color_;
  Callbacks callbacks_;
  std::shared_ptr<Playing> playing_;
  std::thread thread_;
};

}  // namespace pelmix
