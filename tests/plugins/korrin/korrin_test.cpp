/*
 * Feeds the stream reader whole, chopped, joined, broken and endless streams and compares the
 * frames that come out with those the streams were built from. Bytes go in through Reader, which
 * drains the finished frames after each piece and keeps them twice: as MediaFrame for comparison
 * with the source, and as the raw records for codec, size, offset, number and decodability. A
 * picture is complete when something behind it shows that it is over, so tests of streams without
 * an end mark call Finish before they count.
 */
#include "korrin/korrin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>

#include "support/media_stream.h"
#include "support/noise.h"

namespace {

using namespace std::string_literals;
using sim::FrameKind;
using sim::MediaFrame;

constexpr size_t kMebibyte = 1024 * 1024;

// Owns one KORRIN reader and collects what it yields.
class Reader {
 public:
  // Takes the frames as they become complete.
  void Feed(std::string_view bytes, size_t pieceSize = 64 * 1024) {
    // The last piece is what is left: 100 bytes in pieces of 64 go in as 64 and 36. Empty bytes
    // feed nothing at all here, unlike in FeedOnly, where they tell the reader that the input has
    // ended. A refused piece ends this method, but not the test that called it.
    for (size_t at = 0; at < bytes.size(); at += pieceSize) {
      ASSERT_TRUE(FeedOnly(bytes.substr(at, pieceSize)));
      TakeFrames();
    }
  }

  // Leaves finished frames inside the reader, as a caller does who never asks for them.
  bool FeedOnly(std::string_view bytes) {
    return KORRIN_Feed(reader_.get(), reinterpret_cast<const uint8_t*>(bytes.data()),
                       static_cast<int32_t>(bytes.size()));
  }

  void Finish() {
    // An empty piece marks the end of the input and releases a picture that was still waiting for
    // its end.
    FeedOnly("");
    TakeFrames();
  }

  void TakeFrames() {
    // Indexed by the reader's videoKind, so the order must follow the library's numbering, with
    // the key frame at 0.
    constexpr FrameKind kVideoKinds[] = {FrameKind::kKey, FrameKind::kPredicted, FrameKind::kBidirectional};
    while (const ReaderFrame* frame = KORRIN_NextFrame(reader_.get())) {
      const ReaderTime& time = frame->time;
      // The bytes are copied now, since the reader's pointer does not stay valid.
      frames.push_back(
          {frame->mediaKind == KORRIN_MEDIA_AUDIO ? FrameKind::kAudio : kVideoKinds[frame->videoKind],
           std::string(frame->data, frame->data + frame->length),
           {int(time.year), int(time.month), int(time.day), int(time.hour), int(time.minute),
            int(time.second), int(time.millisecond)}});
      records.push_back(*frame);
    }
  }

  std::vector<MediaFrame> frames;
  std::vector<ReaderFrame> records;  // their data pointers are stale

