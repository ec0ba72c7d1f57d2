#pragma once
// Small bitmaps for the graphics tests, and reading their physical pixels back.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/pixel_format.h"

// A heap bitmap of the physical size, every pixel the colour.
inline std::unique_ptr<Bitmap> MakeBitmap(int width, int height, int bytesPerPixel,
                                          int rotation = ROT_NONE, Colour fill = 0) {
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->Create(width, height, bytesPerPixel, rotation, false);
  bitmap->FillSolid(0, 0, bitmap->GetLogicalWidth() - 1, bitmap->GetLogicalHeight() - 1,
                    RedOf(fill), GreenOf(fill), BlueOf(fill));
  return bitmap;
}

// The colour at a physical point, whatever the format (RGB565 expanded).
inline Colour PhysicalColour(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.GetRows()[y] + x * bitmap.GetBytesPerPixel();
  const Rgb c = bitmap.GetFormat() == PIXEL_BGR24 ? Pixel24::Read(p) : Pixel565::Read(p);
  return MakeColour(c.red, c.green, c.blue);
}

inline std::vector<std::uint8_t> PixelBytes(const Bitmap& bitmap) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    bytes.insert(bytes.end(), bitmap.GetRows()[y],
                 bitmap.GetRows()[y] + bitmap.GetWidth() * bitmap.GetBytesPerPixel());
  return bytes;
}

// Physical points whose colour is not the background, as a bounding box and a count.
struct Marked {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool operator==(const Marked&) const = default;
};

inline Marked MarkedPixels(const Bitmap& bitmap, Colour background) {
  Marked marked;
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      if (PhysicalColour(bitmap, x, y) == background) continue;
      ++marked.count;
      marked.left = std::min(marked.left, x);
      marked.top = std::min(marked.top, y);
      marked.right = std::max(marked.right, x);
      marked.bottom = std::max(marked.bottom, y);
    }
  return marked;
}

// A colour that survives RGB565 unchanged, different for every point of a small picture.
inline Colour PatternColour(int x, int y) {
  return MakeColour(x * 8 & 0xF8, y * 4 & 0xFC, (x + y) * 8 & 0xF8);
}

inline std::unique_ptr<Bitmap> PatternBitmap(int width, int height, int bytesPerPixel) {
  auto bitmap = MakeBitmap(width, height, bytesPerPixel);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap->SetPixel(x, y, PatternColour(x, y));
  return bitmap;
}
