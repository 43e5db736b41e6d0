#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <utility>

#include "plugins/pelmix/player_fixture.h"
#include "support/noise.h"

namespace {

class PlayerStream : public PlayerTest {
 protected:
  std::string Frames(size_t first, size_t end) const {
    std::string bytes;
    for (size_t i = first; i < end; ++i) bytes += clip.frames.at(i).bytes;
    return bytes;
  }

  static inline sim::Collector<std::string> messages;
};

using PlayerStreamOfEachCodec = OfEachCodec<PlayerStream>;
INSTANTIATE_TEST_SUITE_P(, PlayerStreamOfEachCodec, testing::ValuesIn(sim::kCodecs), sim::CodecName());
using PlayerStreamOfEachReorderedClip = OfEachReorderedClip<PlayerStream>;
INSTANTIATE_TEST_SUITE_P(, PlayerStreamOfEachReorderedClip, testing::ValuesIn(sim::kCodecs),
                         sim::CodecName());

// The stream without its end mark, so that only what follows ends it.
std::string WithoutEnd(const sim::MediaStream& stream) {
  std::string bytes = stream.Bytes();
  return bytes.substr(0, bytes.rfind(std::string("\0\0\0\1", 4)));
}

// Standard error goes to a file while one lives.
class StandardErrorCapture {
 public:
  explicit StandardErrorCapture(const std::string& path) : saved_(dup(STDERR_FILENO)), path_(path) {
    std::fflush(stderr);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  ~StandardErrorCapture() { Release(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  std::string Release() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(std::exchange(saved_, -1));
    }
    return sim::LoadFile(path_);
  }

 private:
  int saved_;
  std::string path_;
};

TEST_P(PlayerStreamOfEachCodec, DecodesWithoutADisplayAndTellsTheCurrentPicture) {
  unsetenv("DISPLAY");
  const auto onInfo = [](int32_t, int32_t type, const uint8_t* data, int32_t length, uint32_t) {
    messages.Add(std::to_string(type) + " " + std::string(data, data + length));
  };
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(player->SetInfoFrameCallBack(port, onInfo, 0) && player->Play(port, 0x400001));
  EXPECT_FALSE(player->CatchPic(port, folder.File("early.jpg").c_str(), 0));
  EXPECT_EQ(player->GetCurTimeStamp(port), 0);

  // It begins between two key frames, as a live stream may.
  ASSERT_TRUE(Input(Frames(7, 50)));
  draws.WaitForCount(40);

  const sim::Picture picture = CatchPicture();
  EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(160, 120));
  EXPECT_EQ(sim::ClipPictureNumber(picture), 49);
  EXPECT_EQ(draws.Count(), 40U);
  EXPECT_EQ(messages.Items().back(), "5 QuarvelFrameTime2016-03-03 08:00:01.960");
  std::tm time{.tm_sec = 1, .tm_hour = 8, .tm_mday = 3, .tm_mon = 2, .tm_year = 116, .tm_isdst = -1};
  EXPECT_EQ(player->GetCurTimeStamp(port), std::mktime(&time));
  EXPECT_FALSE(player->CatchPic(port, folder.File("no/such/folder.jpg").c_str(), 0));
}

TEST_P(PlayerStreamOfEachReorderedClip, ShowsEveryPictureInOrderAndTheLastAtTheEndOfTheStream) {
  // So that only the last picture shown falls into the third second, which the time stamp tells.
  clip = sim::Clip(sim::kStreamStart.Plus(50), false, GetParam(), true);
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(ReportTimes() && player->Play(port, 0) && Input(clip.Bytes()));

  draws.WaitForCount(sim::kClipPictures);
  EXPECT_EQ(shownTimes.Items(), TimesOf(clip.frames));
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 49);
  std::tm time{.tm_sec = 2, .tm_hour = 8, .tm_mday = 3, .tm_mon = 2, .tm_year = 116, .tm_isdst = -1};
  EXPECT_EQ(player->GetCurTimeStamp(port), std::mktime(&time));
}

