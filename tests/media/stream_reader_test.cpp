/*
 * Feeds synthetic H.264 streams to StreamReader and checks the frames it yields, then how its
 * library is loaded and kept. Bytes go in through Feed and frames are drawn with NextFrame until
 * it has none; Finish releases what is still held back. The last tests look at the library behind
 * the reader: one instance shared and kept, and one traced reason when it cannot be loaded.
 */
#include "media/player/stream_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/trace.h"
#include "support/media_stream.h"
#include "support/temp_folder.h"

namespace TQ_QUARVEL {
namespace {

TEST(StreamReader, DescribesEachFrameForTheApplication) {
  const auto stream = sim::SyntheticStream({.audio = true, .start = {2016, 3, 4, 5, 6, 7, 8}});
  std::optional<StreamReader> opened = StreamReader::Open();
  ASSERT_TRUE(opened);
  StreamReader& reader = *opened;
  // Feeds everything but the first frame, as if the application had joined late.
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
    // Compared as a bool, so that a failure does not print binary data.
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
  std::optional<StreamReader> opened = StreamReader::Open();
  ASSERT_TRUE(opened);
  StreamReader& reader = *opened;
  reader.Feed(AsBytes(sim::PlainEncoderOutput()));
  // An empty feed does not end the stream: the last picture stays back, and 5 + 15 + 29 = 49 come
  // out. Finish yields it.
  reader.Feed({});
  std::multiset<int32_t> types;
  while (const auto frame = reader.NextFrame()) types.insert(frame->info.packetType);
  EXPECT_EQ(types.size(), 49U);
  EXPECT_EQ(std::tuple(types.count(1), types.count(3), types.count(2)), std::tuple(5U, 15U, 29U));

  reader.Finish();
  EXPECT_TRUE(reader.NextFrame());
}

TEST(StreamReader, TheReaderBesideTheModuleIsLoadedOnceAndKept) {
  // Weak, so the test itself does not keep the library alive. It must outlive both readers of the
  // inner block.
  const std::weak_ptr<const ReaderLibrary> library = ReaderLibrary::Acquire();
  {
    auto reader = StreamReader::Open();
    ASSERT_TRUE(reader);
    const StreamReader fresh = reader->Fresh();
  }
  EXPECT_FALSE(library.expired());
  EXPECT_EQ(ReaderLibrary::Acquire(), library.lock());
}

TEST(StreamReader, NoneOpensWithoutAUsableLibraryAndTheReasonIsTraced) {
  // Static, because the sink has no captures.
  static std::vector<std::string> lines;
  SetTraceSink([](const char* line) { lines.emplace_back(line); });
  const sim::TempFolder folder;
  // A file that exists but is no library, beside a path that is missing altogether.
  sim::SaveFile(folder.Path() / SharedLibraryFileName("Korrin"), "not a library");
  for (const auto& path : {folder.Path() / "missing", folder.Path() / SharedLibraryFileName("Korrin")}) {
    EXPECT_FALSE(StreamReader::Open(ReaderLibrary::Load(path)));
    // Exactly one line for each failed load, and it must name the file.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(lines[0].starts_with("The stream reader cannot be loaded: ")) << lines[0];
    EXPECT_NE(lines[0].find(PathText(path.filename())), std::string::npos) << lines[0];
    lines.clear();
  }
  // Stops later traces from being added to this test's list.
  SetTraceSink(nullptr);
}

}  // namespace
}  // namespace TQ_QUARVEL
