/*
 * Plays files made from numbered test pictures through the player and checks which pictures
 * appear, when, and what the player tells about them. Tests open a file, register the callbacks
 * they need, start playing and then wait until a number of draws or ends has been counted. The
 * number in a caught picture tells which one is shown. Tests that seek pause the player from
 * within the draw callback, so that a seek leads to a single new picture.
 */
#include <algorithm>
#include <cmath>
#include <tuple>

#include "plugins/pelmix/player_fixture.h"
#include "support/noise.h"

namespace {

using namespace std::chrono_literals;

using PlayerFile = PlayerTest;
using PlayerFileOfEachCodec = OfEachCodec<PlayerTest>;
INSTANTIATE_TEST_SUITE_P(, PlayerFileOfEachCodec, testing::ValuesIn(sim::kCodecs), sim::CodecName());

// Of each codec, plain and reordered.
class PlayerFileOfEachClip : public PlayerTest,
                             public testing::WithParamInterface<std::tuple<sim::Codec, bool>> {
 protected:
  const sim::Codec codec = std::get<0>(GetParam());
  const bool reordered = std::get<1>(GetParam());
};
INSTANTIATE_TEST_SUITE_P(, PlayerFileOfEachClip,
                         testing::Combine(testing::ValuesIn(sim::kCodecs), testing::Bool()),
                         [](const auto& test) {
                           return sim::NameOf(std::get<0>(test.param)) +
                                  (std::get<1>(test.param) ? "Reordered" : "");
                         });

using namespace std::string_literals;

// Leaves the parameter sets of H.264 only in front of its first key frame, and takes out its end mark.
std::string WithParameterSetsOnce(const sim::MediaStream& stream) {
  std::string bytes;
  for (size_t i = 0; i < stream.frames.size(); ++i) {
    std::string frame = stream.frames[i].bytes;
    for (const std::string& set : {"\0\0\0\1\x67"s, "\0\0\0\1\x68"s}) {
      const size_t at = frame.find(set);
      if (i == 0 || at == std::string::npos) continue;
      // The unit lasts until the next start code, which has to exist: the set must have another
      // unit behind it in the same frame.
      const size_t next = frame.find("\0\0\1"s, at + set.size());
      // Leaves the next start code its leading zero if it has four bytes. With the set at 10 and
      // the three-byte pattern found at 31 behind a zero, bytes 10 to 29 go and the code at 30
      // stays whole.
      frame.erase(at, next - (frame[next - 1] == 0 ? 1 : 0) - at);
    }
    bytes += frame;
  }
  // Cuts at the last four-byte start code, so the stream must close with an end mark that has one.
  return bytes.substr(0, bytes.rfind("\0\0\0\1"s));
}

TEST_P(PlayerFileOfEachCodec, ShowsEveryPictureOfAnEncodersOwnOutputAndThenEnds) {
  ASSERT_TRUE(OpenFile(sim::PlainEncoderOutput(GetParam())) && ReportEnd() && player->Play(port, 0));
  for (int step = 0; step < 4; ++step) ASSERT_TRUE(player->Fast(port));
  // Four steps up are the limit; a fifth is refused.
  EXPECT_FALSE(player->Fast(port));

  // The values in ends are the numbers of pictures drawn by then.
  EXPECT_EQ(ends.WaitForCount(1).front(), 50U);
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 49);
  EXPECT_EQ(player->GetPlayPos(port), 1.0F);
  // The last picture begins at 49 * 40 = 1960 ms, which makes 1 in whole seconds.
  EXPECT_EQ(player->GetPlayedTime(port), 1U);

  ASSERT_TRUE(player->SetPlayPos(port, 0.8F));
  // The seek goes to picture 0.8 * 50 = 40, and from there ten more pictures are drawn, 50 + 10 =
  // 60. The end is told a second time.
  EXPECT_EQ(ends.WaitForCount(2).back(), 60U);
}

