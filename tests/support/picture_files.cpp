/*
 * Encodes pictures that exist only as a painter function into BMP, JPEG and PNG bytes in memory.
 * BmpFile writes the headers by hand, then masks, palette and rows, and fills in offsets and sizes
 * once the parts they depend on are known; PlainRow and RunLengthRows produce the stored pixels,
 * looking up palette indexes where the depth needs them. JpegFile and PngFile hand RGB or grey
 * samples to libjpeg and libpng. BmpFile may ask a painter for the same point several times, so it
 * must give the same colour each time.
 */
#include "tests/support/picture_files.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace test_pictures {
namespace {

// Low byte first, as bitmap files store numbers. Overwrites in place, so the two bytes must
// already exist in the vector.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

void Append(std::vector<std::uint8_t>& out, std::size_t count) { out.resize(out.size() + count); }

// The palette of a picture: its colours in order of first use.
std::vector<Bgr> PaletteOf(int width, int height, const Painter& paint) {
  std::vector<Bgr> palette;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Bgr c = paint(x, y);
      if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    }
  }
  return palette;
}

// A colour not in the palette would give palette.size(); that does not arise while the painter
// repeats its colours, as the palette is built from the same points.
int IndexOf(const std::vector<Bgr>& palette, Bgr colour) {
  return static_cast<int>(std::find(palette.begin(), palette.end(), colour) - palette.begin());
}

// White gives 0xFFFF with six green bits and 0x7FFF with five, where the top bit stays clear.
std::uint32_t Pixel16(Bgr c, bool sixBitGreen) {
  if (sixBitGreen) return (c.red >> 3) << 11 | (c.green >> 2) << 5 | c.blue >> 3;
  return (c.red >> 3) << 10 | (c.green >> 3) << 5 | c.blue >> 3;
}

// One stored row of an uncoded picture, padded to four bytes.
std::vector<std::uint8_t> PlainRow(int width, int y, const BmpLayout& layout,
                                   const std::vector<Bgr>& palette, const Painter& paint) {
  const int bits = layout.bitsPerPixel;
  // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which gives 16 bytes, the
  // last one a zero pad.
  std::vector<std::uint8_t> row((static_cast<std::size_t>(width) * bits + 31) / 32 * 4);
  for (int x = 0; x < width; ++x) {
    const Bgr c = paint(x, y);
    const std::size_t bit = static_cast<std::size_t>(x) * bits;
    if (bits <= 8) {
      // The leftmost pixel takes the highest bits: at 4 bits, x = 0 is shifted by 4 and x = 1 by 0
      // in the same byte.
      row[bit / 8] |= static_cast<std::uint8_t>(IndexOf(palette, c) << (8 - bits - bit % 8));
    } else if (bits == 16) {
      Put16(row, bit / 8, Pixel16(c, layout.coding == BmpCoding::kBitFields));
    } else {
      row[bit / 8] = c.blue;
      row[bit / 8 + 1] = c.green;
      row[bit / 8 + 2] = c.red;
    }
  }
  return row;
}

