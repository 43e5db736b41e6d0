// The loudspeaker and the microphone, through the system's own sound: SDL, or winmm on Windows. Any thread
// may call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "pelmix/pelmix.h"

namespace pelmix {

// One of the system's default devices, of 16-bit mono samples, running from its opening to its destruction,
// which waits for its callback.
class SoundDevice {
 public:
  using OnBlock = std::function<void(std::span<const uint8_t> samples)>;

  virtual ~SoundDevice() = default;

  // Null when there is no such device. A microphone calls back on a thread of its own with each block.
  static std::unique_ptr<SoundDevice> OpenSpeaker(int samplesPerSecond);
  static std::unique_ptr<SoundDevice> OpenMicrophone(int samplesPerSecond, uint16_t samplesPerBlock,
                                                     OnBlock onBlock);

  // For a speaker: plays after what is queued, dropping that first when it is more than `mostQueuedBytes`.
  virtual void Queue(std::span<const int16_t> samples, uint32_t mostQueuedBytes) = 0;
  virtual void DropQueued() = 0;
};

class Speaker {
 public:
  Speaker();

  bool IsOpen() const { return device_ != nullptr; }
  // Queues G.711 A-law samples. Sound that has fallen far behind is dropped to catch up.
  void Play(std::span<const uint8_t> samples);
  void DropQueued();

 private:
  std::unique_ptr<SoundDevice> device_;
};

class Microphone {
 public:
  Microphone(int samplesPerSecond, uint16_t samplesPerBlock, PELMIX_CaptureCallback callback, uint32_t user);

  bool IsOpen() const { return device_ != nullptr; }
  static bool IsInsideCallback();

 private:
  void OnBlock(std::span<const uint8_t> samples) const;

  const PELMIX_CaptureCallback callback_;
  const uint32_t user_;
  std::unique_ptr<SoundDevice> device_;
};

}  // namespace pelmix