TEST_P(PlayerFileOfEachCodec, ShowsTheLastPicturesOfAReorderedFileWithoutAnEndMarkAtItsEnd) {
  const sim::MediaStream reordered = sim::Clip(sim::kStreamStart, false, GetParam(), true);
  std::string bytes = reordered.Bytes();
  // Without the mark only the end of the file can tell the decoder to give out the pictures it
  // holds back for reordering.
  bytes.erase(bytes.rfind("\0\0\0\1"s));
  ASSERT_TRUE(OpenFile(bytes) && ReportTimes() && ReportEnd() && player->Play(port, 0));
  for (int step = 0; step < 4; ++step) ASSERT_TRUE(player->Fast(port));

  EXPECT_EQ(ends.WaitForCount(1).front(), sim::kClipPictures);
  EXPECT_EQ(shownTimes.Items(), TimesOf(reordered.frames));
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 49);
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
    // Runs in the tenth draw, before it is counted, so the slower pace begins behind times[9].
    if (draws.Count() == 9) player->Slow(port);
  };
  const auto start = Clock::now();
  ASSERT_TRUE(OpenFile(clip.Bytes()) && player->Play(port, 0));
  const auto times = draws.WaitForCount(21);
  EXPECT_GE(times[9] - start, 9 * 40ms);
  // Eleven gaps lie between the two draws, 880 ms at 80 ms each. The bound of 800 - 40 = 760 ms
  // leaves room for late pictures.
  EXPECT_GE(times[20] - times[9], 10 * 80ms - 40ms);
}

TEST_P(PlayerFileOfEachClip, APausedFileShowsExactlyThePictureSought) {
  // Pausing in every draw stops the file at its first picture and keeps it paused after each seek.
  beforeCountingDraw = [&] { player->Pause(port, 1); };
  ASSERT_TRUE(OpenFile(sim::Clip(sim::kStreamStart, true, codec, reordered).Bytes()) &&
              player->Play(port, 0));
  size_t drawn = draws.WaitForCount(1).size();

  // The picture is the position times 50, rounded down: 0.75 gives 37.5 and so 37, 0.19 gives 9.5
  // and so 9. Position 1 would give 50, which is held at the last picture, 49.
  for (const auto& [position, picture] :
       {std::pair(0.75F, 37), {0.3F, 15}, {0.21F, 10}, {0.19F, 9}, {1.0F, 49}, {0.99F, 49}, {0.0F, 0}}) {
    ASSERT_TRUE(player->SetPlayPos(port, position));
    draws.WaitForCount(++drawn);
    EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), picture);
    EXPECT_NEAR(player->GetPlayPos(port), position, 0.001);
    // The pictures decoded on the way from the key frame to the one sought must not be drawn.
    EXPECT_EQ(draws.Count(), drawn);
  }
  // NAN has to be refused as well, although it is neither below 0 nor above 1. The refresh below
  // still shows picture 0, so the refused seeks moved nothing.
  for (const float position : {-0.1F, 1.1F, NAN}) EXPECT_FALSE(player->SetPlayPos(port, position));

  ASSERT_TRUE(player->RefreshPlay(port));
  draws.WaitForCount(++drawn);
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 0);
}

// Each part has pictures held back at its end, and seeks need the codec and parameter sets of their key
// frame.
TEST_F(PlayerFile, PlaysAFileThatChangesCodecWholeAndSeeksInEachPartAsInThatPartAlone) {
  const std::string h264 =
      WithParameterSetsOnce(sim::Clip(sim::kStreamStart, false, sim::Codec::kH264, true));
  const sim::MediaStream h265 = sim::Clip(sim::kStreamStart, false, sim::Codec::kH265, true);
  beforeCountingDraw = [&] {
    // Lets the whole file play first; after the end, each picture drawn by a seek pauses it again.
    if (ends.Count() > 0) player->Pause(port, 1);
  };
  ASSERT_TRUE(OpenFile(h264 + h265.Bytes()) && ReportEnd() && player->Play(port, 0));
  for (int step = 0; step < 4; ++step) ASSERT_TRUE(player->Fast(port));
  EXPECT_EQ(ends.WaitForCount(1).front(), 2 * sim::kClipPictures);

  size_t drawn = draws.Count();
  // The file has 100 pictures, 50 in each part: 0.35 is picture 35 of the first part, and 0.85 is
  // picture 85, which is 85 - 50 = 35 of the second.
  for (const auto& [position, picture] : {std::pair(0.35F, 35), {0.85F, 35}, {0.13F, 13}, {0.63F, 13}}) {
    ASSERT_TRUE(player->SetPlayPos(port, position));
    draws.WaitForCount(++drawn);
    EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), picture) << position;
  }
}

