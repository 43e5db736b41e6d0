// The caller's window as something to draw on. For one thread at a time, which need not own the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace pelmix {

struct Size {
  int width = 0;
  int height = 0;
};

// Lent pixels of blue, green, red and alpha, top row first.
struct Image {
  static constexpr size_t kBytesPerPixel = 4;

  const uint8_t* pixels = nullptr;
  Size size;
  size_t stride = 0;
};

// As it stands, the surface of a port that shows nothing.
class Surface {
 public:
  using AfterDrawing = std::function<void(void* deviceContext)>;

  virtual ~Surface() = default;

  // Empty when there is nothing to draw on, as when the window has been destroyed.
  virtual Size CurrentSize() { return {}; }

  // Draws the image, if it has pixels, and then lets the caller draw over it.
  virtual void Show(const Image& /*image*/, const AfterDrawing& afterDrawing) { afterDrawing(nullptr); }
};

// Null when there is a display but no such window on it, or none that can be drawn on.
std::unique_ptr<Surface> OpenWindow(uintptr_t window);

}  // namespace pelmix
