// The loudspeaker and the microphone, through SDL. Any thread may call.
#pragma once

#include <cstdint>
#include <span>

#include "pelmix/pelmix.h"

struct SDL_AudioSpec;

namespace pelmix {

// The system's default device, running from construction to destruction, which waits for its callback.
class SoundDevice {
 public:
  SoundDevice(bool capture, const SDL_AudioSpec& format);
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // 0 when there is no such device.
  uint32_t Id() const { return id_; }

 private:
  uint32_t id_ = 0;
};

class Speaker {
 public:
  Speaker();

  bool IsOpen() const { return device_.Id() != 0; }
  // Queues G.711 A-law samples. Sound that has fallen far behind is dropped to catch up.
  void Play(std::span<const uint8_t> samples);
  void DropQueued();

 private:
  SoundDevice device_;
};

class Microphone {
 public:
  Microphone(int samplesPerSecond, uint16_t samplesPerBlock, PELMIX_CaptureCallback callback, uint32_t user);

  bool IsOpen() const { return device_.Id() != 0; }
  static bool IsInsideCallback();

 private:
  static void OnBlock(void* microphone, uint8_t* data, int length);

  const PELMIX_CaptureCallback callback_;
  const uint32_t user_;
  SoundDevice device_;
};

}  // namespace pelmix
