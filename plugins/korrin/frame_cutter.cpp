#include "korrin/frame_cutter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace korrin {
namespace {

constexpr size_t kShortStartCode = 3;  // 00 00 01
constexpr size_t kLongStartCode = 4;   // 00 00 00 01
constexpr std::array<uint8_t, 6> kAudioSignature = {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02};
constexpr uint8_t kAudioMarker = kAudioSignature[kShortStartCode];
constexpr size_t kMostAudioSamples = 4088;

// Where the first start code at or behind `from` begins, or the size of the bytes. A zero before it makes
// it a long one, except before audio; one whose unit has not begun is not found, as that is still open.
size_t FindStartCode(ByteView bytes, size_t from) {
  for (size_t one = from + 2; one + 1 < bytes.size(); ++one) {
    const void* found = std::memchr(&bytes[one], 1, bytes.size() - one - 1);
    if (found == nullptr) break;
    one = static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes.data());
    if (bytes[one - 1] != 0 || bytes[one - 2] != 0) continue;
    const size_t start = one - 2;
    const bool isLong = start > from && bytes[start - 1] == 0 && bytes[one + 1] != kAudioMarker;
    return isLong ? start - 1 : start;
  }
  return bytes.size();
}

// The length of the audio packet whose header this is; 0 when it is none.
size_t AudioPacketLength(ByteView header) {
  if (!std::equal(kAudioSignature.begin(), kAudioSignature.end(), header.begin())) return 0;
  const size_t samples = header[kAudioSignature.size()] | size_t{header[kAudioSignature.size() + 1]} << 8;
  return samples >= 1 && samples <= kMostAudioSamples ? kAudioHeaderLength + samples : 0;
}

// The index of a parameter set among those kept.
std::optional<size_t> ParameterSetIndex(UnitRole role) {
  switch (role) {
    case UnitRole::kVideoParameters: return 0;
    case UnitRole::kSequenceParameters: return 1;
    case UnitRole::kPictureParameters: return 2;
    default: return std::nullopt;
  }
}

}  // namespace

bool FrameCutter::Feed(ByteView bytes) {
  if (input_.size() - read_ + bytes.size() > kMostUnread) {
    Discard();
    offset_ += bytes.size();
    return false;
  }
  if (read_ >= input_.size() - read_) {
    input_.erase(input_.begin(), input_.begin() + static_cast<ptrdiff_t>(read_));
    read_ = 0;
  }
  input_.insert(input_.end(), bytes.begin(), bytes.end());
  return true;
}

void FrameCutter::Finish() {
  const uint64_t end = offset_ + (input_.size() - read_);
  if (ends_.empty() || ends_.back() != end) ends_.push_back(end);
}

void FrameCutter::Discard() {
  Advance(input_.size() - read_);
  ends_.clear();
  DropPicture();
}

void FrameCutter::ResumeAt(const Settings& settings, const ReaderTime& time) {
  Discard();
  SwitchTo(settings.codec);
  parameterSets_ = settings.parameterSets;
  format_ = settings.format;
  time_ = time;
  // The slices behind the key frame are read with its picture parameter set.
  const ParameterSet& kept = parameterSets_[*ParameterSetIndex(UnitRole::kPictureParameters)];
  const ByteView set = kept ? ByteView(*kept) : ByteView();
  UnitSyntax* syntax = Syntax();
  if (syntax == nullptr || set.size() <= kLongStartCode + syntax->HeaderLength()) return;
  syntax->ReadPictureParameters(
      set.subspan(set[kShortStartCode - 1] == 1 ? kShortStartCode : kLongStartCode));
}

FrameCutter::Settings FrameCutter::CurrentSettings() const { return {codec_, parameterSets_, format_}; }

const ReaderFrame* FrameCutter::Next() {
  while (true) {
    if (const ReaderFrame* frame = CutInput()) return frame;
    if (ends_.empty()) return nullptr;
    Advance(Uncut().size());
    ends_.pop_front();
    const ReaderFrame* last = picture_.kind ? EmitPicture() : nullptr;
    // What follows starts afresh, as after an end unit.
    sequenceEnded_ = true;
    if (last != nullptr) return last;
  }
}