// Each part begins with a key frame, and the decoder of the part before holds pictures back.
TEST_F(PlayerStream, ShowsEveryPictureOfEachCodecWhereTheStreamChangesIt) {
  std::vector<sim::MediaFrame> frames;
  std::string bytes;
  for (const auto& [second, codec] :
       {std::pair(0, sim::Codec::kH264), {2, sim::Codec::kH265}, {4, sim::Codec::kH264}}) {
    const sim::MediaStream part = sim::Clip(sim::kStreamStart.Plus(second * 1000), false, codec, true);
    frames.insert(frames.end(), part.frames.begin(), part.frames.end());
    bytes += second < 4 ? WithoutEnd(part) : part.Bytes();
  }
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(ReportTimes() && player->Play(port, 0) && Input(bytes));

  draws.WaitForCount(frames.size());
  EXPECT_EQ(shownTimes.Items(), TimesOf(frames));
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 49);
}

// Behind the end of the first clip the decoder starts afresh, at a key frame whose next four pictures refer
// to pictures before it, and cannot show them.
TEST_F(PlayerStream, TellsOnlyTheTimesOfPicturesShownBehindAKeyFrameAfterAnEnd) {
  const sim::MediaStream first = sim::Clip(sim::kStreamStart, false, sim::Codec::kH265, true);
  const sim::MediaStream later = sim::Clip(sim::kStreamStart.Plus(10'000), false, sim::Codec::kH265, true);
  const auto key =
      std::find_if(later.frames.begin() + 1, later.frames.end(),
                   [](const sim::MediaFrame& frame) { return frame.kind == sim::FrameKind::kKey; });
  std::vector<sim::MediaFrame> shown(key, later.frames.end());
  shown.erase(shown.begin() + 1, shown.begin() + 5);
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(ReportTimes() && player->Play(port, 0));
  ASSERT_TRUE(Input(first.Bytes() + sim::MediaStream{{key, later.frames.end()}}.Bytes()));

  draws.WaitForCount(first.frames.size() + shown.size());
  std::vector<std::string> times = TimesOf(first.frames);
  for (const std::string& time : TimesOf(shown)) times.push_back(time);
  EXPECT_EQ(shownTimes.Items(), times);
}

TEST_F(PlayerStream, KeepsFFmpegsMessagesAboutDamagedStreamsOffStandardError) {
  using namespace std::string_literals;
  // A byte of the sequence parameter set changed, which makes FFmpeg complain where no setting of its
  // decoder stops it: of a picture size in H.265, of a scaling list in H.264.
  const struct {
    sim::Codec codec;
    bool reordered;
    std::string sequenceParameters;
    size_t offset;
    char value;
  } cases[] = {{sim::Codec::kH265, false, "\0\0\1\x42\x01"s, 8, '\x40'},
               {sim::Codec::kH264, true, "\0\0\1\x67"s, 7, '\x7F'}};
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(ReportTimes() && player->Play(port, 0));
  StandardErrorCapture capture(folder.File("stderr"));
  int second = 0;
  for (const auto& test : cases) {
    std::string damaged = sim::Clip(sim::kStreamStart, false, test.codec, test.reordered).Bytes();
    damaged[damaged.find(test.sequenceParameters) + test.offset] = test.value;
    // Then an intact one, whose pictures show that the damaged one has been decoded. The damage may have made
    // the decoder hold pictures back, so not the last one.
    const sim::MediaStream intact =
        sim::Clip(sim::kStreamStart.Plus(second += 10'000), false, test.codec, true);
    ASSERT_TRUE(Input(damaged + intact.Bytes()));
    const std::string later = TimesOf(intact.frames).at(sim::kClipPictures / 2);
    shownTimes.WaitFor([&](const std::string& time) { return time == later; });
  }
  const std::string printed = capture.Release();
  EXPECT_EQ(printed, "");
}

TEST_F(PlayerStream, AdjustsTheColour) {
  const struct {
    int32_t brightness, contrast, saturation, hue;
    int column;
    sim::Color expected;
  } cases[] = {{50, 50, 0, 50, 0, {76, 76, 76}},     // red without colour
               {75, 50, 0, 50, 0, {140, 140, 140}},  // and brighter
               {50, 0, 0, 50, 1, {128, 128, 128}},   // green without contrast
               {50, 50, 50, 100, 0, {0, 152, 152}},  // red's opposite
               {50, 50, 50, 50, 1, {0, 255, 0}}};
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(player->Play(port, 0) && Input(clip.Bytes()));
  draws.WaitForCount(1);
  for (const auto& test : cases) {
    ASSERT_TRUE(player->SetColor(port, 0, test.brightness, test.contrast, test.saturation, test.hue));
    const sim::Color seen = CatchPicture().Quarter(test.column, 0);
    EXPECT_TRUE(seen.IsNear(test.expected)) << seen.red << " " << seen.green << " " << seen.blue;
  }
  EXPECT_FALSE(player->SetColor(port, 0, 101, 50, 50, 50));
  EXPECT_FALSE(player->SetColor(port, 1, 50, 50, 50, 50));
}

TEST_P(PlayerStreamOfEachCodec, ARecordingBeginsAtTheLatestKeyFrameAndPlaysByItself) {
  using namespace std::string_literals;
  const bool h264 = GetParam() == sim::Codec::kH264;
  // Only the stream's first key frame brings parameter sets: they lie between its delimiter and its time.
  std::string keyFrame = Frames(10, 11);
  const size_t sets = keyFrame.find(h264 ? "\0\0\0\1\x67"s : "\0\0\0\1\x40\x01"s);
  keyFrame.erase(sets, keyFrame.find(h264 ? "\0\0\1\x06"s : "\0\0\1\x4E\x01"s) - sets);
  const std::string path = folder.File("recording.h264");

  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(Input(Frames(0, 10) + keyFrame + Frames(11, 15)));
  ASSERT_TRUE(player->StartDataRecord(port, path.c_str(), 0));
  ASSERT_TRUE(Input(Frames(15, 50)));
  ASSERT_TRUE(player->StopDataRecord(port));

  const auto pictures = sim::DecodePictures(path);
  ASSERT_EQ(pictures.size(), 40U);
  EXPECT_EQ(sim::ClipPictureNumber(pictures.front()), 10);
  EXPECT_EQ(sim::ClipPictureNumber(pictures.back()), 49);
}

TEST_F(PlayerStream, ARecordingThatCannotBeWrittenSaysSo) {
  OpenStream(PELMIX_MODE_LIVE);
  EXPECT_FALSE(player->StartDataRecord(port, folder.File("no/such/folder").c_str(), 0));
  ASSERT_TRUE(player->StartDataRecord(port, "/dev/full", 0) && Input(clip.Bytes()));
  EXPECT_FALSE(player->StopDataRecord(port));
  EXPECT_TRUE(player->StartDataRecord(port, folder.File("next").c_str(), 0) && player->StopDataRecord(port));
}

TEST_F(PlayerStream, ALiveStreamThatFallsBehindJumpsAheadButIsRecordedWhole) {
  const std::string path = folder.File("recording.h264");
  OpenStream(PELMIX_MODE_LIVE, static_cast<uint32_t>(clip.Bytes().size()));
  ASSERT_TRUE(player->StartDataRecord(port, path.c_str(), 0));
  std::string sent;
  for (int second = 0; second < 20; second += 2) {
    const std::string bytes = sim::Clip(sim::kStreamStart.Plus(second * 1000)).Bytes();
    ASSERT_TRUE(Input(bytes));
    sent += bytes;
  }
  ASSERT_TRUE(
      Input(sim::Clip(sim::kStreamStart.Plus(20'000)).frames[0].bytes + std::string("\0\0\1\x0B", 4)));
  ASSERT_TRUE(player->StopDataRecord(port) && player->Play(port, 0));

  EXPECT_TRUE(sim::Eventually([&] { return player->GetPlayedTime(port) == 20; }));
  EXPECT_LE(draws.Count(), 51U);
  EXPECT_TRUE(sim::LoadFile(path).starts_with(sent));
}

TEST_F(PlayerStream, APlaybackRefusesInputUntilItIsNeededAndLosesNothing) {
  OpenStream(PELMIX_MODE_PLAYBACK);
  ASSERT_TRUE(player->Play(port, 0) && player->Pause(port, 1));
  size_t next = 0;
  while (Input(clip.frames.at(next).bytes)) ++next;
  EXPECT_EQ(next, 5U);

  ASSERT_TRUE(player->Pause(port, 0) && player->Fast(port) && player->Fast(port));
  for (; next < clip.frames.size(); ++next) {
    ASSERT_TRUE(sim::Eventually([&] { return Input(clip.frames[next].bytes); }));
  }
  draws.WaitForCount(50);
}

// Long key frames whose slices name a picture parameter set that does not exist, so that the decoder gives
// no picture of them, then pictures that come out as they go in.
TEST_F(PlayerStream, KeepsNoBytesOfPicturesThatNeverComeOutOfTheDecoder) {
  using namespace std::string_literals;
  constexpr int64_t kMebibyte = 1 << 20;
  const std::string& key = clip.frames[0].bytes;
  const std::string lost =
      key.substr(0, key.find("\0\0\1\x65"s) + 4) + "\x88\x01\x80" + std::string(2 * kMebibyte, '\xFF');
  OpenStream(PELMIX_MODE_PLAYBACK);
  ASSERT_TRUE(player->Play(port, 0));
  for (int step = 0; step < 4; ++step) ASSERT_TRUE(player->Fast(port));
  const auto before = static_cast<int64_t>(MemoryInUse());
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(sim::Eventually([&] { return Input(lost); }));
  // Without its end, so that nothing makes the decoder give up what it holds.
  const std::string shown = WithoutEnd(clip);
  ASSERT_TRUE(sim::Eventually([&] { return Input(shown); }));

  draws.WaitForCount(sim::kClipPictures - 1);
  EXPECT_LT(static_cast<int64_t>(MemoryInUse()) - before, 24 * kMebibyte);
}

TEST_F(PlayerStream, AfterAResetItShowsTheNewPositionAndItsTime) {
  OpenStream(PELMIX_MODE_PLAYBACK);
  ASSERT_TRUE(player->Play(port, 0) && player->Pause(port, 1));
  ASSERT_TRUE(Input(Frames(0, 30) + Frames(30, 31).substr(0, 20)));
  ASSERT_TRUE(player->ResetBuffer(port, 3) && player->ResetBuffer(port, 1) &&
              player->ResetSourceBuffer(port));
  const auto later = sim::Clip(sim::kStreamStart.Plus(600'000));
  ASSERT_TRUE(Input(sim::MediaStream{{later.frames.begin() + 35, later.frames.end()}}.Bytes()));
  ASSERT_TRUE(player->Play(port, 0));

  draws.WaitForCount(10);
  EXPECT_EQ(sim::ClipPictureNumber(CatchPicture()), 49);
  EXPECT_EQ(player->GetPlayedTime(port), 601U);
}

TEST_F(PlayerStream, RecoversFromRubbish) {
  OpenStream(PELMIX_MODE_LIVE);
  ASSERT_TRUE(player->Play(port, 0));
  ASSERT_TRUE(Input(sim::Noise(100'000) + sim::SyntheticStream({.pictures = 30, .audio = true}).Bytes()));
  ASSERT_TRUE(Input(sim::Clip(sim::kStreamStart.Plus(60'000)).Bytes()));
  ASSERT_TRUE(sim::Eventually([&] { return player->GetPlayedTime(port) == 61; }));
  EXPECT_TRUE(sim::ClipPictureNumber(CatchPicture()));
}

TEST_F(PlayerStream, HandsOutEveryPortButTheTalkPortAndRefusesOthers) {
  std::vector<int32_t> taken;
  int32_t number = 0;
  while (player->GetPort(&number)) taken.push_back(number);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(taken.back(), 498);
  for (const int32_t other : taken) player->FreePort(other);

  for (const int32_t unknown : {-1, 498, 500}) EXPECT_FALSE(player->Stop(unknown));
  EXPECT_FALSE(player->Play(port, 0) || Input("nothing is open") || player->CloseStream(port));
}

}  // namespace
