// Cuts a stream in the format of docs/stream-format.md into frames. For one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "korrin/h264.h"
#include "korrin/h265.h"
#include "korrin/korrin.h"

namespace korrin {

constexpr size_t kAudioHeaderLength = 8;
constexpr uint32_t kAudioRate = 8000;

class FrameCutter {
 public:
  // With its start code; null when there is none. A set is kept until one of its kind with other bytes comes,
  // and shared meanwhile.
  using ParameterSet = std::shared_ptr<const std::vector<uint8_t>>;

  // What cutting needs to go on at a key frame in the middle of a stream, as it stood after that was cut.
  struct Settings {
    KORRIN_Codec codec = KORRIN_CODEC_NONE;
    // The latest video, sequence and picture parameter sets.
    std::array<ParameterSet, 3> parameterSets;
    PictureFormat format;

    // Sets are the same when they are shared.
    bool operator==(const Settings&) const = default;
  };

  // A longer picture is dropped.
  static constexpr size_t kLongestPicture = 8 * 1024 * 1024;
  // Encoders write parameter sets of some dozens of bytes. A longer one stays in its picture, but is not
  // kept for the key frames behind it, which would each get a copy.
  static constexpr size_t kLongestParameterSet = 64 * 1024;
  static constexpr size_t kMostUnread = 2 * kLongestPicture;

  // False when that would leave more than kMostUnread bytes uncut: they are all dropped then.
  bool Feed(ByteView bytes);
  // The stream ends behind the bytes fed so far; what is fed later is a continuation that starts afresh.
  void Finish();
  // Drops everything uncut; pictures are not decodable again before the next key frame.
  void Discard();
  // Discards, and reads what is fed next as the stream that went on behind a key frame cut with these
  // settings and this time, which is then fed again.
  void ResumeAt(const Settings& settings, const ReaderTime& time);
  Settings CurrentSettings() const;

  // Null when no frame is complete. The frame is valid until the next call.
  const ReaderFrame* Next();

  // The latest parameter sets with their start codes, if the frame just cut is a key frame without its own.
  std::vector<uint8_t> MissingParameterSets() const;
  // Whether the frame just cut is a picture that an end of its sequence or of the stream completed.
  bool EndsSequence() const { return frameEndsSequence_; }
  // Whether the frame just cut is a picture that can be decoded only where decoding began before its key
  // frame. Such pictures are not decodable behind the first key frame after a start, a discard or an end of
  // a sequence or of the stream, nor behind a key frame that starts afresh by itself.
  bool RefersBeforeKeyFrame() const { return frameRefersBefore_; }

 private:
  // A start code and what follows it, within the input.
  struct Piece {
    ByteView bytes;
    ByteView unit;  // without the start code
    UnitRole role;
  };

  struct Picture {
    uint64_t offset = 0;
    std::optional<KORRIN_VideoKind> kind;  // known from its first slice on
    bool refersBeforeKeyFrame = false;     // from its first slice
    bool startsAfresh = false;             // the same
    bool hasParameters = false;
  };

  ByteView Uncut() const;
  void Advance(size_t length);
  bool SkipToStartCode();
  std::optional<Piece> FindUnit(size_t startCodeLength, UnitRole role);
  // Null until the stream has named its codec.
  UnitSyntax* Syntax();
  void SwitchTo(KORRIN_Codec codec);
  void AddToPicture(const Piece& piece);
  void KeepParameterSet(size_t index, ByteView bytes);
  void DropPicture();
  const ReaderFrame* CutInput();
  const ReaderFrame* EmitPicture(bool endsSequence = false);
  const ReaderFrame* EmitAudio(size_t length);

  std::vector<uint8_t> input_;
  size_t read_ = 0;
  size_t searched_ = 0;        // this many uncut bytes are known not to end their unit
  uint64_t offset_ = 0;        // of the first uncut byte
  std::deque<uint64_t> ends_;  // offsets at which the stream was finished

  Picture picture_;
  std::vector<uint8_t> pictureBytes_;
  bool keyFrameSeen_ = false;
  // Behind the latest key frame, pictures that refer to pictures before it cannot be decoded.
  bool skipsEarlier_ = false;
  bool sequenceEnded_ = false;  // since the latest key frame
  KORRIN_Codec codec_ = KORRIN_CODEC_NONE;
  H264Syntax h264_;
  H265Syntax h265_;
  PictureFormat format_;
  ReaderTime time_{};
  std::array<ParameterSet, 3> parameterSets_;  // as in Settings

  ReaderFrame frame_{};
  std::vector<uint8_t> frameBytes_;
  bool frameLacksParameters_ = false;
  bool frameEndsSequence_ = false;
  bool frameRefersBefore_ = false;
  uint32_t framesCut_ = 0;
};

}  // namespace korrin