std::vector<uint8_t> FrameCutter::MissingParameterSets() const {
  std::vector<uint8_t> sets;
  if (!frameLacksParameters_) return sets;
  for (const ParameterSet& set : parameterSets_) {
    if (set) sets.insert(sets.end(), set->begin(), set->end());
  }
  return sets;
}

UnitSyntax* FrameCutter::Syntax() {
  switch (codec_) {
    case KORRIN_CODEC_H264: return &h264_;
    case KORRIN_CODEC_H265: return &h265_;
    default: return nullptr;
  }
}

// Nothing of the other codec holds in the new one: its pictures need a key frame of their own.
void FrameCutter::SwitchTo(KORRIN_Codec codec) {
  DropPicture();
  codec_ = codec;
  parameterSets_ = {};
  format_ = {};
}

ByteView FrameCutter::Uncut() const {
  const ByteView all = ByteView(input_).subspan(read_);
  return ends_.empty() ? all : all.first(static_cast<size_t>(ends_.front() - offset_));
}

void FrameCutter::Advance(size_t length) {
  read_ += length;
  offset_ += length;
  searched_ = 0;
}

bool FrameCutter::SkipToStartCode() {
  const ByteView bytes = Uncut();
  const size_t start = FindStartCode(bytes, 0);
  const bool found = start < bytes.size();
  // Without one, the last bytes may still turn out to begin one.
  const size_t skipped = found ? start : bytes.size() - std::min(bytes.size(), kLongStartCode);
  if (skipped > 0) Advance(skipped);
  return found;
}

std::optional<FrameCutter::Piece> FrameCutter::FindUnit(size_t startCodeLength, UnitRole role) {
  const ByteView bytes = Uncut();
  const size_t payload = startCodeLength + Syntax()->HeaderLength();
  size_t end = payload;
  if (role != UnitRole::kEnd) {
    end = FindStartCode(bytes, std::max(payload, searched_));
    if (end == bytes.size() && ends_.empty()) {
      searched_ = end - kLongStartCode;
      return std::nullopt;
    }
  }
  return Piece{bytes.first(end), bytes.subspan(startCodeLength, end - startCodeLength), role};
}

const ReaderFrame* FrameCutter::CutInput() {
  while (SkipToStartCode()) {
    const ByteView bytes = Uncut();
    const size_t startCodeLength = bytes[kShortStartCode - 1] == 1 ? kShortStartCode : kLongStartCode;
    const ByteView unit = bytes.subspan(startCodeLength);

    if (unit[0] == kAudioMarker) {
      if (bytes.size() < kAudioHeaderLength) return nullptr;
      if (const size_t length = AudioPacketLength(bytes); length > 0) {
        if (picture_.kind) return EmitPicture();
        return length <= bytes.size() ? EmitAudio(length) : nullptr;
      }
    }
    if (MayNameCodec(unit[0])) {
      if (unit.size() < kBytesThatNameACodec) return nullptr;
      if (const std::optional<KORRIN_Codec> named = NamedCodec(unit); named && named != codec_) {
        if (picture_.kind) return EmitPicture();
        SwitchTo(*named);
      }
    }
    UnitSyntax* syntax = Syntax();
    if (syntax != nullptr && unit.size() < syntax->HeaderLength()) return nullptr;
    const UnitRole role = syntax != nullptr ? syntax->RoleOf(unit) : UnitRole::kSkipped;
    if (role == UnitRole::kSkipped) {
      Advance(startCodeLength);
      continue;
    }

    const bool endsPicture = role == UnitRole::kEnd;
    if (picture_.kind && !endsPicture) {
      if (unit.size() == syntax->HeaderLength()) return nullptr;
      if (syntax->BeginsPicture(unit)) return EmitPicture();
    }

    const std::optional<Piece> piece = FindUnit(startCodeLength, role);
    if (pictureBytes_.size() + (piece ? piece->bytes.size() : searched_) > kLongestPicture) {
      DropPicture();
      Advance(startCodeLength);
      continue;
    }
    if (!piece) return nullptr;
    AddToPicture(*piece);
    Advance(piece->bytes.size());
    if (endsPicture) {
      if (picture_.kind) return EmitPicture(true);
      sequenceEnded_ = true;
    }
  }
  return nullptr;
}

