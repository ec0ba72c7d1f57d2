#pragma once
// A Cairo image (32-bit, premultiplied) that a painter draws one skin picture into.
#include <cairo.h>

#include <cstdint>

namespace skins {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Raw() const { return surface_; }

  // Premultiplied 0xAARRGGBB of one pixel; flushes pending drawing first.
  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t argb);

 private:
  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace skins
