#include "pelmix/codec.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace pelmix {
namespace {

constexpr int64_t kMostPixels = int64_t{8192} * 8192;
constexpr int kJpegQuantiser = 2;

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
  context->thread_count = 1;
  // Keeps damaged streams off the host's standard error, without touching the level that the host has set.
  context->log_level_offset = AV_LOG_TRACE;
  return context;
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

bool Decoder::Prepare(KORRIN_Codec codec) {
  if (codec == codec_) return context_ != nullptr;
  codec_ = codec;
  draining_ = false;
  const AVCodecID identifier = codec == KORRIN_CODEC_H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
  context_ = NewContext(codec != KORRIN_CODEC_NONE ? avcodec_find_decoder(identifier) : nullptr);
  if (!context_) return false;
  context_->max_pixels = kMostPixels;
  if (avcodec_open2(context_.get(), nullptr, nullptr) != 0) context_.reset();
  return context_ != nullptr;
}

Picture Decoder::Decode(std::span<const uint8_t> frame, KORRIN_Codec codec) {
  if (!Prepare(codec)) return nullptr;
  if (draining_) Reset();
  const Packet packet(av_packet_alloc());
  if (!packet || av_new_packet(packet.get(), static_cast<int>(frame.size())) != 0) return nullptr;
  std::copy(frame.begin(), frame.end(), packet->data);
  avcodec_send_packet(context_.get(), packet.get());
  Picture latest;
  while (Picture picture = Receive()) latest = std::move(picture);
  return latest;
}

Picture Decoder::Drain() {
  if (!context_) return nullptr;
  draining_ = true;
  avcodec_send_packet(context_.get(), nullptr);
  return Receive();
}

void Decoder::Reset() {
  draining_ = false;
  if (context_) avcodec_flush_buffers(context_.get());
}

Picture Decoder::Receive() {
  Picture picture = EmptyPicture();
  return picture && avcodec_receive_frame(context_.get(), picture.get()) == 0 ? picture : nullptr;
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
