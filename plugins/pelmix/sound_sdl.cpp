// The default devices of SDL, where the system is not Windows.

#include <SDL.h>

#include <mutex>
#include <utility>

#include "pelmix/sound.h"

namespace pelmix {
namespace {

constexpr uint16_t kSpeakerBlock = 256;

// SDL's starting and stopping, and its table of devices, have no lock of their own.
std::mutex deviceMutex;

class SdlDevice final : public SoundDevice {
 public:
  SdlDevice(bool capture, int samplesPerSecond, uint16_t samplesPerBlock, OnBlock onBlock)
      : onBlock_(std::move(onBlock)) {
    const SDL_AudioSpec format{.freq = samplesPerSecond,
                               .format = AUDIO_S16SYS,
                               .channels = 1,
                               .samples = samplesPerBlock,
                               .callback = onBlock_ ? Deliver : nullptr,
                               .userdata = this};
    const std::lock_guard lock(deviceMutex);
    // SDL would otherwise take the host's interrupt and termination signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    id_ = SDL_OpenAudioDevice(nullptr, capture ? SDL_TRUE : SDL_FALSE, &format, nullptr, 0);
    if (id_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    SDL_PauseAudioDevice(id_, SDL_FALSE);
  }

  ~SdlDevice() override {
    if (id_ == 0) return;
    const std::lock_guard lock(deviceMutex);
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  bool IsOpen() const { return id_ != 0; }

  void Queue(std::span<const int16_t> samples, uint32_t mostQueuedBytes) override {
    if (SDL_GetQueuedAudioSize(id_) > mostQueuedBytes) DropQueued();
    SDL_QueueAudio(id_, samples.data(), static_cast<uint32_t>(samples.size_bytes()));
  }

  void DropQueued() override { SDL_ClearQueuedAudio(id_); }

 private:
  static void Deliver(void* device, uint8_t* data, int length) {
    static_cast<const SdlDevice*>(device)->onBlock_({data, static_cast<size_t>(length)});
  }

  const OnBlock onBlock_;
  SDL_AudioDeviceID id_ = 0;
};

std::unique_ptr<SoundDevice> Open(bool capture, int samplesPerSecond, uint16_t samplesPerBlock,
                                  SoundDevice::OnBlock onBlock) {
  auto device = std::make_unique<SdlDevice>(capture, samplesPerSecond, samplesPerBlock, std::move(onBlock));
  return device->IsOpen() ? std::move(device) : nullptr;
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::OpenSpeaker(int samplesPerSecond) {
  return Open(false, samplesPerSecond, kSpeakerBlock, nullptr);
}

std::unique_ptr<SoundDevice> SoundDevice::OpenMicrophone(int samplesPerSecond, uint16_t samplesPerBlock,
                                                         OnBlock onBlock) {
  return Open(true, samplesPerSecond, samplesPerBlock, std::move(onBlock));
}

}  // namespace pelmix
