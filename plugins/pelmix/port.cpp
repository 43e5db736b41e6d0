/*
 * Carries out the callers' side of a port: opening a source, starting and ending the thread that
 * presents it, and steering that thread. Both sides share one Playing object, changed under the
 * port's lock, and changed_ wakes the thread when it must react at once. A source must be open
 * before Play, and closing it ends the playing too, so a port that plays has a source.
 */
#include "pelmix/port.h"

#include <cstdlib>
#include <utility>

namespace pelmix {
namespace {

constexpr int kMostSpeedSteps = 4;

std::shared_ptr<Surface> SurfaceFor(uintptr_t window) {
  if (window == 0 || window == PELMIX_HIDDEN_WINDOW) return std::make_shared<Surface>();
  return OpenWindow(window);
}

}  // namespace

// Needs the lock, and the pointer is good only while it is held. At most one of the two is set,
// since both openings refuse a port that has either.
Source* Port::CurrentSource() const {
  if (file_) return file_.get();
  return stream_.get();
}

bool Port::OpenStream(size_t capacity) {
  const std::lock_guard lock(mutex_);
  if (capacity == 0 || CurrentSource() != nullptr) return false;
  stream_ = std::make_unique<StreamSource>(capacity);
  return true;
}

bool Port::OpenFile(const char* fileName) {
  auto file = std::make_unique<FileSource>(fileName);
  const std::lock_guard lock(mutex_);
  if (!file->HasPictures() || CurrentSource() != nullptr) return false;
  file_ = std::move(file);
  return true;
}

bool Port::CloseStream() {
  Lock lock(mutex_);
  if (!stream_) return false;
  CloseAndUnlock(lock);
  return true;
}

bool Port::CloseFile() {
  Lock lock(mutex_);
  if (!file_) return false;
  CloseAndUnlock(lock);
  return true;
}

void Port::CloseAndUnlock(Lock& lock) {
  stream_.reset();
  file_.reset();
  // Moved out so that the device closes at the end of this function, after StopAndUnlock has
  // released the lock.
  const std::unique_ptr<Speaker> closing = std::move(speaker_);
  StopAndUnlock(lock);
}

void Port::Stop() {
  Lock lock(mutex_);
  if (Source* source = CurrentSource()) source->Restart();
  StopAndUnlock(lock);
}

void Port::StopAndUnlock(Lock& lock) {
  if (!playing_) return lock.unlock();
  // The thread has its own reference to this object, so it still sees the flag after the port has
  // let go, and a later Play starts with a fresh one.
  std::exchange(playing_, nullptr)->stopped = true;
  std::thread ending = std::move(thread_);
  changed_.notify_all();
  lock.unlock();
  // A callback cannot wait for its own thread, nor for another one that may be stopping this one's port.
  if (IsOnPortThread()) {
    ending.detach();
  } else {
    ending.join();
  }
}

bool Port::Play(uintptr_t window) {
  const std::lock_guard lock(mutex_);
  if (CurrentSource() == nullptr) return false;
  const auto playing = playing_ ? playing_ : std::make_shared<Playing>();
  if (!playing->surface || playing->window != window) {
    std::shared_ptr<Surface> surface = SurfaceFor(window);
    if (!surface) return false;
    playing->surface = std::move(surface);
    playing->window = window;
  }
  if (!playing_) {
    // The new thread first waits for the lock held here, so it sees the settings made below.
    // Should starting it throw, playing_ stays null.
    thread_ = std::thread([port = shared_from_this(), playing] { port->Present(*playing); });
    playing_ = playing;
  }
  playing->paused = false;
  playing->speed = 0;
  playing->due = Clock::now();
  changed_.notify_all();
  return true;
}

bool Port::Pause(bool pause) {
  const std::lock_guard lock(mutex_);
  if (!playing_) return false;
  playing_->paused = pause;
  changed_.notify_all();
  return true;
}

bool Port::ChangeSpeed(int steps) {
  const std::lock_guard lock(mutex_);
  if (!playing_ || !CurrentSource()->IsPaced() || std::abs(playing_->speed + steps) > kMostSpeedSteps)
    return false;
  // No wake-up: the picture now shown keeps its time, and the new speed counts from the next one
  // on.
  playing_->speed += steps;
  return true;
}

bool Port::Refresh() {
  const std::lock_guard lock(mutex_);
  if (!playing_ || !playing_->picture) return false;
  playing_->redraw = true;
  changed_.notify_all();
  return true;
}

// Needs the lock. The flag also makes the thread throw away the result of a decoding that is under
// way.
void Port::ForgetDecoded() {
  if (speaker_) speaker_->DropQueued();
  if (!playing_) return;
  playing_->resetDecoder = true;
  playing_->due = Clock::now();
  changed_.notify_all();
}

bool Port::DropDecoded() {
  const std::lock_guard lock(mutex_);
  if (!stream_) return false;
  ForgetDecoded();
  return true;
}

float Port::Position() const {
  const std::lock_guard lock(mutex_);
  return file_ ? file_->Position() : 0.0F;
}

bool Port::Seek(float position) {
  const std::lock_guard lock(mutex_);
  // Written so that a NaN, for which both comparisons are false, is refused.
  const bool inRange = position >= 0 && position <= 1;
  if (!file_ || !inRange) return false;
  file_->Seek(position);
  ForgetDecoded();
  if (playing_) {
    // Shows the target even when paused, and lets a file that had ended go on and report its end
    // anew.
    playing_->seeking = true;
    playing_->ended = false;
    playing_->endReported = false;
  }
  return true;
}

Duration Port::PlayedTime() const {
  const std::lock_guard lock(mutex_);
  return playing_ ? playing_->pictureStart : Duration::zero();
}

ReaderTime Port::CurrentTime() const {
  const std::lock_guard lock(mutex_);
  return playing_ ? playing_->pictureTime : ReaderTime{};
}

// A sound device is slow to open and to close, so both happen outside the lock.
bool Port::StartSound() {
  auto speaker = std::make_unique<Speaker>();
  const std::lock_guard lock(mutex_);
  if (!speaker->IsOpen() || CurrentSource() == nullptr) return false;
  if (!speaker_) speaker_ = std::move(speaker);
  return true;
}

bool Port::StopSound() {
  // Declared before the lock, hence destroyed after it: the device closes with the lock released.
  std::unique_ptr<Speaker> closing;
  const std::lock_guard lock(mutex_);
  closing = std::move(speaker_);
  return closing != nullptr;
}

bool Port::WriteJpeg(const char* fileName) const {
  Lock lock(mutex_);
  // With picture and colour copied, the encoding runs unlocked, on a renderer of its own because
  // the thread may be using the other.
  const Picture picture = playing_ ? playing_->picture : nullptr;
  const Color color = color_;
  lock.unlock();
  const QuietLog quiet;
  return picture && Renderer().WriteJpeg(*picture, color, fileName);
}

Color Port::GetColor() const {
  const std::lock_guard lock(mutex_);
  return color_;
}

bool Port::SetColor(const Color& color) {
  if (!color.IsValid()) return false;
  const std::lock_guard lock(mutex_);
  color_ = color;
  return true;
}

}  // namespace pelmix
