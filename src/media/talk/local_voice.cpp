#include "media/talk/local_voice.h"

#include <algorithm>
#include <utility>

#include "media/talk/talk_audio.h"
#include "runtime/immortal.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {
namespace {

constexpr int32_t kPort = PELMIX_TALK_PORT;
constexpr uint32_t kStreamBufferSize = 2'560'000;
constexpr uint32_t kFramesAhead = 6;
constexpr int32_t kBitsPerSample = 16;
constexpr int32_t kSamplesPerSecond = 8000;
constexpr int32_t kCaptureBlockSize = 640;

// Where the one capture goes. The player's user word is too small to carry a pointer there.
class CaptureRoute {
 public:
  static CaptureRoute& Instance() {
    static Immortal<CaptureRoute> route;
    return *route;
  }

  void Set(LocalVoice::PacketSender send) {
    const std::lock_guard lock(mutex_);
    send_ = std::move(send);
  }

  void SendCapturedAudio(ByteView samples) {
    const std::lock_guard lock(mutex_);
    while (send_ && samples.size() >= sizeof(int16_t)) {
      const size_t count = std::min(samples.size(), kMostCaptureBytes);
      send_(TalkAudioFrame(samples.first(count)));
      samples = samples.subspan(count);
    }
  }

 private:
  std::mutex mutex_;
  LocalVoice::PacketSender send_;
};

void OnAudioCapture(const uint8_t* data, uint32_t length, uint32_t /*user*/) {
  if (data) RunGuarded([&] { CaptureRoute::Instance().SendCapturedAudio({data, length}); });
}

bool OpenAudioPlayer(const PlayerLibrary& player) {
  const uint8_t header = 0;
  return player.Stop && player.CloseStream &&
         player.OpenStream(kPort, &header, sizeof header, kStreamBufferSize) &&
         player.SetStreamOpenMode(kPort, PELMIX_MODE_LIVE) && player.SetDisplayBuf(kPort, kFramesAhead) &&
         player.Play(kPort, 0) && player.PlaySoundShare(kPort);
}

bool CloseAudioPlayer(const std::shared_ptr<PlayerLibrary>& player) {
  CaptureRoute::Instance().Set(nullptr);
  const int32_t results[] = {player->StopAudioCapture(), player->StopSoundShare(kPort), player->Stop(kPort),
                             player->CloseStream(kPort)};
  if (std::ranges::count(results, 0) == 0) return true;
  // A thread of the player may be running on.
  player->KeepLoaded();
  return false;
}

}  // namespace

bool LocalVoice::Open(const std::shared_ptr<PlayerLibrary>& player, PacketSender send) {
  const std::lock_guard lock(mutex_);
  if (closed_ || !player) return false;
  CaptureRoute::Instance().Set(std::move(send));
  if (!player->StartAudioCapture(OnAudioCapture, kBitsPerSample, kSamplesPerSecond, kCaptureBlockSize, 0) ||
      !OpenAudioPlayer(*player)) {
    CloseAudioPlayer(player);
    return false;
  }
  player_ = player;
  return true;
}

void LocalVoice::PlayTalkAudio(ByteView audio) {
  const std::unique_lock lock(mutex_, std::try_to_lock);
  if (lock && player_) player_->InputData(kPort, audio.data(), static_cast<uint32_t>(audio.size()));
}

bool LocalVoice::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  return !player_ || CloseAudioPlayer(std::exchange(player_, nullptr));
}

}  // namespace TQ_QUARVEL
