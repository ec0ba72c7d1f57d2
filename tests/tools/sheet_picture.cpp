/*
 * Stores pixels in a packed RGB buffer and encodes that buffer with libpng as an 8-bit PNG, row by
 * row from the top.
 */
#include "tests/tools/sheet_picture.h"

#include <png.h>

#include <cstdio>

void SheetPicture::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Three bytes a pixel without row padding: at width 10, pixel (2, 1) starts at byte 36.
  std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
  p[0] = r;
  p[1] = g;
  p[2] = b;
}

bool SavePng(const SheetPicture& picture, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a failure by jumping back here, so both its structures and the file are
  // released in this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, &picture.rgb[static_cast<std::size_t>(y * picture.width * 3)]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a failed write may show only here.
  return std::fclose(file) == 0;
}
