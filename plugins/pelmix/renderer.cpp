/*
 * Scales a decoded picture into a BGRA canvas with libswscale, applies the colour settings to it
 * there, and hands out the canvas's own memory. WriteJpeg takes the same path at the picture's
 * size, then converts the canvas back to YUV planes and encodes those. The scaler and the canvas
 * are kept from call to call, so drawing again with the same sizes and format allocates neither
 * anew.
 */
#include "pelmix/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace pelmix {
namespace {

constexpr size_t kChannels = 3;
constexpr int kFractionBits = 12;
constexpr double kMiddleGrey = 128;

// Blue, green and red, as they lie in a pixel.
using Channels = std::array<double, kChannels>;

// The settings act on brightness and colour difference as BT.601 defines them.
Channels Adjusted(const Channels& pixel, const Color& color) {
  constexpr double kBlueWeight = 0.114;
  constexpr double kRedWeight = 0.299;
  constexpr double kGreenWeight = 1 - kBlueWeight - kRedWeight;
  const auto factor = [](int32_t setting) { return static_cast<double>(setting) / Color::kNeutral; };

  const double luma = kBlueWeight * pixel[0] + kGreenWeight * pixel[1] + kRedWeight * pixel[2];
  const double u = (pixel[0] - luma) / (1 - kBlueWeight) * factor(color.saturation);
  const double v = (pixel[2] - luma) / (1 - kRedWeight) * factor(color.saturation);
  // 50 gives no turn and 75 a quarter turn; 0 and 100 both turn the colours half way round.
  const double angle = (factor(color.hue) - 1) * std::numbers::pi;

  // Contrast spreads luma about middle grey and brightness shifts it: with contrast 100, luma 200
  // becomes (200 - 128) * 2 + 128 = 272, which Adjust cuts to 255; brightness 75 alone adds 64.
  const double newLuma =
      (luma - kMiddleGrey) * factor(color.contrast) + kMiddleGrey * factor(color.brightness);
  const double blue = newLuma + (u * std::cos(angle) - v * std::sin(angle)) * (1 - kBlueWeight);
  const double red = newLuma + (u * std::sin(angle) + v * std::cos(angle)) * (1 - kRedWeight);
  // Green is whatever makes the weighted channels add up to newLuma again.
  return {blue, (newLuma - kBlueWeight * blue - kRedWeight * red) / kGreenWeight, red};
}

// The adjustment is affine, so its effect on black and on each channel gives a matrix for all pixels.
void Adjust(AVFrame& canvas, const Color& color) {
  // 4096 stands for 1. Settings within Color::IsValid give factors of at most 2, which keeps the
  // sums below at a few million, well within 32 bits.
  const auto fixed = [](double value) {
    return static_cast<int32_t>(std::lround(value * (1 << kFractionBits)));
  };
  const Channels black = Adjusted({}, color);
  std::array<int32_t, kChannels> offset{};
  std::array<std::array<int32_t, kChannels>, kChannels> weight{};
  for (size_t in = 0; in < kChannels; ++in) {
    Channels unit{};
    unit[in] = 1;
    const Channels effect = Adjusted(unit, color);
    for (size_t out = 0; out < kChannels; ++out) weight[out][in] = fixed(effect[out] - black[out]);
    offset[in] = fixed(black[in]);
  }

  for (ptrdiff_t row = 0; row < canvas.height; ++row) {
    uint8_t* pixel = canvas.data[0] + row * canvas.linesize[0];
    for (int column = 0; column < canvas.width; ++column, pixel += Image::kBytesPerPixel) {
      // Copied first, as the loop overwrites channels it still needs as input. The fourth byte,
      // alpha, stays as it is.
      const std::array<int32_t, kChannels> in = {pixel[0], pixel[1], pixel[2]};
      for (size_t out = 0; out < kChannels; ++out) {
        const int32_t sum =
            offset[out] + weight[out][0] * in[0] + weight[out][1] * in[1] + weight[out][2] * in[2];
        pixel[out] = static_cast<uint8_t>(std::clamp(sum >> kFractionBits, 0, UINT8_MAX));
      }
    }
  }
}

// The scaler warns about the formats that imply full range, and wants the range told apart.
AVPixelFormat PlainFormat(const AVFrame& picture) {
  // The J formats share their memory layout with the plain ones; Convert passes the range
  // separately, from color_range.
  switch (picture.format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    default: return static_cast<AVPixelFormat>(picture.format);
  }
}

}  // namespace

bool Color::IsValid() const {
  const auto [lowest, highest] = std::minmax({brightness, contrast, saturation, hue});
  return lowest >= 0 && highest <= kHighest;
}

void Renderer::ScalerFreer::operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

bool Renderer::Convert(const AVFrame& from, AVFrame& to) {
  constexpr int kUnchanged = 1 << 16;
  // The call reuses the old scaler or frees it, so ownership is given up beforehand; otherwise it
  // could be freed twice.
  scaler_.reset(sws_getCachedContext(scaler_.release(), from.width, from.height, PlainFormat(from), to.width,
                                     to.height, PlainFormat(to), SWS_BILINEAR | SWS_ACCURATE_RND, nullptr,
                                     nullptr, nullptr));
  if (!scaler_) return false;
  // Set on every call, because the cached scaler is matched by size, format and flags, not by
  // colour space or range.
  sws_setColorspaceDetails(scaler_.get(), sws_getCoefficients(from.colorspace),
                           from.color_range == AVCOL_RANGE_JPEG, sws_getCoefficients(SWS_CS_DEFAULT),
                           to.color_range == AVCOL_RANGE_JPEG, 0, kUnchanged, kUnchanged);
  return sws_scale(scaler_.get(), from.data, from.linesize, 0, from.height, to.data, to.linesize) > 0;
}

Image Renderer::Render(const AVFrame& picture, Size size, const Color& color) {
  if (size.width < 1 || size.height < 1) return {};
  if (!canvas_ || canvas_->width != size.width || canvas_->height != size.height) {
    canvas_ = NewPicture(size.width, size.height, AV_PIX_FMT_BGRA);
  }
  if (!canvas_ || !Convert(picture, *canvas_)) return {};
  // Works in place, which does not add up over calls since Convert has just refilled the canvas.
  if (color != Color{}) Adjust(*canvas_, color);
  return {canvas_->data[0], size, static_cast<size_t>(canvas_->linesize[0])};
}

bool Renderer::WriteJpeg(const AVFrame& picture, const Color& color, const char* fileName) {
  const Picture planes = NewPicture(picture.width, picture.height, AV_PIX_FMT_YUV420P);
  if (!planes || Render(picture, {picture.width, picture.height}, color).pixels == nullptr) return false;
  // Must precede Convert, which reads the range from here; JPEG uses the full one.
  planes->color_range = AVCOL_RANGE_JPEG;
  if (!Convert(*canvas_, *planes)) return false;
  const std::vector<uint8_t> jpeg = EncodeJpeg(*planes);
  if (jpeg.empty()) return false;

  std::ofstream file(fileName, std::ios::binary);
  file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  file.close();
  // Covers a failed opening, writing or final flush, since close reports through the same flag.
  return !file.fail();
}

}  // namespace pelmix
