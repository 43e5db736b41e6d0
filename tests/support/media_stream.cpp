/*
 * Builds media streams as lists of frames with known bytes, kinds and times. SyntheticStream
 * writes pictures out of headers and noise, while Clip cuts an encoded file into pictures and puts
 * a time message before the first slice of each. Both hand their pictures to Assemble, which adds
 * the end mark and, if asked, the audio. UnitsOf gives them the byte sequences that differ between
 * the codecs.
 */
#include "support/media_stream.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <utility>

#include "support/noise.h"
#include "support/temp_folder.h"

namespace sim {
namespace {

using namespace std::string_literals;

// The s suffix keeps the zero bytes, at the first of which a plain literal would end. Constants
// built from this one must stay below it.
const std::string kStartCode = "\0\0\0\1"s;
const std::string kDelimiter = kStartCode + "\x09";
const std::string kKeySlice = "\0\0\1\x65"s;
const std::string kPredictedSlice = "\0\0\1\x41"s;
const std::string kEndOfStream = kStartCode + "\x0B";

// Baseline profile, 160 by 120, 25 pictures a second.
const std::string kParameterSets =
    kStartCode +
    "\x67\x42\xC0\x0B\xD9\x02\x84\x7E\x5C\x04\x40\x00\x00\x03\x00\x40\x00\x00\x0C\x83\xC5\x0A\x92"s +
    kStartCode + "\x68\xCB\x83\xCB\x20";

struct CodecUnits {
  std::string delimiter;
  std::string supplement;  // the header of a message unit
  std::string endOfStream;
  const char* extension;
};

const CodecUnits& UnitsOf(Codec codec) {
  static const CodecUnits h264{kDelimiter, "\x06", kEndOfStream, "h264"};
  static const CodecUnits h265{kStartCode + "\x46\x01", "\x4E\x01", kStartCode + "\x4A\x01", "h265"};
  return codec == Codec::kH264 ? h264 : h265;
}

std::string ClipPath(const std::string& name, Codec codec) {
  return QUARVEL_CLIP_FOLDER "/" + name + "." + UnitsOf(codec).extension;
}

std::string LoadClip(const std::string& name, Codec codec) { return LoadFile(ClipPath(name, codec)); }

// Where the first slice of a picture begins, at the last three bytes of its start code, and whether it is of
// a key frame.
std::pair<size_t, bool> FirstSlice(const std::string& picture, Codec codec) {
  for (size_t at = picture.find("\0\0\1"s); at + 3 < picture.size(); at = picture.find("\0\0\1"s, at + 3)) {
    const auto header = static_cast<uint8_t>(picture[at + 3]);
    if (codec == Codec::kH264) {
      // The type is in the low five bits: 0x65 gives 5, a key slice, and 0x41 gives 1.
      const int type = header & 0x1F;
      if (type == 1 || type == 5) return {at, type == 5};
    } else {
      // H.265 has the type in the six bits after the first: the delimiter's 0x46 gives 35 and is
      // passed over.
      const int type = (header >> 1) & 0x3F;
      if (type <= 9 || (type >= 16 && type <= 21)) return {at, type >= 16};
    }
  }
  return {std::string::npos, false};
}

constexpr size_t kSamplesPerPicture = 8000 / kPicturesPerSecond;

// Adds the end mark and the audio.
MediaStream Assemble(std::vector<MediaFrame> pictures, bool audio, Codec codec = Codec::kH264) {
  // Done before the copying below, so that the mark belongs to the last picture's bytes and its
  // audio follows the mark.
  if (!pictures.empty()) pictures.back().bytes += UnitsOf(codec).endOfStream;
  MediaStream stream;
  for (const MediaFrame& picture : pictures) {
    stream.frames.push_back(picture);
    if (!audio) continue;
    // Counts the picture just added, so the seeds run 1, 3, 5 and neighbouring audio packets
    // differ.
    const auto seed = static_cast<uint32_t>(stream.frames.size());
    stream.frames.push_back({FrameKind::kAudio, AudioPacket(Noise(kSamplesPerPicture, seed)), picture.time});
  }
  return stream;
}

}  // namespace

FrameTime FrameTime::Plus(int64_t milliseconds) const {
  namespace chrono = std::chrono;
  const auto moment = chrono::sys_days(chrono::year(year) / month / day) + chrono::hours(hour) +
                      chrono::minutes(minute) + chrono::seconds(second) +
                      chrono::milliseconds(millisecond + milliseconds);
  // Rounds down, also before 1970, so the time of day is never negative. 23:59:59.980 plus 40 ms
  // becomes 00:00:00.020 of the next day.
  const auto midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss clock(moment - midnight);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          static_cast<int>(clock.seconds().count()),
          static_cast<int>(clock.subseconds().count())};
}

