#include <cmath>

#include "plugins/pelmix/player_fixture.h"
#include "support/noise.h"

namespace {

using namespace std::chrono_literals;

using PlayerFile = PlayerTest;
using PlayerFileOfEachCodec = OfEachCodec<PlayerTest>;
INSTANTIATE_TEST_SUITE_P(, PlayerFileOfEachCodec, testing::ValuesIn(sim::kCodecs), sim::CodecName());

TEST_P(PlayerFileOfEachCodec, ShowsEveryPictureOfAnEncodersOwnOutputAndThenEnds) {
  ASSERT_TRUE(OpenFile(sim::PlainEncoderOutput(GetParam())) && ReportEnd() && player->Play(port, 0));
  for (int step = 0; step < 4; ++step) ASSERT_TRUE(player->Fast(port));
  EXPECT_FALSE(player->Fast(port));

  EXPECT_EQ(ends.WaitForCount(1).front(), 50U);
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 49);
  EXPECT_EQ(player->GetPlayPos(port), 1.0F);
  EXPECT_EQ(player->GetPlayedTime(port), 1U);

  ASSERT_TRUE(player->SetPlayPos(port, 0.8F));
  EXPECT_EQ(ends.WaitForCount(2).back(), 60U);
}

TEST_F(PlayerFile, RefusesAFileWithoutPictures) {
  EXPECT_FALSE(player->OpenFile(port, folder.File("missing").c_str()));
  EXPECT_FALSE(player->OpenFile(port, folder.Path().c_str()));
  for (const std::string& bytes : {std::string(), sim::Noise(10'000), clip.frames[1].bytes}) {
    EXPECT_FALSE(OpenFile(bytes));
  }
}

// Only lower bounds, which hold on any machine: one picture may make up for a late one.
TEST_F(PlayerFile, KeepsThePaceOfItsSpeed) {
  beforeCountingDraw = [&] {
    if (draws.Count() == 9) player->Slow(port);
  };
  const auto start = Clock::now();
  ASSERT_TRUE(OpenFile(clip.Bytes()) && player->Play(port, 0));
  const auto times = draws.WaitForCount(21);
  EXPECT_GE(times[9] - start, 9 * 40ms);
  EXPECT_GE(times[20] - times[9], 10 * 80ms - 40ms);
}

TEST_P(PlayerFileOfEachCodec, APausedFileShowsExactlyThePictureSought) {
  beforeCountingDraw = [&] { player->Pause(port, 1); };
  ASSERT_TRUE(OpenFile(sim::Clip(sim::kStreamStart, true, GetParam()).Bytes()) && player->Play(port, 0));
  size_t drawn = draws.WaitForCount(1).size();

  for (const auto& [position, picture] : {std::pair(0.75F, 37), {0.21F, 10}, {1.0F, 49}, {0.0F, 0}}) {
    ASSERT_TRUE(player->SetPlayPos(port, position));
    draws.WaitForCount(++drawn);
    EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), picture);
    EXPECT_NEAR(player->GetPlayPos(port), position, 0.001);
    EXPECT_EQ(draws.Count(), drawn);
  }
  for (const float position : {-0.1F, 1.1F, NAN}) EXPECT_FALSE(player->SetPlayPos(port, position));

  ASSERT_TRUE(player->RefreshPlay(port));
  draws.WaitForCount(++drawn);
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 0);
}

TEST_F(PlayerFile, TellsAnEndThatCameBeforeTheCallback) {
  ASSERT_TRUE(OpenFile(clip.frames[0].bytes) && player->Play(port, 0));
  ASSERT_TRUE(sim::Eventually([&] { return player->GetPlayPos(port) == 1.0F; }));
  ASSERT_TRUE(ReportEnd());
  EXPECT_EQ(ends.WaitForCount(1).front(), 1U);
}

}  // namespace
