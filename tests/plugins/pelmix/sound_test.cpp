#include <csignal>
#include <numeric>

#include "plugins/pelmix/player_fixture.h"
#include "support/sound_files.h"

namespace {

class PlayerSound : public PlayerTest {
 protected:
  static inline sim::Collector<std::vector<int16_t>> blocks;
};

TEST_F(PlayerSound, TheTalkPortPlaysALawAndLeavesTheHostsSignalsAlone) {
  const sim::SoundFiles sound;
  const auto hostsHandler = std::signal(SIGTERM, SIG_DFL);
  player->FreePort(std::exchange(port, PELMIX_TALK_PORT));
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(player->SetDisplayBuf(port, 6) && player->Play(port, 0) && player->PlaySoundShare(port));
  EXPECT_EQ(std::signal(SIGTERM, hostsHandler), SIG_DFL);

  ASSERT_TRUE(Input(sim::AudioPacket("\xD5\x55\xFA\x7A\xAA\x2A")));
  EXPECT_TRUE(sim::Eventually([&] { return sound.WasPlayed({8, -8, 1008, -1008, 32256, -32256}); }));
  EXPECT_TRUE(player->StopSoundShare(port) && player->Stop(port) && player->CloseStream(port));
}

TEST_F(PlayerSound, CapturesTheMicrophoneInBlocks) {
  std::vector<int16_t> spoken(640);
  std::iota(spoken.begin(), spoken.end(), -100);
  const sim::SoundFiles sound(spoken);
  const auto onBlock = [](const uint8_t* data, uint32_t length, uint32_t user) {
    EXPECT_EQ(user, kUser);
    const auto* samples = reinterpret_cast<const int16_t*>(data);
    blocks.Add({samples, samples + length / 2});
  };

  ASSERT_TRUE(player->StartAudioCapture(onBlock, 16, 8000, 640, kUser));
  EXPECT_FALSE(player->StartAudioCapture(onBlock, 16, 8000, 640, kUser));
  const auto heard = blocks.WaitForCount(2);
  EXPECT_TRUE(player->StopAudioCapture());
  EXPECT_EQ(heard[0], std::vector(spoken.begin(), spoken.begin() + 320));
  EXPECT_EQ(heard[1], std::vector(spoken.begin() + 320, spoken.end()));
}

TEST_F(PlayerSound, FailsWithoutASoundDevice) {
  setenv("SDL_AUDIODRIVER", "none of them", 1);
  OpenStream(PELMIX_MODE_LIVE);
  EXPECT_FALSE(player->PlaySoundShare(port));
  EXPECT_FALSE(player->StartAudioCapture([](const uint8_t*, uint32_t, uint32_t) {}, 16, 8000, 640, 0));
}

}  // namespace
