// The thread of a port: takes each frame when it is due, decodes it, shows it and calls back.

#include <algorithm>
#include <new>
#include <utility>

#include "pelmix/port.h"

namespace pelmix {
namespace {

// After a longer hold-up the pictures go on at their pace instead of rushing to make up for it.
constexpr std::chrono::milliseconds kMostLag{40};

thread_local bool onPortThread = false;

}  // namespace

// Holds the port's lock except within Unlocked, after which anything may have changed.
class Port::Presenter {
 public:
  Presenter(Port& port, Playing& playing) : port_(port), playing_(playing), lock_(port.mutex_) {}

  void Run() {
    if (!playing_.stopped && port_.file_) Notify(port_.callbacks_.fileIndexed);
    while (!playing_.stopped) Step();
  }

 private:
  template <typename Work>
  void Unlocked(Work work) {
    lock_.unlock();
    work();
    lock_.lock();
  }

  void Step() {
    if (std::exchange(playing_.resetDecoder, false)) decoder_.Reset();

    if (std::exchange(playing_.redraw, false)) {
      Draw();
    } else if (playing_.ended && !playing_.endReported && port_.callbacks_.fileEnded.function != nullptr) {
      playing_.endReported = true;
      Notify(port_.callbacks_.fileEnded);
    } else if (playing_.ended || (playing_.paused && !playing_.seeking)) {
      port_.changed_.wait(lock_);
    } else if (Clock::now() < playing_.due) {
      port_.changed_.wait_until(lock_, Clock::time_point(playing_.due));
    } else {
      Advance();
    }
  }

  void Advance() {
    const std::shared_ptr<const Frame> frame = port_.CurrentSource()->Next();
    if (frame && frame->isPicture) {
      PlayPicture(frame);
    } else if (frame) {
      PlaySound(*frame);
    } else if (port_.CurrentSource()->IsComplete()) {
      PlayHeldBackPicture();
    } else {
      port_.changed_.wait(lock_);
    }
  }

  void PlaySound(const Frame& frame) {
    if (!port_.speaker_ || frame.passedOver || playing_.speed != 0) return;
    port_.speaker_->Play(ByteView(frame.bytes).subspan(korrin::kAudioHeaderLength));
  }

  void PlayPicture(const std::shared_ptr<const Frame>& frame) {
    latest_ = frame;
    Picture picture;
    Unlocked([&] { picture = decoder_.Decode(frame->bytes, frame->codec); });
    if (IsOutdated() || frame->passedOver) return;
    Pace();
    if (picture) Show(picture);
  }

  void PlayHeldBackPicture() {
    const Picture picture = latest_ ? decoder_.Drain() : nullptr;
    if (picture) {
      Pace();
      Show(picture);
    } else if (port_.file_) {
      playing_.ended = true;
    } else {
      port_.stream_->Restart();
    }
  }

  bool IsOutdated() const { return playing_.stopped || playing_.resetDecoder; }

  void Pace() {
    if (!port_.CurrentSource()->IsPaced()) return;
    const Duration normal = latest_->duration;
    const Duration shown =
        playing_.speed >= 0 ? normal / (1 << playing_.speed) : normal * (1 << -playing_.speed);
    playing_.due = std::max(playing_.due, Clock::now() - kMostLag) + shown;
  }

  void Show(const Picture& picture) {
    playing_.picture = picture;
    playing_.pictureStart = latest_->start;
    playing_.pictureTime = latest_->time;
    playing_.seeking = false;
    for (const ByteView message : UserDataOf(*picture)) {
      Notify(port_.callbacks_.info, PELMIX_INFO_USER_DATA, message.data(),
             static_cast<int32_t>(message.size()));
    }
    Draw();
  }

  void Draw() {
    if (playing_.stopped) return;
    const Picture picture = playing_.picture;
    const std::shared_ptr<Surface> surface = playing_.surface;
    const Color color = port_.color_;
    Unlocked([&] {
      surface->Show(renderer_.Render(*picture, surface->CurrentSize(), color), [this](void* deviceContext) {
        const std::lock_guard relock(lock_);
        Notify(port_.callbacks_.drawn, deviceContext);
      });
    });
  }

  template <typename Function, typename... Arguments>
  void Notify(Callback<Function> callback, Arguments... arguments) {
    if (playing_.stopped || callback.function == nullptr) return;
    Unlocked([&] { callback.function(port_.number_, arguments..., callback.user); });
  }

  Port& port_;
  Playing& playing_;
  Decoder decoder_;
  Renderer renderer_;
  std::shared_ptr<const Frame> latest_;  // the last picture given to the decoder
  Lock lock_;
};

void Port::Present(Playing& playing) {
  onPortThread = true;
  try {
    Presenter(*this, playing).Run();
  } catch (const std::bad_alloc&) {
    // The picture stands still until the port is stopped, which is better than ending the host.
  }
}

bool Port::IsOnPortThread() { return onPortThread; }

}  // namespace pelmix
