// Turns decoded pictures into what the user sees: scaled, in RGB and with the colour settings applied. Each
// object is for one thread at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "pelmix/codec.h"
#include "pelmix/surface.h"

struct SwsContext;

namespace pelmix {

struct Color {
  static constexpr int32_t kNeutral = 50;
  static constexpr int32_t kHighest = 100;

  int32_t brightness = kNeutral;
  int32_t contrast = kNeutral;
  int32_t saturation = kNeutral;
  int32_t hue = kNeutral;

  bool IsValid() const;
  bool operator==(const Color&) const = default;
};

class Renderer {
 public:
  // Valid until the next call; without pixels on failure, or when the size is empty.
  Image Render(const AVFrame& picture, Size size, const Color& color);

  // At the picture's own size.
  bool WriteJpeg(const AVFrame& picture, const Color& color, const char* fileName);

 private:
  struct ScalerFreer {
    void operator()(SwsContext* scaler) const;
  };

  bool Convert(const AVFrame& from, AVFrame& to);

  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  Picture canvas_;
};

}  // namespace pelmix