std::string MediaStream::Bytes() const {
  std::string bytes;
  for (const MediaFrame& frame : frames) bytes += frame.bytes;
  return bytes;
}

std::string AudioPacket(std::string_view samples) {
  std::string packet = "\0\0\1\xFA\x0E\x02"s;
  // The size takes two bytes, the low one first: 320 samples give 0x40 0x01. More than 65535 would
  // not fit.
  packet += static_cast<char>(samples.size() & 0xFF);
  packet += static_cast<char>(samples.size() >> 8);
  return packet.append(samples);
}

std::string NameOf(Codec codec) { return codec == Codec::kH264 ? "H264" : "H265"; }

std::string TimeMessage(const FrameTime& time, Codec codec) {
  std::array<char, 128> text{};
  // The length goes into a single byte before the text: 16 letters and a time of 23 characters
  // make 39.
  const int length =
      std::snprintf(text.data(), text.size(), "QuarvelFrameTime%04d-%02d-%02d %02d:%02d:%02d.%03d", time.year,
                    time.month, time.day, time.hour, time.minute, time.second, time.millisecond);
  return kStartCode + UnitsOf(codec).supplement + "\x05" + static_cast<char>(length) + text.data() + "\x80";
}

MediaStream SyntheticStream(const SyntheticOptions& options) {
  std::vector<MediaFrame> pictures;
  for (size_t i = 0; i < options.pictures; ++i) {
    // The interval must not be 0. With 5, pictures 0, 5, 10 and so on are key frames.
    const bool key = i % options.keyInterval == 0;
    const FrameTime time = options.start.Plus(static_cast<int64_t>(i) * options.millisecondsPerPicture);
    std::string content = Noise(options.pictureSize, options.seed * 100'003 + static_cast<uint32_t>(i));
    // Without zero bytes the noise cannot contain a start code, which would look like the
    // beginning of another unit.
    std::replace(content.begin(), content.end(), '\0', '\xFF');
    // The slice's first byte says: first macroblock 0, type I or P.
    const std::string headers = key ? kParameterSets + TimeMessage(time) + kKeySlice + "\x88"
                                    : TimeMessage(time) + kPredictedSlice + "\x9A";
    pictures.push_back({key ? FrameKind::kKey : FrameKind::kPredicted, headers + content, time});
  }
  return Assemble(std::move(pictures), options.audio);
}

MediaStream Clip(FrameTime start, bool audio, Codec codec, bool reordered) {
  const CodecUnits& units = UnitsOf(codec);
  const std::string name = reordered ? "reordered" : "clip";
  const std::string encoded = LoadClip(name, codec);
  std::vector<size_t> begins;
  // The first picture is taken to begin at 0, so the file must start with a delimiter.
  for (size_t begin = 0; begin < encoded.size(); begin = encoded.find(units.delimiter, begin + 1)) {
    begins.push_back(begin);
  }
  // The position that ffprobe gives lies within the delimiter; a comma may follow it.
  std::vector<int> shownAs(begins.size());
  std::istringstream order(LoadFile(ClipPath(name, codec) + ".order"));
  int shown = 0;
  for (std::string position; order >> position; ++shown) {
    // The picture that holds the position is the one before the first that begins behind it: with
    // begins of 0, 900 and 2000, position 904 belongs to picture 1. stoull stops at the comma.
    const auto behind = std::upper_bound(begins.begin(), begins.end(), std::stoull(position));
    shownAs.at(static_cast<size_t>(behind - begins.begin() - 1)) = shown;
  }

  std::vector<MediaFrame> pictures;
  for (size_t i = 0; i < begins.size(); ++i) {
    const size_t end = i + 1 < begins.size() ? begins[i + 1] : encoded.size();
    std::string bytes = encoded.substr(begins[i], end - begins[i]);
    const FrameTime time = start.Plus(int64_t{shownAs[i]} * 1000 / kPicturesPerSecond);
    const auto [slice, key] = FirstSlice(bytes, codec);
    // The message goes in without its first zero byte. If the slice has a four-byte start code,
    // its leading zero now completes the message's, and the slice keeps the three-byte form.
    bytes.insert(slice, TimeMessage(time, codec).substr(1));
    pictures.push_back({key ? FrameKind::kKey : FrameKind::kPredicted, bytes, time});
  }
  return Assemble(std::move(pictures), audio, codec);
}

std::string PlainEncoderOutput(Codec codec) { return LoadClip("plain", codec); }

}  // namespace sim