// In H.265 the pictures just behind such a key frame are shown before it and need pictures before it.
TEST_F(PlayerFile, AFileThatBeginsAtAKeyFrameShownAfterPicturesBehindItTellsOnlyTheTimesOfThoseShown) {
  clip = sim::Clip(sim::kStreamStart, false, sim::Codec::kH265, true);
  const auto second = std::find_if(clip.frames.begin() + 1, clip.frames.end(),
                                   [](const auto& frame) { return frame.kind == sim::FrameKind::kKey; });
  const sim::MediaStream rest{{second, clip.frames.end()}};
  ASSERT_TRUE(OpenFile(rest.Bytes()) && ReportTimes() && ReportEnd() && player->Play(port, 0));
  for (int step = 0; step < 4; ++step) ASSERT_TRUE(player->Fast(port));

  const std::vector<std::string> times = TimesOf({second, clip.frames.end()});
  // TimesOf gives the times in the order of showing, so the four pictures that cannot be decoded
  // come first, and the key frame's own time follows them.
  const std::vector<std::string> shown(times.begin() + 4, times.end());
  EXPECT_EQ(ends.WaitForCount(1).front(), shown.size());
  EXPECT_EQ(shownTimes.Items(), shown);
  EXPECT_EQ(shown.front(), second->bytes.substr(second->bytes.find(kTimeName) + kTimeName.size(), 23));
}

// Key frames whose picture parameter set alternates between two, with a long sequence parameter set that
// stays the same, or with one of a length that no encoder writes that each brings anew.
TEST_F(PlayerFile, IndexesKeyFramesWithoutACopyOfTheirParameterSetsEach) {
  constexpr int64_t kMebibyte = 1 << 20;
  const std::string& first = clip.frames[0].bytes;
  const size_t begin = first.find("\0\0\0\1\x67"s);
  const std::string sequence = first.substr(begin, first.find("\0\0\0\1"s, begin + 4) - begin);
  const struct {
    size_t padding;
    bool eachDifferent;
    int keyFrames;
  } cases[] = {{60'000, false, 2000}, {kMebibyte, true, 64}};
  for (const auto& test : cases) {
    std::string bytes;
    for (int i = 0; i < test.keyFrames; ++i) {
      if (i == 0 || test.eachDifferent) {
        bytes += sequence + std::string(test.padding, '\xFF');
        // Changing the last byte makes each set differ from the one before it.
        bytes.back() = static_cast<char>('A' + i);
      }
      bytes += "\0\0\0\1\x68\xCB\x83\xCB"s + (i % 2 == 0 ? '\x20' : '\x21');
      bytes += "\0\0\1\x65\x88"s + std::string(100, 'x');
    }
    // Measured once the test's own bytes exist, so that they do not count. The signed type keeps
    // the difference right if memory use falls.
    const auto before = static_cast<int64_t>(MemoryInUse());
    ASSERT_TRUE(OpenFile(bytes));
    EXPECT_LT(static_cast<int64_t>(MemoryInUse()) - before, 16 * kMebibyte) << test.padding;
    ASSERT_TRUE(player->CloseFile(port));
  }
}

TEST_F(PlayerFile, TellsAnEndThatCameBeforeTheCallback) {
  ASSERT_TRUE(OpenFile(clip.frames[0].bytes) && player->Play(port, 0));
  // With a single picture in the file, position 1 means that the end has passed before ReportEnd
  // registers its callback.
  ASSERT_TRUE(sim::Eventually([&] { return player->GetPlayPos(port) == 1.0F; }));
  ASSERT_TRUE(ReportEnd());
  EXPECT_EQ(ends.WaitForCount(1).front(), 1U);
}

}  // namespace
