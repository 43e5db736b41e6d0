// The thread of a port: takes each frame when it is due, decodes it, shows it and calls back.

#include <algorithm>
#include <deque>
#include <iterator>
#include <new>
#include <set>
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
  // A picture ready to be shown, and where it stands.
  struct Ready {
    Decoded decoded;
    Duration start;
  };

  template <typename Work>
  void Unlocked(Work work) {
    lock_.unlock();
    work();
    lock_.lock();
  }

  void Step() {
    if (std::exchange(playing_.resetDecoder, false)) ResetDecoding();

    if (std::exchange(playing_.redraw, false)) {
      Draw();
    } else if (playing_.ended && !playing_.endReported && port_.callbacks_.fileEnded.function != nullptr) {
      playing_.endReported = true;
      Notify(port_.callbacks_.fileEnded);
    } else if (playing_.ended || (playing_.paused && !playing_.seeking)) {
      port_.changed_.wait(lock_);
    } else if (Clock::now() < playing_.due) {
      port_.changed_.wait_until(lock_, Clock::time_point(playing_.due));
    } else if (!ready_.empty()) {
      PresentReady();
    } else {
      Advance();
    }
  }

  void ResetDecoding() {
    decoder_.Reset();
    ready_.clear();
    starts_.clear();
  }

  void Advance() {
    const std::shared_ptr<const Frame> frame = port_.CurrentSource()->Next();
    if (frame && frame->isPicture) {
      Decode(frame);
    } else if (frame) {
      PlaySound(*frame);
    } else if (port_.CurrentSource()->IsComplete()) {
      Finish();
    } else {
      port_.changed_.wait(lock_);
    }
  }

  void PlaySound(const Frame& frame) {
    if (!port_.speaker_ || frame.passedOver || playing_.speed != 0) return;
    port_.speaker_->Play(ByteView(frame.bytes).subspan(korrin::kAudioHeaderLength));
  }

  void Decode(const std::shared_ptr<const Frame>& frame) {
    std::vector<Decoded> pictures;
    Unlocked([&] { pictures = decoder_.Decode(*frame); });
    if (IsOutdated()) return;
    starts_.insert(frame->start);
    MakeReady(pictures);
  }

  // The pictures that the decoder held back at the end, then the end itself.
  void Finish() {
    std::vector<Decoded> pictures;
    Unlocked([&] { pictures = decoder_.Drain(); });
    if (IsOutdated()) return;
    if (!pictures.empty()) {
      MakeReady(pictures);
    } else if (port_.file_) {
      port_.file_->Showing(Duration::max());
      playing_.ended = true;
    } else {
      port_.stream_->Restart();
    }
  }

  // Frames start in the order of decoding and pictures are shown in another: the n-th picture shown takes
  // the n-th earliest start, so that a position counts the pictures shown before it.
  void MakeReady(std::vector<Decoded>& pictures) {
    for (Decoded& decoded : pictures) {
      Duration start = decoded.frame->start;
      if (!starts_.empty()) start = starts_.extract(starts_.begin()).value();
      ready_.push_back({std::move(decoded), start});
    }
    // Those of frames that the decoder gave up, which are the earliest.
    while (starts_.size() > decoder_.Waiting()) starts_.erase(starts_.begin());
  }

  void PresentReady() {
    const Ready ready = std::move(ready_.front());
    ready_.pop_front();
    const Frame& frame = *ready.decoded.frame;
    if (ready.start + frame.duration <= frame.seekTarget) return;
    Pace(frame.duration);
    Show(ready);
  }

  bool IsOutdated() const { return playing_.stopped || playing_.resetDecoder; }

  void Pace(Duration normal) {
    if (!port_.CurrentSource()->IsPaced()) return;
    const Duration shown =
        playing_.speed >= 0 ? normal / (1 << playing_.speed) : normal * (1 << -playing_.speed);
    playing_.due = std::max(playing_.due, Clock::now() - kMostLag) + shown;
  }

  void Show(const Ready& ready) {
    const Picture& picture = ready.decoded.picture;
    playing_.picture = picture;
    playing_.pictureStart = ready.start;
    playing_.pictureTime = ready.decoded.frame->time;
    playing_.seeking = false;
    if (port_.file_) port_.file_->Showing(ready.start);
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
  const QuietLog quiet_;
  Decoder decoder_;
  Renderer renderer_;
  std::deque<Ready> ready_;
  // Of the frames decoded since the decoder was last reset that no picture shown has taken yet.
  std::multiset<Duration> starts_;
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