 private:
  std::unique_ptr<KORRIN_Reader, void (*)(KORRIN_Reader*)> reader_{KORRIN_Create(0), KORRIN_Destroy};
};

TEST(Korrin, YieldsTheSameFramesHoweverTheStreamIsChopped) {
  // Starts 100 ms before the year ends. At 25 pictures a second the fourth picture is 120 ms
  // later, so its time carries over from the milliseconds up to the year.
  const sim::FrameTime newYearsEve{2016, 12, 31, 23, 59, 59, 900};
  auto synthetic = sim::SyntheticStream({.audio = true, .start = newYearsEve});
  // Samples may look like anything, also like the start of a picture.
  synthetic.frames[1].bytes = sim::AudioPacket("\0\0\0\1\x65\x88 \0\0\1\xFA\x0E\x02\0"s);

  const std::pair<sim::MediaStream, KORRIN_Codec> streams[] = {
      {synthetic, KORRIN_CODEC_H264},
      {sim::Clip(newYearsEve, true), KORRIN_CODEC_H264},
      {sim::Clip(), KORRIN_CODEC_H264},
      {sim::Clip(newYearsEve, true, sim::Codec::kH265), KORRIN_CODEC_H265}};
  for (const auto& [stream, codec] : streams) {
    // The small sizes split start codes and headers at changing places; the largest takes up to a
    // million bytes at once.
    for (const size_t pieceSize : {1, 2, 3, 5, 7, 1024, 1'000'000}) {
      Reader reader;
      reader.Feed(stream.Bytes(), pieceSize);
      ASSERT_TRUE(reader.frames == stream.frames) << "pieces of " << pieceSize;

      // Offsets must join without a gap and numbers must count pictures and sound together: if
      // frame 0 has 500 bytes, frame 1 begins at offset 500.
      uint64_t offset = 0;
      uint32_t number = 0;
      for (const ReaderFrame& record : reader.records) {
        const bool video = record.mediaKind == KORRIN_MEDIA_VIDEO;
        // Sound has no width or height, and its rate is in samples a second, where that of a
        // picture is in pictures a second.
        ASSERT_EQ(std::tuple(record.width, record.height, record.rate),
                  video ? std::tuple(160, 120, 25U) : std::tuple(0, 0, 8000U));
        ASSERT_EQ(record.codec, video ? codec : KORRIN_CODEC_NONE);
        ASSERT_EQ(std::tuple(record.offset, record.number, record.decodable),
                  std::tuple(offset, number++, 1U));
        offset += record.length;
      }
    }
  }
}

// Both split a picture into several slices, and code some of them bidirectionally.
TEST(Korrin, CutsAnEncodersOwnOutputAndGivesItsLastPictureAtTheEnd) {
  for (const sim::Codec codec : sim::kCodecs) {
    const std::string bytes = sim::PlainEncoderOutput(codec);
    Reader reader;
    reader.Feed(bytes, 100);
    // The fiftieth picture is held back, because more slices of it could still follow.
    EXPECT_EQ(reader.frames.size(), 49U);
    reader.Finish();

    ASSERT_EQ(reader.frames.size(), 50U);
    // Joined again, the frames must give the input byte for byte, so nothing was lost or doubled
    // at the cuts.
    EXPECT_TRUE(sim::MediaStream{reader.frames}.Bytes() == bytes);
    std::string kinds;
    // The value of the kind picks the letter, so the string must keep the order of the
    // enumeration.
    for (size_t i = 0; i < 11; ++i) kinds += " KBP"[static_cast<int>(reader.frames[i].kind)];
    // This is the order of the stream, in which a P picture comes before the two B pictures that
    // refer to it. The next key frame is at index 10.
    EXPECT_EQ(kinds, "KPBBPBBPBBK");
    const ReaderFrame& last = reader.records.back();
    // An encoder's plain output carries no time message, so the year stays 0.
    EXPECT_EQ(std::tuple(last.width, last.height, last.rate, last.time.year), std::tuple(160, 120, 25U, 0U));
  }
}

TEST(Korrin, CutsH265AtEveryByteTheSame) {
  // Two key frames, and no end mark: the last picture is complete at the end.
  sim::MediaStream stream = sim::Clip(sim::kStreamStart, false, sim::Codec::kH265);
  stream.frames.resize(12);
  // A second segment of each picture's slice, as an encoder writes where it splits a picture.
  for (MediaFrame& frame : stream.frames) {
    // Skips the three bytes of the last start code and takes the two bytes of the H.265 unit
    // header, so that the added segment has the same unit type as the slice before it.
    const std::string header = frame.bytes.substr(frame.bytes.rfind("\0\0\1"s) + 3, 2);
    // The top bit of the byte behind the header says whether a segment is the first of its
    // picture. In 0x7F it is clear, so the reader must add the segment to the picture instead of
    // starting a new one.
    frame.bytes += "\0\0\1"s + header + "\x7F segment";
  }
  const std::string bytes = stream.Bytes();
  for (size_t split = 1; split < bytes.size(); ++split) {
    Reader reader;
    reader.Feed(bytes.substr(0, split));
    reader.Feed(bytes.substr(split));
    reader.Finish();
    ASSERT_TRUE(reader.frames == stream.frames) << "split at " << split;
  }
}

TEST(Korrin, FollowsTheCodecWhereverTheStreamChangesIt) {
  const sim::MediaStream h264 = sim::Clip(sim::kStreamStart, true);
  const sim::MediaStream h265 = sim::Clip(sim::kStreamStart, true, sim::Codec::kH265);
  std::vector<MediaFrame> expected = h264.frames;
  expected.insert(expected.end(), h265.frames.begin(), h265.frames.end());
  expected.insert(expected.end(), h264.frames.begin(), h264.frames.end());

  for (const size_t pieceSize : {1, 1000}) {
    Reader reader;
    reader.Feed(h264.Bytes() + h265.Bytes() + h264.Bytes(), pieceSize);
    ASSERT_TRUE(reader.frames == expected);
    // A clip has 50 pictures with a sound frame for each, thus 100 frames: index 100 is the first
    // of the H.265 part and index 200 the first of the second H.264 part.
    EXPECT_EQ(reader.records[2 * 50].codec, KORRIN_CODEC_H265);
    EXPECT_EQ(reader.records[4 * 50].codec, KORRIN_CODEC_H264);
  }

  const std::string plain265 = sim::PlainEncoderOutput(sim::Codec::kH265);
  // Without an end mark, the last picture of one codec is complete where the other begins.
  Reader reader;
  reader.Feed(plain265 + sim::PlainEncoderOutput());
  reader.Finish();
  ASSERT_EQ(reader.frames.size(), 100U);
  const sim::MediaStream first{{reader.frames.begin(), reader.frames.begin() + 50}};
  EXPECT_TRUE(first.Bytes() == plain265);
}

TEST(Korrin, GivesNoFrameBeforeTheStreamNamesItsCodec) {
  Reader reader;
  reader.Feed(sim::Noise(200'000));
  reader.Finish();
  EXPECT_TRUE(reader.frames.empty());

  // Encoders name it with the parameter sets at every key frame.
  for (const sim::Codec codec : sim::kCodecs) {
    const std::string bytes = sim::PlainEncoderOutput(codec);
    Reader joined;
    // Joins the stream a third of the way in. What comes before the next key frame with its
    // parameter sets must be dropped, so the first frame given is a key frame that can be decoded.
    joined.Feed(bytes.substr(bytes.size() / 3));
    joined.Finish();
    ASSERT_FALSE(joined.frames.empty());
    EXPECT_EQ(joined.frames.front().kind, FrameKind::kKey);
    EXPECT_EQ(joined.records.front().decodable, 1U);
  }
}

TEST(Korrin, GoesOnAfterAnEndWithoutJoiningAcrossIt) {
  const auto stream = sim::SyntheticStream({.pictures = 3, .audio = true});
  Reader reader;
  // The second frame is a sound packet that breaks off after 100 bytes. The end that follows must
  // discard it, or the start of the next stream would be taken for its rest.
  reader.FeedOnly(stream.frames[0].bytes + stream.frames[1].bytes.substr(0, 100));
  reader.FeedOnly("");
  reader.Feed(stream.Bytes());

  std::vector<MediaFrame> expected = stream.frames;
  // The first picture is expected twice: from before the end, and again from the whole stream
  // behind it.
  expected.insert(expected.begin(), stream.frames[0]);
  EXPECT_TRUE(reader.frames == expected);
}

// In the reordered H.265 clip the four pictures behind each key frame but the first refer to pictures before
// it.
TEST(Korrin, MarksThePicturesBehindAFirstKeyFrameThatNeedPicturesBeforeItAsNotDecodable) {
  const auto clip = sim::Clip(sim::kStreamStart, false, sim::Codec::kH265, true);
  const auto isKey = [](const MediaFrame& frame) { return frame.kind == FrameKind::kKey; };
  const auto second = std::find_if(clip.frames.begin() + 1, clip.frames.end(), isKey);
  const auto third = std::find_if(second + 1, clip.frames.end(), isKey);

  Reader whole;
  whole.Feed(clip.Bytes());
  ASSERT_EQ(whole.records.size(), clip.frames.size());
  for (const ReaderFrame& record : whole.records) EXPECT_EQ(record.decodable, 1U);

  Reader late;
  late.Feed(sim::MediaStream{{second, clip.frames.end()}}.Bytes());
  std::vector<uint32_t> decodable;
  for (const ReaderFrame& record : late.records) decodable.push_back(record.decodable);
  std::vector<uint32_t> expected(decodable.size(), 1);
  // Entry 0 is the key frame itself, and entries 1 to 4 are the pictures that need what came
  // before it. Those behind the third key frame stay decodable, since their references were read
  // this time.
  std::fill_n(expected.begin() + 1, 4, 0);
  EXPECT_EQ(decodable, expected);
  EXPECT_EQ(late.records.at(static_cast<size_t>(third - second)).videoKind, uint32_t{KORRIN_VIDEO_KEY});
}

// A decoder starts afresh at the first key frame behind an end of the sequence, of the stream or of the
// input, and at a BLA picture.
TEST(Korrin, MarksThemAlsoWhereDecodingStartsAfreshAtAKeyFrame) {
  const auto clip = sim::Clip(sim::kStreamStart, false, sim::Codec::kH265, true);
  const auto second = std::find_if(clip.frames.begin() + 1, clip.frames.end(),
                                   [](const MediaFrame& frame) { return frame.kind == FrameKind::kKey; });
  const std::string head = sim::MediaStream{{clip.frames.begin(), second}}.Bytes();
  const std::string rest = sim::MediaStream{{second, clip.frames.end()}}.Bytes();
  std::string broken = rest;
  // An H.265 unit header holds the type in bits 1 to 6 of its first byte: 0x2A >> 1 is 21, a CRA
  // picture, and 0x20 >> 1 is 16, a BLA picture. The units between the parts below are 0x48 >> 1 =
  // 36, end of sequence, and 0x4A >> 1 = 37, end of bitstream.
  const size_t craSlice = broken.find("\0\0\1\x2A\x01"s);
  // The slice must lie within the key frame itself. A failed search gives npos and is caught here
  // too.
  ASSERT_LT(craSlice, second->bytes.size());
  broken[craSlice + 3] = '\x20';  // the same key frame as a BLA picture

  const struct {
    const char* name;
    std::string between;
    bool finished;
    std::string after;
    bool afresh;
  } cases[] = {{"nothing between", "", false, rest, false},
               {"end of sequence", "\0\0\1\x48\x01"s, false, rest, true},
               {"end of stream", "\0\0\1\x4A\x01"s, false, rest, true},
               {"end of input", "", true, rest, true},
               {"BLA picture", "", false, broken, true}};
  for (const auto& test : cases) {
    Reader reader;
    reader.Feed(head + test.between);
    if (test.finished) reader.Finish();
    reader.Feed(test.after);
    // Pictures that cannot be decoded are still given, just marked, and the end units do not count
    // as frames.
    ASSERT_EQ(reader.records.size(), clip.frames.size()) << test.name;
    std::vector<uint32_t> decodable;
    for (const ReaderFrame& record : reader.records) decodable.push_back(record.decodable);
    std::vector<uint32_t> expected(decodable.size(), 1);
    // If the key frame has index 10, entries 11 to 14 become 0.
    if (test.afresh) std::fill_n(expected.begin() + (second - clip.frames.begin()) + 1, 4, 0);
    EXPECT_EQ(decodable, expected) << test.name;
  }
}

TEST(Korrin, SkipsUnknownBytes) {
  const auto stream = sim::SyntheticStream({.pictures = 4, .audio = true});
  // 0xE5 has the forbidden top bit set; its low five bits are 5, which would otherwise be a key
  // slice. 0x1F is type 31, which H.264 leaves unspecified. The last one looks like a sound packet
  // but names a length of 0xFFFF.
  const std::string unknown[] = {"no start code", "\0\0\1\xE5 forbidden unit"s,
                                 "\0\0\1\x1F unspecified unit"s,
                                 "\0\0\1\xFA\x0E\x02\xFF\xFF too long for audio"s};
  std::string bytes;
  for (size_t i = 0; i < 4; ++i)
    bytes += unknown[i] + stream.frames[2 * i].bytes + stream.frames[2 * i + 1].bytes;

  for (const size_t pieceSize : {1, 4096}) {
    Reader reader;
    reader.Feed(bytes, pieceSize);
    EXPECT_TRUE(reader.frames == stream.frames);
  }
}

TEST(Korrin, IgnoresATimeThatIsNoDate) {
  const auto stream = sim::SyntheticStream({.pictures = 2});
  const std::string good = sim::TimeMessage(stream.frames[1].time);
  std::string bytes = stream.Bytes();
  // 2015 is no leap year, so 29 February does not exist. The second picture must then keep the
  // time of the first.
  bytes.replace(bytes.find(good), good.size(), sim::TimeMessage({2015, 2, 29, 8, 0, 0, 0}));
  Reader reader;
  reader.Feed(bytes);
  EXPECT_EQ(reader.frames.at(1).time, sim::kStreamStart);
}

TEST(Korrin, DropsAnEndlessPictureAndMarksWhatBuildsOnIt) {
  const auto stream = sim::SyntheticStream({.pictures = 6, .keyInterval = 4});
  Reader reader;
  reader.Feed(stream.frames[0].bytes + stream.frames[1].bytes);
  // Without a start code these bytes all belong to the second picture, which grows until the
  // reader gives it up.
  reader.Feed(std::string(40 * kMebibyte, 'x'));
  for (size_t i = 2; i < 6; ++i) reader.Feed(stream.frames[i].bytes);

  std::vector<uint32_t> decodable;
  for (const ReaderFrame& record : reader.records) decodable.push_back(record.decodable);
  // Pictures 0, 2, 3, 4 and 5 remain. Numbers 2 and 3 build on the dropped one and are marked 0;
  // picture 4 is the next key frame, as the interval is 4, and makes decoding possible again.
  EXPECT_EQ(decodable, (std::vector<uint32_t>{1, 0, 0, 1, 1}));
  EXPECT_EQ(reader.frames.at(1), stream.frames[2]);
}

TEST(Korrin, RefusesInputThatNobodyReads) {
  Reader reader;
  const std::string piece = sim::SyntheticStream({.pictures = 1, .pictureSize = kMebibyte}).Bytes();
  size_t accepted = 0;
  while (accepted < 100 && reader.FeedOnly(piece)) ++accepted;
  EXPECT_EQ(accepted, 15U);

  // The refusal also threw away the fifteen unread pieces: the reader takes input again, and the
  // one frame it gives is that of this piece.
  reader.Feed(piece);
  EXPECT_EQ(reader.frames.size(), 1U);
}

TEST(Korrin, CutsDamagedStreamsTheSameWayInAnyPieces) {
  const std::string original = sim::Clip(sim::kStreamStart, true).Bytes().substr(0, 3000);
  const std::string insertions[] = {"\0"s,         "\0\0\1"s, "\0\0\1\x67"s, "\0\0\1\x06\x05"s,
                                    "\0\0\1\xFA"s, "\xFF"};
  // The fixed seed makes each run damage the stream in the same way, so a reported round can be
  // repeated.
  std::minstd_rand random(1);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = original;
    for (int damage = 0; damage < 30; ++damage) {
      // Taken modulo the present size, as the string grows with each insertion.
      const size_t at = random() % bytes.size();
      bytes.insert(at, insertions[random() % std::size(insertions)]);
    }
    Reader whole;
    Reader chopped;
    whole.Feed(bytes);
    whole.Finish();
    chopped.Feed(bytes, 1 + random() % 9);
    chopped.Finish();
    // What the damaged stream should yield is not known here, only that pieces of 1 to 9 bytes
    // must yield the same as the whole.
    ASSERT_TRUE(whole.frames == chopped.frames) << "round " << round;
  }
}

}  // namespace
