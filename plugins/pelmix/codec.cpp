#include "pelmix/codec.h"

#include <algorithm>
#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace pelmix {
namespace {

constexpr int64_t kMostPixels = int64_t{8192} * 8192;
constexpr int kJpegQuantiser = 2;
// A decoder holds far fewer; beyond this, a frame whose picture never came out is forgotten.
constexpr size_t kMostWaitingFrames = 64;

thread_local int quietLogs = 0;

// FFmpeg has one callback for the whole process, shared with a host that may use FFmpeg itself.
void RouteMessage(void* context, int level, const char* format, va_list arguments) {
  if (quietLogs == 0) av_log_default_callback(context, level, format, arguments);
}

struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

Picture EmptyPicture() {
  return {av_frame_alloc(), [](AVFrame* frame) { av_frame_free(&frame); }};
}

CodecContext NewContext(const AVCodec* codec) {
  CodecContext context(codec != nullptr ? avcodec_alloc_context3(codec) : nullptr);
  if (!context) return nullptr;
  // All of its work, and so all of its messages, stays on the thread that calls it.
  context->thread_count = 1;
  // Also where a host has put its own callback in the place of ours.
  context->log_level_offset = AV_LOG_TRACE;
  return context;
}

// All that a picture needs of its frame once the decoder has the bytes, which may be megabytes of a picture
// that never comes out.
std::shared_ptr<const Frame> WithoutBytes(const Frame& frame) {
  return std::make_shared<const Frame>(Frame{.isPicture = frame.isPicture,
                                             .isKey = frame.isKey,
                                             .codec = frame.codec,
                                             .endsSequence = frame.endsSequence,
                                             .passedOver = frame.passedOver,
                                             .seekTarget = frame.seekTarget,
                                             .time = frame.time,
                                             .start = frame.start,
                                             .duration = frame.duration});
}

}  // namespace

void CodecCloser::operator()(AVCodecContext* context) const { avcodec_free_context(&context); }

Picture NewPicture(int width, int height, int pixelFormat) {
  Picture picture = EmptyPicture();
  if (!picture) return nullptr;
  picture->width = width;
  picture->height = height;
  picture->format = pixelFormat;
  return av_frame_get_buffer(picture.get(), 0) == 0 ? picture : nullptr;
}

std::vector<std::span<const uint8_t>> UserDataOf(const AVFrame& picture) {
  std::vector<std::span<const uint8_t>> messages;
  for (const AVFrameSideData* side :
       std::span(picture.side_data, static_cast<size_t>(picture.nb_side_data))) {
    if (side->type == AV_FRAME_DATA_SEI_UNREGISTERED) messages.emplace_back(side->data, side->size);
  }
  return messages;
}

QuietLog::QuietLog() {
  static std::once_flag installed;
  std::call_once(installed, [] { av_log_set_callback(RouteMessage); });
  ++quietLogs;
}

QuietLog::~QuietLog() { --quietLogs; }

bool Decoder::Prepare(KORRIN_Codec codec) {
  if (codec == codec_) return context_ != nullptr;
  codec_ = codec;
  draining_ = false;
  waiting_.clear();
  const AVCodecID identifier = codec == KORRIN_CODEC_H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
  context_ = NewContext(codec != KORRIN_CODEC_NONE ? avcodec_find_decoder(identifier) : nullptr);
  if (!context_) return false;
  context_->max_pixels = kMostPixels;
  if (avcodec_open2(context_.get(), nullptr, nullptr) != 0) context_.reset();
  return context_ != nullptr;
}

std::vector<Decoded> Decoder::Decode(const Frame& frame) {
  std::vector<Decoded> pictures;
  if (frame.codec != codec_) pictures = Drain();
  if (!Prepare(frame.codec)) return pictures;
  if (draining_) Reset();
  const Packet packet(av_packet_alloc());
  if (!packet || av_new_packet(packet.get(), static_cast<int>(frame.bytes.size())) != 0) return pictures;
  std::copy(frame.bytes.begin(), frame.bytes.end(), packet->data);
  // The decoder hands each packet's number on to its picture, in whatever order the pictures come out.
  packet->pts = framesGiven_++;
  if (waiting_.size() == kMostWaitingFrames) waiting_.pop_front();
  latest_ = WithoutBytes(frame);
  waiting_.emplace_back(packet->pts, latest_);
  avcodec_send_packet(context_.get(), packet.get());
  ReceiveInto(pictures);
  // Some senders end every picture so; where nothing is held back, going on keeps what later pictures refer
  // to.
  if (latest_->endsSequence && !waiting_.empty()) {
    std::vector<Decoded> held = Drain();
    std::move(held.begin(), held.end(), std::back_inserter(pictures));
  }
  return pictures;
}

std::vector<Decoded> Decoder::Drain() {
  std::vector<Decoded> pictures;
  if (!context_ || draining_) return pictures;
  draining_ = true;
  avcodec_send_packet(context_.get(), nullptr);
  ReceiveInto(pictures);
  waiting_.clear();
  return pictures;
}

void Decoder::Reset() {
  draining_ = false;
  waiting_.clear();
  if (context_) avcodec_flush_buffers(context_.get());
}

void Decoder::ReceiveInto(std::vector<Decoded>& pictures) {
  while (true) {
    Picture picture = EmptyPicture();
    if (!picture || avcodec_receive_frame(context_.get(), picture.get()) != 0) return;
    const auto given = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const auto& waiting) { return waiting.first == picture->pts; });
    if (given == waiting_.end()) {
      pictures.push_back({std::move(picture), latest_});
      continue;
    }
    pictures.push_back({std::move(picture), std::move(given->second)});
    waiting_.erase(given);
  }
}

std::vector<uint8_t> EncodeJpeg(AVFrame& picture) {
  const CodecContext context = NewContext(avcodec_find_encoder(AV_CODEC_ID_MJPEG));
  const Packet packet(av_packet_alloc());
  if (!context || !packet) return {};
  context->width = picture.width;
  context->height = picture.height;
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->color_range = AVCOL_RANGE_JPEG;
  context->sample_aspect_ratio = {1, 1};
  context->time_base = {1, 1};
  context->flags |= AV_CODEC_FLAG_QSCALE;
  picture.quality = kJpegQuantiser * FF_QP2LAMBDA;
  if (avcodec_open2(context.get(), nullptr, nullptr) != 0 ||
      avcodec_send_frame(context.get(), &picture) != 0 ||
      avcodec_receive_packet(context.get(), packet.get()) != 0) {
    return {};
  }
  return {packet->data, packet->data + packet->size};
}

}  // namespace pelmix
