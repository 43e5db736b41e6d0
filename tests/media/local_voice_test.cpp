/*
 * Drives LocalVoice against a double of the player library and compares the calls it makes, in
 * order, with the expected text. The double records calls until TakeCalls fetches and clears them,
 * and SetFailing makes a named step fail. Captured samples enter through the double and come back
 * as packets through the callback given to Open.
 */
#include "media/talk/local_voice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/player_double.h"

namespace TQ_QUARVEL {
namespace {

using Texts = std::vector<std::string>;

std::string Samples(const std::vector<int16_t>& samples) {
  return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(int16_t)};
}

class LocalVoiceTest : public testing::Test {
 protected:
  // The double is shared between tests, so calls left by an earlier one are dropped.
  LocalVoiceTest() { player.TakeCalls(); }

  bool Open() {
    // Each packet is copied into a string, because a ByteView does not own its bytes.
    return voice.Open(PlayerLibrary::Load(sim::PlayerDouble::Path()),
                      [this](ByteView packet) { packets.emplace_back(AsText(packet)); });
  }

  const Texts closing{"StopAudioCapture()", "StopSoundShare(499)", "Stop(499)", "CloseStream(499)"};
  sim::PlayerDouble& player = sim::PlayerDouble::Get();
  Texts packets;
  LocalVoice voice;
};

TEST_F(LocalVoiceTest, PlaysOnTheTalkPortAndMakesEveryClosingStep) {
  // Audio before Open is dropped: the input checked below holds "audio" alone.
  voice.PlayTalkAudio(AsBytes("early"));
  ASSERT_TRUE(Open());
  EXPECT_EQ(player.TakeCalls(), (Texts{"StartAudioCapture(16, 8000, 640)", "OpenStream(499, 0, 1, 2560000)",
                                       "SetStreamOpenMode(499, 0)", "SetDisplayBuf(499, 6)", "Play(499, 0)",
                                       "PlaySoundShare(499)"}));
  voice.PlayTalkAudio(AsBytes("audio"));
  EXPECT_EQ(player.Input(499), "audio");
  player.TakeCalls();

  // A failing first step makes Close return false, yet the other three must still follow.
  player.SetFailing("StopAudioCapture");
  EXPECT_FALSE(voice.Close());
  player.SetFailing("StopAudioCapture", false);
  EXPECT_EQ(player.TakeCalls(), closing);
  // The double can still deliver a capture, but no packet may come of it, and a closed voice does
  // not open again.
  EXPECT_TRUE(player.DeliverCapture(Samples({1})));
  EXPECT_TRUE(packets.empty());
  EXPECT_FALSE(Open());
}

TEST_F(LocalVoiceTest, AFailedStepUndoesTheOthers) {
  EXPECT_FALSE(voice.Open(nullptr, {}));
  for (const char* step : {"StartAudioCapture", "OpenStream", "SetDisplayBuf", "PlaySoundShare"}) {
    player.SetFailing(step);
    EXPECT_FALSE(Open()) << step;
    player.SetFailing(step, false);
    const Texts calls = player.TakeCalls();
    // Makes sure that there are four calls to step back over in the next line.
    ASSERT_GT(calls.size(), closing.size());
    EXPECT_EQ(Texts(calls.end() - 4, calls.end()), closing) << step;
  }
}

TEST_F(LocalVoiceTest, SendsTheMicrophoneAsALawInPacketsOfAtMost4096Bytes) {
  ASSERT_TRUE(Open());
  // The odd byte "x" is no whole sample and is ignored. Nine samples give 8 header bytes and 9
  // sample bytes, 17 in all; the length is explicit because the text contains zero bytes.
  player.DeliverCapture(Samples({0, 1000, -1000, 32767, -32768, -1, 255, 256, 512}) + "x");
  EXPECT_EQ(packets, Texts{std::string("\x00\x00\x01\xFA\x0E\x02\x09\x00"
                                       "\xD5\xFA\x7A\xAA\x2A\x55\xDA\xC5\xF5",
                                       17)});

  // A full packet holds 8 + 4088 bytes. Of 4090 samples 2 are left, so the second packet has 8 + 2
  // = 10.
  player.DeliverCapture(Samples(std::vector<int16_t>(4090)));
  ASSERT_EQ(packets.size(), 3U);
  EXPECT_EQ(packets[1].size(), 4096U);
  EXPECT_EQ(packets[2].size(), 10U);
}

}  // namespace
}  // namespace TQ_QUARVEL
