// Through XCB, because Xlib answers an error, such as drawing on a destroyed window, by ending the process.

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "pelmix/surface.h"

namespace pelmix {
namespace {

struct Releaser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
  void operator()(void* reply) const { std::free(reply); }
};

template <typename T>
using Owned = std::unique_ptr<T, Releaser>;

Owned<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* connection, xcb_window_t window) {
  return Owned<xcb_get_geometry_reply_t>(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
}

class X11Surface final : public Surface {
 public:
  X11Surface(Owned<xcb_connection_t> connection, xcb_window_t window, uint8_t depth)
      : connection_(std::move(connection)),
        window_(window),
        depth_(depth),
        context_(xcb_generate_id(connection_.get())) {
    xcb_create_gc(connection_.get(), context_, window_, 0, nullptr);
  }

  Size CurrentSize() override {
    const auto geometry = Geometry(connection_.get(), window_);
    // Errors arrive as events, and would pile up.
    while (Owned<xcb_generic_event_t>(xcb_poll_for_event(connection_.get()))) continue;
    return geometry ? Size{geometry->width, geometry->height} : Size{};
  }

  void Show(const Image& image, const AfterDrawing& afterDrawing) override {
    if (image.pixels != nullptr) {
      Put(image);
      // The answer comes once the server has drawn, so what the caller draws lands on top.
      Geometry(connection_.get(), window_);
    }
    afterDrawing(nullptr);
  }

 private:
  void Put(const Image& image) {
    constexpr size_t kLongestPlainRequest = size_t{4} * UINT16_MAX - sizeof(xcb_put_image_request_t);
    const size_t rowLength = static_cast<size_t>(image.size.width) * Image::kBytesPerPixel;
    const auto height = static_cast<size_t>(image.size.height);
    const size_t rowsAtOnce = std::max<size_t>(kLongestPlainRequest / rowLength, 1);
    for (size_t top = 0; top < height; top += rowsAtOnce) {
      const size_t rows = std::min(rowsAtOnce, height - top);
      band_.resize(rows * rowLength);
      for (size_t row = 0; row < rows; ++row) {
        std::copy_n(image.pixels + (top + row) * image.stride, rowLength, &band_[row * rowLength]);
      }
      xcb_put_image(connection_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window_, context_,
                    static_cast<uint16_t>(image.size.width), static_cast<uint16_t>(rows), 0,
                    static_cast<int16_t>(top), 0, depth_, static_cast<uint32_t>(band_.size()), band_.data());
    }
  }

  const Owned<xcb_connection_t> connection_;
  const xcb_window_t window_;
  const uint8_t depth_;
  const xcb_gcontext_t context_;
  std::vector<uint8_t> band_;
};

}  // namespace

std::unique_ptr<Surface> OpenWindow(uintptr_t window) {
  constexpr uint8_t kColorDepth = 24;
  constexpr uint8_t kColorAndAlphaDepth = 32;
  Owned<xcb_connection_t> connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get()) != 0) return std::make_unique<Surface>();

  const auto id = static_cast<xcb_window_t>(window);
  const auto geometry = Geometry(connection.get(), id);
  if (id != window || !geometry ||
      (geometry->depth != kColorDepth && geometry->depth != kColorAndAlphaDepth)) {
    return nullptr;
  }
  return std::make_unique<X11Surface>(std::move(connection), id, geometry->depth);
}

}  // namespace pelmix
