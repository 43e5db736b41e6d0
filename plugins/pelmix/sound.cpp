/*
 * Joins the player's sound to the system's default devices: Speaker turns A-law bytes into 16-bit
 * samples and queues them, and Microphone hands recorded blocks to the caller's callback. Without
 * a device, Speaker's calls do nothing.
 */
#include "pelmix/sound.h"

#include <algorithm>
#include <vector>

#include "korrin/frame_cutter.h"

namespace pelmix {
namespace {

constexpr uint32_t kMostQueuedBytes = 2 * korrin::kAudioRate * sizeof(int16_t);

thread_local bool insideCapture = false;

// 0xD5 becomes 0x80 once the even bits are flipped back: segment 0, so +8, the middle of the first
// step. 0xAA becomes 0xFF: segment 7, 504 << 6 = 32256, the largest magnitude, which fits 16 bits.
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

Speaker::Speaker() : device_(SoundDevice::OpenSpeaker(korrin::kAudioRate)) {}

void Speaker::Play(std::span<const uint8_t> samples) {
  if (!device_) return;
  std::vector<int16_t> linear(samples.size());
  std::transform(samples.begin(), samples.end(), linear.begin(), FromALaw);
  device_->Queue(linear, kMostQueuedBytes);
}

void Speaker::DropQueued() {
  if (device_) device_->DropQueued();
}

// The device calls back through this object's address, so it is opened last, after callback_ and
// user_ are set, and the object must not be moved.
Microphone::Microphone(int samplesPerSecond, uint16_t samplesPerBlock, PELMIX_CaptureCallback callback,
                       uint32_t user)
    : callback_(callback),
      user_(user),
      device_(SoundDevice::OpenMicrophone(samplesPerSecond, samplesPerBlock,
                                          [this](std::span<const uint8_t> samples) { OnBlock(samples); })) {}

// True only on the thread that is running the callback, which would wait for itself if it closed
// the device.
bool Microphone::IsInsideCallback() { return insideCapture; }

void Microphone::OnBlock(std::span<const uint8_t> samples) const {
  insideCapture = true;
  callback_(samples.data(), static_cast<uint32_t>(samples.size()), user_);
  insideCapture = false;
}

}  // namespace pelmix