void FrameCutter::AddToPicture(const Piece& piece) {
  if (piece.role == UnitRole::kEnd && !picture_.kind) return;
  if (pictureBytes_.empty()) picture_.offset = offset_;
  pictureBytes_.insert(pictureBytes_.end(), piece.bytes.begin(), piece.bytes.end());

  UnitSyntax& syntax = *Syntax();
  if (piece.role == UnitRole::kSlice) {
    if (!picture_.kind) {
      picture_.kind = syntax.KindOfSlice(piece.unit);
      picture_.refersBeforeKeyFrame = syntax.RefersBeforeKeyFrame(piece.unit);
      picture_.startsAfresh = syntax.StartsAfresh(piece.unit);
    }
  } else if (piece.role == UnitRole::kSupplement) {
    time_ = syntax.ReadTimeMessage(piece.unit).value_or(time_);
  } else if (const std::optional<size_t> index = ParameterSetIndex(piece.role)) {
    KeepParameterSet(*index, piece.bytes);
    if (piece.role == UnitRole::kSequenceParameters) {
      format_ = syntax.ReadSequenceParameters(piece.unit).value_or(format_);
      picture_.hasParameters = true;
    } else if (piece.role == UnitRole::kPictureParameters) {
      syntax.ReadPictureParameters(piece.unit);
    }
  }
}

void FrameCutter::KeepParameterSet(size_t index, ByteView bytes) {
  ParameterSet& kept = parameterSets_[index];
  if (bytes.size() > kLongestParameterSet) {
    kept.reset();
  } else if (!kept || !std::equal(bytes.begin(), bytes.end(), kept->begin(), kept->end())) {
    kept = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
  }
}

void FrameCutter::DropPicture() {
  picture_ = {};
  pictureBytes_.clear();
  keyFrameSeen_ = false;
}

const ReaderFrame* FrameCutter::EmitPicture(bool endsSequence) {
  const KORRIN_VideoKind kind = picture_.kind.value_or(KORRIN_VIDEO_PREDICTED);
  if (kind == KORRIN_VIDEO_KEY) {
    // A decoder forgets the pictures before such a key frame, and so cannot decode those that refer to them.
    skipsEarlier_ = !keyFrameSeen_ || sequenceEnded_ || picture_.startsAfresh;
    keyFrameSeen_ = true;
    sequenceEnded_ = false;
  }
  sequenceEnded_ = sequenceEnded_ || endsSequence;
  frameLacksParameters_ = kind == KORRIN_VIDEO_KEY && !picture_.hasParameters;
  frameEndsSequence_ = endsSequence;
  frameRefersBefore_ = picture_.refersBeforeKeyFrame;
  frameBytes_.swap(pictureBytes_);
  frame_ = {.data = frameBytes_.data(),
            .offset = picture_.offset,
            .length = static_cast<uint32_t>(frameBytes_.size()),
            .decodable = keyFrameSeen_ && !(frameRefersBefore_ && skipsEarlier_),
            .mediaKind = KORRIN_MEDIA_VIDEO,
            .videoKind = static_cast<uint32_t>(kind),
            .codec = static_cast<uint32_t>(codec_),
            .time = time_,
            .rate = format_.rate,
            .width = format_.width,
            .height = format_.height,
            .number = framesCut_++};
  picture_ = {};
  pictureBytes_.clear();
  return &frame_;
}

const ReaderFrame* FrameCutter::EmitAudio(size_t length) {
  frameLacksParameters_ = false;
  frameEndsSequence_ = false;
  frameRefersBefore_ = false;
  frame_ = {.data = Uncut().data(),
            .offset = offset_,
            .length = static_cast<uint32_t>(length),
            .decodable = 1,
            .mediaKind = KORRIN_MEDIA_AUDIO,
            .time = time_,
            .rate = kAudioRate,
            .number = framesCut_++};
  Advance(length);
  return &frame_;
}

}  // namespace korrin
