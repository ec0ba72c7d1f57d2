/*
 * Writes a 24-bit bitmap to a PNG file through libpng, one row at a time. It returns false for
 * another pixel format, missing pixels, a file that cannot be opened or an error from libpng. The
 * file is closed on every return path by its unique_ptr.
 */
#include "tests/graphics/png_snapshot.h"

#include <png.h>

#include <cstdio>
#include <memory>

bool SavePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.GetBytesPerPixel() != PIXEL_BGR24 || bitmap.GetPixels() == nullptr) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // On a later error libpng jumps back here with a non-zero value, so this branch also cleans up
  // after failed writes. The info test comes first because png may be null, and png_jmpbuf needs a
  // real struct.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, bitmap.GetWidth(), bitmap.GetHeight(), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The rows hold blue first while PNG stores red first, so libpng swaps them as it writes.
  png_set_bgr(png);
  png_write_info(png, info);
  for (int y = 0; y < bitmap.GetHeight(); ++y) png_write_row(png, bitmap.GetRows()[y]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