// Runs of one index, each row ended, the picture ended; four-bit runs repeat one nibble.
std::vector<std::uint8_t> RunLengthRows(int width, int height, const BmpLayout& layout,
                                        const std::vector<Bgr>& palette, const Painter& paint) {
  std::vector<std::uint8_t> out;
  for (int row = 0; row < height; ++row) {
    const int y = layout.topDown ? row : height - 1 - row;
    int x = 0;
    while (x < width) {
      const int index = IndexOf(palette, paint(x, y));
      // The count is one byte, so a run stops at 255: 300 equal pixels become 255 and 45.
      int run = 1;
      while (x + run < width && run < 255 && IndexOf(palette, paint(x + run, y)) == index) ++run;
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(
          static_cast<std::uint8_t>(layout.bitsPerPixel == 4 ? index << 4 | index : index));
      x += run;
    }
    // A zero count is an escape: 0, 0 ends a row and 0, 1 ends the picture.
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

}  // namespace

Bgr PatternColour(int x, int y, int count) {
  // The bits of i switch blue, green and red: with count 8, (2, 1) gives 5, so blue and red are
  // 255 and green is 0.
  const int i = (x + 3 * y) % count;
  return {static_cast<std::uint8_t>(i & 1 ? 255 : 0), static_cast<std::uint8_t>(i & 2 ? 255 : 0),
          static_cast<std::uint8_t>(i & 4 ? 255 : 0)};
}

Painter Pattern(int count) {
  return [count](int x, int y) { return PatternColour(x, y, count); };
}

Painter Halves(Bgr left, Bgr right, int width) {
  return [=](int x, int) { return x < width / 2 ? left : right; };
}

std::vector<std::uint8_t> BmpFile(int width, int height, const BmpLayout& layout,
                                  const Painter& paint) {
  const bool core = layout.headerSize == 12;
  const bool fields = layout.coding == BmpCoding::kBitFields;
  const bool runs = layout.coding == BmpCoding::kRunLength;
  std::vector<std::uint8_t> out(14 + layout.headerSize);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 14, static_cast<std::uint32_t>(layout.headerSize));
  if (core) {
    Put16(out, 18, static_cast<std::uint32_t>(width));
    Put16(out, 20, static_cast<std::uint32_t>(height));
    Put16(out, 22, 1);
    Put16(out, 24, static_cast<std::uint32_t>(layout.bitsPerPixel));
  } else {
    Put32(out, 18, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top down.
    Put32(out, 22, static_cast<std::uint32_t>(layout.topDown ? -height : height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<std::uint32_t>(layout.bitsPerPixel));
    // The format's codes: 1 is run length at 8 bits, 2 is run length at 4 bits, 3 is bit fields.
    const std::uint32_t compression = fields ? 3 : runs ? (layout.bitsPerPixel == 8 ? 1 : 2) : 0;
    Put32(out, 30, compression);
  }
  if (fields) {
    const bool wide = layout.bitsPerPixel == 32;
    const std::uint32_t masks[] = {wide ? 0xFF0000u : 0xF800u, wide ? 0x00FF00u : 0x07E0u,
                                   wide ? 0x0000FFu : 0x001Fu};
    std::size_t at = 54;
    // The masks sit at 54, right after a 40-byte header, which needs 12 more bytes for them;
    // longer headers already include that space.
    if (layout.headerSize == 40) Append(out, 12);
    for (std::uint32_t mask : masks) {
      Put32(out, at, mask);
      at += 4;
    }
  }
  std::vector<Bgr> palette;
  if (layout.bitsPerPixel <= 8) {
    palette = PaletteOf(width, height, paint);
    if (palette.size() > (1u << layout.bitsPerPixel)) throw std::invalid_argument("palette");
    if (!core) Put32(out, 46, static_cast<std::uint32_t>(palette.size()));
    // The old core header has no count: its table always holds 2^bits entries.
    const std::size_t entries = core ? 1u << layout.bitsPerPixel : palette.size();
    const std::size_t entryBytes = core ? 3 : 4;
    const std::size_t at = out.size();
    Append(out, entries * entryBytes);
    for (std::size_t i = 0; i < palette.size(); ++i) {
      out[at + i * entryBytes] = palette[i].blue;
      out[at + i * entryBytes + 1] = palette[i].green;
      out[at + i * entryBytes + 2] = palette[i].red;
    }
  }
  // Pixels begin where the vector ends now, so this goes after masks and palette and before any
  // row: 54 for plain 24-bit with a 40-byte header, 62 with two palette colours.
  Put32(out, 10, static_cast<std::uint32_t>(out.size()));
  if (runs) {
    const std::vector<std::uint8_t> coded = RunLengthRows(width, height, layout, palette, paint);
    Put32(out, 34, static_cast<std::uint32_t>(coded.size()));
    out.insert(out.end(), coded.begin(), coded.end());
  } else {
    for (int row = 0; row < height; ++row) {
      const int y = layout.topDown ? row : height - 1 - row;
      const std::vector<std::uint8_t> bytes = PlainRow(width, y, layout, palette, paint);
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
  }
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  return out;
}

std::vector<std::uint8_t> JpegFile(int width, int height, bool progressive, const Painter& paint,
                                   bool grey) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so it is set first; quality and progression then adjust
  // them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * info.input_components);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      const Bgr c = paint(x, y);
      if (grey) {
        // Grey takes the green channel alone, not a weighted mix.
        row[x] = c.green;
      } else {
        row[x * 3] = c.red;
        row[x * 3 + 1] = c.green;
        row[x * 3 + 2] = c.blue;
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // libjpeg allocated the buffer; its address and size are final only after jpeg_finish_compress,
  // and it is freed here by hand.
  std::vector<std::uint8_t> file(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return file;
}

void SetJpegSize(std::vector<std::uint8_t>& file, int width, int height) {
  // Looks for FF C0 (baseline) or FF C2 (progressive). Length and precision take three bytes after
  // the marker, then height and width follow, high byte first: 640 becomes 02 80. The coded data
  // stay as they were.
  for (std::size_t i = 2; i + 9 < file.size(); ++i) {
    if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
      file[i + 5] = static_cast<std::uint8_t>(height >> 8);
      file[i + 6] = static_cast<std::uint8_t>(height);
      file[i + 7] = static_cast<std::uint8_t>(width >> 8);
      file[i + 8] = static_cast<std::uint8_t>(width);
      return;
    }
  }
  throw std::invalid_argument("no frame header");
}

std::vector<std::uint8_t> PngFile(int width, int height, const Painter& paint) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Bgr c = paint(x, y);
      std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      p[0] = c.red;
      p[1] = c.green;
      p[2] = c.blue;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer this call only reports the size; the second one writes the file.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<std::uint8_t> file(size);
  png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
  file.resize(size);
  return file;
}

}  // namespace test_pictures
