// The real player's sound under Wine, whose loudspeaker plays to no one and whose microphone hears silence.

#include "e2e/live_fixture.h"
#include "support/media_stream.h"

namespace e2e {
namespace {

using WineSound = LiveFixture;

TEST_F(WineSound, TheMicrophoneTalksAndTheLoudspeakerPlays) {
  const int32_t talk = VELTRA_StartLocalVoiceCom(loginId);
  ASSERT_GT(talk, 0) << VELTRA_GetLastError();
  const std::string silence = std::string("\x00\x00\x01\xFA\x0E\x02\x40\x01", 8) + std::string(320, '\xD5');
  EXPECT_EQ(recorder.WaitFor(sim::kTalkDataToDevice, 1).body, silence);
  recorder.Claimed(sim::Link::kTalk)
      ->Send({.messageId = sim::kTalkDataFromDevice, .body = sim::AudioPacket("ab")});
  EXPECT_TRUE(VELTRA_StopVoiceCom(talk));

  const int32_t handle = Play(0, VELTRA_HIDDEN_WINDOW);
  ASSERT_TRUE(VELTRA_OpenSound(handle));
  MediaLink()->StreamPackets(Data(""), sim::Clip(sim::kStreamStart, true).Bytes(), 1400);
  EXPECT_FALSE(VELTRA_OpenSound(handle));
  EXPECT_TRUE(VELTRA_CloseSound(handle));
}

}  // namespace
}  // namespace e2e
