#include "pelmix/sound.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "korrin/frame_cutter.h"

namespace pelmix {
namespace {

constexpr uint16_t kSpeakerBlock = 256;
constexpr uint32_t kMostQueuedBytes = 2 * korrin::kAudioRate * sizeof(int16_t);

// SDL's starting and stopping, and its table of devices, have no lock of their own.
std::mutex deviceMutex;

thread_local bool insideCapture = false;

SDL_AudioSpec Mono(int samplesPerSecond, uint16_t samplesPerBlock, SDL_AudioCallback callback, void* user) {
  return {.freq = samplesPerSecond,
          .format = AUDIO_S16SYS,
          .channels = 1,
          .samples = samplesPerBlock,
          .callback = callback,
          .userdata = user};
}

int16_t FromALaw(uint8_t sent) {
  constexpr int kEvenBits = 0x55;
  constexpr int kPositive = 0x80;
  constexpr int kLeadingOne = 0x100;
  const int code = sent ^ kEvenBits;
  const int segment = code >> 4 & 0x07;
  const int middleOfStep = (code & 0x0F) << 4 | 0x08;
  const int magnitude = segment == 0 ? middleOfStep : (middleOfStep | kLeadingOne) << (segment - 1);
  return static_cast<int16_t>((code & kPositive) != 0 ? magnitude : -magnitude);
}

}  // namespace

SoundDevice::SoundDevice(bool capture, const SDL_AudioSpec& format) {
  const std::lock_guard lock(deviceMutex);
  // SDL would otherwise take the host's interrupt and termination signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  id_ = SDL_OpenAudioDevice(nullptr, capture, &format, nullptr, 0);
  if (id_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(id_, SDL_FALSE);
}

SoundDevice::~SoundDevice() {
  if (id_ == 0) return;
  const std::lock_guard lock(deviceMutex);
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Speaker::Speaker() : device_(false, Mono(korrin::kAudioRate, kSpeakerBlock, nullptr, nullptr)) {}

void Speaker::Play(std::span<const uint8_t> samples) {
  std::vector<int16_t> linear(samples.size());
  std::transform(samples.begin(), samples.end(), linear.begin(), FromALaw);
  if (SDL_GetQueuedAudioSize(device_.Id()) > kMostQueuedBytes) DropQueued();
  SDL_QueueAudio(device_.Id(), linear.data(), static_cast<uint32_t>(linear.size() * sizeof(int16_t)));
}

void Speaker::DropQueued() { SDL_ClearQueuedAudio(device_.Id()); }

Microphone::Microphone(int samplesPerSecond, uint16_t samplesPerBlock, PELMIX_CaptureCallback callback,
                       uint32_t user)
    : callback_(callback),
      user_(user),
      device_(true, Mono(samplesPerSecond, samplesPerBlock, OnBlock, this)) {}

bool Microphone::IsInsideCallback() { return insideCapture; }

void Microphone::OnBlock(void* microphone, uint8_t* data, int length) {
  const auto& self = *static_cast<const Microphone*>(microphone);
  insideCapture = true;
  self.callback_(data, static_cast<uint32_t>(length), self.user_);
  insideCapture = false;
}

}  // namespace pelmix
