#include "media/player/stream_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "support/media_stream.h"

namespace TQ_QUARVEL {
namespace {

TEST(StreamReader, DescribesEachFrameForTheApplication) {
  const auto stream = sim::SyntheticStream({.audio = true, .start = {2016, 3, 4, 5, 6, 7, 8}});
  StreamReader reader;
  reader.Feed(AsBytes(stream.Bytes().substr(stream.frames[0].bytes.size())));

  for (size_t i = 1; i < stream.frames.size(); ++i) {
    const sim::MediaFrame& sent = stream.frames[i];
    // The first key frame was cut off, and with it the parameter sets that say the stream is H.264: the
    // pictures up to the next one, frame 10, are skipped, the audio between them is not.
    if (sent.kind != sim::FrameKind::kAudio && i < 10) continue;
    const std::optional<StreamFrame> frame = reader.NextFrame();
    ASSERT_TRUE(frame && frame->hasContent && frame->decodable);
    const StreamFrameInfo& info = frame->info;
    EXPECT_EQ(info.packetType, static_cast<int32_t>(sent.kind));
    EXPECT_TRUE(AsText({info.data, info.length}) == sent.bytes);
    if (i != 10) continue;
    EXPECT_EQ(
        std::tuple(info.year, info.month, info.day, info.hour, info.minute, info.second, info.millisecond),
        std::tuple(2016U, 3U, 4U, 5U, 6U, 7U, 208U));
    EXPECT_EQ(std::tuple(info.number, info.rate, info.width, info.height), std::tuple(5U, 25U, 160, 120));
  }
  EXPECT_FALSE(reader.NextFrame());
}

TEST(StreamReader, FinishYieldsTheLastPicture) {
  StreamReader reader;
  reader.Feed(AsBytes(sim::PlainEncoderOutput()));
  reader.Feed({});
  std::multiset<int32_t> types;
  while (const auto frame = reader.NextFrame()) types.insert(frame->info.packetType);
  EXPECT_EQ(types.size(), 49U);
  EXPECT_EQ(std::tuple(types.count(1), types.count(3), types.count(2)), std::tuple(5U, 15U, 29U));

  reader.Finish();
  EXPECT_TRUE(reader.NextFrame());
}

}  // namespace
}  // namespace TQ_QUARVEL
