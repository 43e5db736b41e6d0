// None of these calls sends the window a message, so its thread may wait for the one that draws.

#include <windows.h>

#include "pelmix/surface.h"

namespace pelmix {
namespace {

class GdiSurface final : public Surface {
 public:
  explicit GdiSurface(HWND window) : window_(window) {}

  Size CurrentSize() override {
    RECT client{};
    return GetClientRect(window_, &client) ? Size{client.right, client.bottom} : Size{};
  }

  void Show(const Image& image, const AfterDrawing& afterDrawing) override {
    const HDC context = GetDC(window_);
    if (context == nullptr) return;
    if (image.pixels != nullptr) {
      const auto [width, height] = image.size;
      const BITMAPINFO layout{
          .bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                        .biWidth = static_cast<LONG>(image.stride / Image::kBytesPerPixel),
                        .biHeight = -height,  // top row first
                        .biPlanes = 1,
                        .biBitCount = 8 * Image::kBytesPerPixel,
                        .biCompression = BI_RGB}};
      StretchDIBits(context, 0, 0, width, height, 0, 0, width, height, image.pixels, &layout, DIB_RGB_COLORS,
                    SRCCOPY);
    }
    afterDrawing(context);
    ReleaseDC(window_, context);
  }

 private:
  const HWND window_;
};

}  // namespace

std::unique_ptr<Surface> OpenWindow(uintptr_t window) {
  const auto handle = reinterpret_cast<HWND>(window);
  return IsWindow(handle) ? std::make_unique<GdiSurface>(handle) : nullptr;
}

}  // namespace pelmix
