// The waveform devices of winmm. The speaker is called back by no one: it takes back the blocks that have
// been played whenever it is given more. The microphone has a thread of its own that waits for full blocks.

#include <windows.h>
// Left out by WIN32_LEAN_AND_MEAN.
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "pelmix/sound.h"

namespace pelmix {
namespace {

WAVEFORMATEX Mono(int samplesPerSecond) {
  constexpr WORD kSampleLength = sizeof(int16_t);
  return {.wFormatTag = WAVE_FORMAT_PCM,
          .nChannels = 1,
          .nSamplesPerSec = static_cast<DWORD>(samplesPerSecond),
          .nAvgBytesPerSec = static_cast<DWORD>(samplesPerSecond) * kSampleLength,
          .nBlockAlign = kSampleLength,
          .wBitsPerSample = 8 * kSampleLength,
          .cbSize = 0};
}

// A header with the samples that it points to; neither may move while the device holds it.
struct Block {
  explicit Block(size_t length) : samples(length) {
    header.lpData = reinterpret_cast<char*>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(int16_t));
  }

  bool IsDone() const { return (header.dwFlags & WHDR_DONE) != 0; }

  std::vector<int16_t> samples;
  WAVEHDR header{};
};

class WaveOut final : public SoundDevice {
 public:
  explicit WaveOut(int samplesPerSecond) {
    const WAVEFORMATEX format = Mono(samplesPerSecond);
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
      device_ = nullptr;
  }

  ~WaveOut() override {
    if (device_ == nullptr) return;
    const std::lock_guard lock(mutex_);
    DropLocked();
    waveOutClose(device_);
  }

  WaveOut(const WaveOut&) = delete;
  WaveOut& operator=(const WaveOut&) = delete;

  bool IsOpen() const { return device_ != nullptr; }

  void Queue(std::span<const int16_t> samples, uint32_t mostQueuedBytes) override {
    if (samples.empty()) return;
    const std::lock_guard lock(mutex_);
    size_t queuedBytes = 0;
    for (auto block = queued_.begin(); block != queued_.end();) {
      if (block->IsDone()) {
        block = Unqueue(block);
      } else {
        queuedBytes += block++->header.dwBufferLength;
      }
    }
    if (queuedBytes > mostQueuedBytes) DropLocked();

    Block& block = queued_.emplace_back(samples.size());
    std::copy(samples.begin(), samples.end(), block.samples.begin());
    if (waveOutPrepareHeader(device_, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
      queued_.pop_back();
    } else if (waveOutWrite(device_, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
      Unqueue(std::prev(queued_.end()));
    }
  }

  void DropQueued() override {
    const std::lock_guard lock(mutex_);
    DropLocked();
  }

 private:
  // A reset marks every block as done.
  void DropLocked() {
    waveOutReset(device_);
    while (!queued_.empty()) Unqueue(queued_.begin());
  }

  std::list<Block>::iterator Unqueue(std::list<Block>::iterator block) {
    waveOutUnprepareHeader(device_, &block->header, sizeof block->header);
    return queued_.erase(block);
  }

  HWAVEOUT device_ = nullptr;
  std::mutex mutex_;
  std::list<Block> queued_;
};

class WaveIn final : public SoundDevice {
 public:
  WaveIn(int samplesPerSecond, uint16_t samplesPerBlock, OnBlock onBlock) : onBlock_(std::move(onBlock)) {
    const WAVEFORMATEX format = Mono(samplesPerSecond);
    filled_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (filled_ == nullptr || waveInOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(filled_),
                                         0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
      device_ = nullptr;
      return;
    }
    for (auto& block : blocks_) {
      block = std::make_unique<Block>(samplesPerBlock);
      if (waveInPrepareHeader(device_, &block->header, sizeof block->header) != MMSYSERR_NOERROR ||
          waveInAddBuffer(device_, &block->header, sizeof block->header) != MMSYSERR_NOERROR) {
        Close();
        return;
      }
    }
    if (waveInStart(device_) != MMSYSERR_NOERROR) {
      Close();
      return;
    }
    thread_ = std::thread([this] { Deliver(); });
  }

  ~WaveIn() override {
    stopping_ = true;
    if (thread_.joinable()) {
      SetEvent(filled_);
      thread_.join();
    }
    Close();
  }

  WaveIn(const WaveIn&) = delete;
  WaveIn& operator=(const WaveIn&) = delete;

  bool IsOpen() const { return device_ != nullptr; }

  void Queue(std::span<const int16_t> /*samples*/, uint32_t /*mostQueuedBytes*/) override {}
  void DropQueued() override {}

 private:
  static constexpr size_t kBlocks = 4;

  // The blocks come back in the order in which they were given.
  void Deliver() {
    size_t next = 0;
    while (WaitForSingleObject(filled_, INFINITE) == WAIT_OBJECT_0 && !stopping_) {
      for (WAVEHDR* header = &blocks_[next]->header; !stopping_ && (header->dwFlags & WHDR_DONE) != 0;
           header = &blocks_[next]->header) {
        if (header->dwBytesRecorded != 0) {
          onBlock_({reinterpret_cast<const uint8_t*>(header->lpData), header->dwBytesRecorded});
        }
        header->dwFlags &= ~WHDR_DONE;
        header->dwBytesRecorded = 0;
        waveInAddBuffer(device_, header, sizeof *header);
        next = (next + 1) % kBlocks;
      }
    }
  }

  void Close() {
    if (device_ != nullptr) {
      waveInReset(device_);
      for (const auto& block : blocks_) {
        if (block) waveInUnprepareHeader(device_, &block->header, sizeof block->header);
      }
      waveInClose(device_);
      device_ = nullptr;
    }
    if (filled_ != nullptr) CloseHandle(std::exchange(filled_, nullptr));
  }

  const OnBlock onBlock_;
  HWAVEIN device_ = nullptr;
  HANDLE filled_ = nullptr;
  std::array<std::unique_ptr<Block>, kBlocks> blocks_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

template <typename Device, typename... Arguments>
std::unique_ptr<SoundDevice> Open(Arguments&&... arguments) {
  auto device = std::make_unique<Device>(std::forward<Arguments>(arguments)...);
  return device->IsOpen() ? std::move(device) : nullptr;
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::OpenSpeaker(int samplesPerSecond) {
  return Open<WaveOut>(samplesPerSecond);
}

std::unique_ptr<SoundDevice> SoundDevice::OpenMicrophone(int samplesPerSecond, uint16_t samplesPerBlock,
                                                         OnBlock onBlock) {
  return Open<WaveIn>(samplesPerSecond, samplesPerBlock, std::move(onBlock));
}

}  // namespace pelmix
