/*
 * Owns a Cairo image together with the context that draws on it, and gives direct access to its
 * pixels. Moves swap the pair, so one object at a time is responsible for freeing it. Direct
 * access has to flush Cairo's drawing first and, after a write, tell Cairo that the memory
 * changed.
 */
#include "tools/resgen/skins/surface.h"

#include <utility>

namespace skins {

Surface::Surface(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Surface::~Surface() {
  // Both pointers are null in a default-made or moved-from surface.
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

Surface::Surface(Surface&& other) noexcept { *this = std::move(other); }

// The old image passes to other and is freed when other is destroyed.
Surface& Surface::operator=(Surface&& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(surface_, other.surface_);
  std::swap(cr_, other.cr_);
  return *this;
}

std::uint32_t Surface::Pixel(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // There is no range check here, so x and y must lie inside the image.
  return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

void Surface::SetPixel(int x, int y, std::uint32_t argb) {
  // Pixels outside are dropped, which lets pictures overlap the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) = argb;
  cairo_surface_mark_dirty(surface_);
}

}  // namespace skins
