/*
 * Parses BMP files held in memory and decodes them to three-byte pixels, blue first. Both entry
 * points go through ReadLayout, which validates the headers, the masks or palette and the data
 * range, and fills a BmpLayout. That layout views the file's bytes without copying them, so they
 * must stay alive while decoding. ReadGeometry has to run first, since the depth and compression
 * it stores decide what follows the header. DecodeBmp then hands the layout to the run-length or
 * the plain decoder, and both address output rows counted from the bottom.
 */
#include "graphics/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

enum Compression : std::uint32_t {
  kPlain = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

// Builds numbers byte by byte, so neither the alignment of the data nor the byte order of the
// machine matters.
class LittleEndian {
 public:
  explicit LittleEndian(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Has(std::size_t offset, std::size_t count) const {
    // Subtracting after the first test avoids offset + count, which could wrap around and pass.
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  // Callers check Has first.
  std::uint16_t U16(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
  }
  std::uint32_t U32(std::size_t offset) const {
    return static_cast<std::uint32_t>(U16(offset)) | static_cast<std::uint32_t>(U16(offset + 2))
                                                         << 16;
  }
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  std::span<const std::uint8_t> bytes_;
};

// One colour channel of a 16- or 32-bit pixel.
struct BitField {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // Brings a channel to eight bits. Wider fields keep their top eight bits; narrower ones are
  // scaled so that their maximum becomes 255: in five bits, 31 gives 255 and 16 gives 16 * 255 /
  // 31 = 131. An empty mask must leave early, as its divisor would be zero.
  std::uint8_t Extract(std::uint32_t pixel) const {
    if (mask == 0) return 0;
    const std::uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    return static_cast<std::uint8_t>(value * 255 / ((1u << bits) - 1));
  }
};

// A mask must be one run of set bits inside the pixel; an empty mask leaves its channel 0.
bool MakeBitField(std::uint32_t mask, int bitsPerPixel, BitField& field) {
  field = {};
  if (mask == 0) return true;
  if (bitsPerPixel == 16 && mask > 0xFFFF) return false;
  const int shift = std::countr_zero(mask);
  const std::uint32_t run = mask >> shift;
  // Adding one to an unbroken run of ones clears them all: 0x1F & 0x20 is 0, but 0x5 & 0x6 is 4
  // and is refused. A full 32-bit run wraps to 0 and passes.
  if ((run & (run + 1)) != 0) return false;
  field = {mask, shift, std::popcount(run)};
  return true;
}

using Bgr = std::array<std::uint8_t, 3>;

// The default compression matters: the core header has no such field, so ReadGeometry leaves
// kPlain in place for it.
struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kPlain;
  std::array<BitField, 3> fields;  // red, green, blue
  std::vector<Bgr> palette;
  std::span<const std::uint8_t> data;
};

bool IsKnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == 108 || size == 124;
}

bool IsBitFields(std::uint32_t compression) {
  return compression == kBitFields || compression == kAlphaBitFields;
}

// Run-length data is refused for top-down pictures because its decoder places rows from the bottom
// up.
bool IsValidEncoding(int bitsPerPixel, std::uint32_t compression, bool topDown) {
  switch (compression) {
    case kPlain:
      return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
             bitsPerPixel == 24 || bitsPerPixel == 32;
    case kRle8:
      return bitsPerPixel == 8 && !topDown;
    case kRle4:
      return bitsPerPixel == 4 && !topDown;
    case kBitFields:
    case kAlphaBitFields:
      return bitsPerPixel == 16 || bitsPerPixel == 32;
    default:
      return false;
  }
}

// The declared geometry: size, row order, depth and coding.
bool ReadGeometry(const LittleEndian& in, std::uint32_t headerSize, BmpLayout& layout) {
  // 64 bits let the most negative 32-bit height be negated below without overflow.
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  if (headerSize == kCoreHeaderSize) {
    width = in.U16(18);
    height = in.U16(20);
    planes = in.U16(22);
    layout.bitsPerPixel = in.U16(24);
  } else {
    width = in.I32(18);
    height = in.I32(22);
    planes = in.U16(26);
    layout.bitsPerPixel = in.U16(28);
    layout.compression = in.U32(30);
  }
  if (planes != 1) return false;
  // A negative height marks rows stored top first. Core header sizes are read as unsigned, so
  // those pictures are bottom-up.
  layout.topDown = height < 0;
  if (layout.topDown) height = -height;
  if (!IsDecodablePictureSize(width, height)) return false;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  return IsValidEncoding(layout.bitsPerPixel, layout.compression, layout.topDown);
}

// The masks of 16- and 32-bit pixels; returns where the headers end, 0 when refused.
std::size_t ReadBitFields(const LittleEndian& in, std::uint32_t headerSize, BmpLayout& layout) {
  std::size_t end = kFileHeaderSize + headerSize;
  std::array<std::uint32_t, 3> masks{};
  if (IsBitFields(layout.compression)) {
    // A plain info header is followed by the masks; the later headers hold them.
    if (headerSize == kInfoHeaderSize) {
      // The fourth mask is stepped over so that the end is right, but its value is not used.
      const std::size_t count = layout.compression == kAlphaBitFields ? 4 : 3;
      if (!in.Has(end, count * 4)) return 0;
      end += count * 4;
    }
    // Byte 54 serves both layouts: masks after a 40-byte header start there, and larger headers
    // hold them at the same place. Even a 52-byte header reaches byte 66, where the third mask
    // ends.
    const std::size_t first = kFileHeaderSize + kInfoHeaderSize;
    masks = {in.U32(first), in.U32(first + 4), in.U32(first + 8)};
  } else if (layout.bitsPerPixel == 16) {
    masks = {0x7C00, 0x03E0, 0x001F};
  } else {
    // Pictures of 24 bits get these masks too, though DecodeRow copies their bytes directly.
    masks = {0xFF0000, 0x00FF00, 0x0000FF};
  }
  // No bit may belong to two channels.
  if ((masks[0] & masks[1]) != 0 || (masks[0] & masks[2]) != 0 || (masks[1] & masks[2]) != 0)
    return 0;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    if (!MakeBitField(masks[i], layout.bitsPerPixel, layout.fields[i])) return 0;
  }
  return end;
}

// The colour table of 1-, 4- and 8-bit pictures; returns where it ends, 0 when refused.
std::size_t ReadPalette(std::span<const std::uint8_t> file, const LittleEndian& in,
                        std::uint32_t headerSize, std::size_t start, BmpLayout& layout) {
  // A stored count of zero means the full table, 16 entries at 4 bits. Larger counts are refused
  // before the palette is sized from them.
  const std::uint32_t most = 1u << layout.bitsPerPixel;
  const std::uint32_t used = headerSize == kCoreHeaderSize ? 0 : in.U32(46);
  const std::uint32_t count = used == 0 ? most : used;
  if (count > most) return 0;
  const std::size_t entryBytes = headerSize == kCoreHeaderSize ? 3 : 4;
  if (!in.Has(start, count * entryBytes)) return 0;
  layout.palette.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = file.data() + start + i * entryBytes;
    layout.palette[i] = {entry[0], entry[1], entry[2]};
  }
  return start + count * entryBytes;
}

// Rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31)
// / 32 * 4 gives 16 bytes for 15 used.
std::int64_t RowStride(const BmpLayout& layout) {
  return (static_cast<std::int64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
}

bool ReadLayout(std::span<const std::uint8_t> file, BmpLayout& layout) {
  const LittleEndian in(file);
  // The extra four bytes are the header size field, which has to be readable before the header's
  // own length can be checked.
  if (!in.Has(0, kFileHeaderSize + 4) || file[0] != 'B' || file[1] != 'M') return false;
  const std::uint32_t dataOffset = in.U32(10);
  const std::uint32_t headerSize = in.U32(kFileHeaderSize);
  if (!IsKnownHeaderSize(headerSize) || !in.Has(kFileHeaderSize, headerSize)) return false;
  if (!ReadGeometry(in, headerSize, layout)) return false;

  std::size_t headersEnd = kFileHeaderSize + headerSize;
  if (layout.bitsPerPixel >= 16) {
    headersEnd = ReadBitFields(in, headerSize, layout);
  } else if (layout.bitsPerPixel <= 8) {
    headersEnd = ReadPalette(file, in, headerSize, headersEnd, layout);
  }
  // Zero is the refusal value of both readers; a real end is at least 26. Pixel data may start
  // after a gap but may not overlap the headers.
  if (headersEnd == 0 || dataOffset < headersEnd || dataOffset > file.size()) return false;

  layout.data = file.subspan(dataOffset);
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // The declared size can only shorten the data; zero or a larger value leaves everything up to
    // the end of the file. Whether the codes suffice is found out while decoding.
    const std::uint32_t coded = in.U32(34);
    if (coded != 0 && coded < layout.data.size()) layout.data = layout.data.first(coded);
    return true;
  }
  // Pixel data shorter than the header implies is a damaged file.
  return static_cast<std::int64_t>(layout.data.size()) >= RowStride(layout) * layout.height;
}

void PutPixel(const PicturePixels& out, int x, int fromBottom, const Bgr& colour) {
  std::uint8_t* p = out.Row(fromBottom) + static_cast<std::size_t>(x) * 3;
  p[0] = colour[0];
  p[1] = colour[1];
  p[2] = colour[2];
}

// An index beyond a short palette gives black instead of reading past the table.
Bgr PaletteColour(const BmpLayout& layout, std::uint32_t index) {
  return index < layout.palette.size() ? layout.palette[index] : Bgr{0, 0, 0};
}

// The fields are stored red first and the pixel blue first, hence the reversed order.
Bgr FieldColour(const BmpLayout& layout, std::uint32_t pixel) {
  return {layout.fields[2].Extract(pixel), layout.fields[1].Extract(pixel),
          layout.fields[0].Extract(pixel)};
}

void DecodeRow(const BmpLayout& layout, const std::uint8_t* row, const PicturePixels& out,
               int fromBottom) {
  const int bits = layout.bitsPerPixel;
  for (int x = 0; x < layout.width; ++x) {
    Bgr colour{};
    if (bits <= 8) {
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0;
      // at 1 bit, x = 10 reads byte 1 shifted by 5.
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      colour = PaletteColour(layout, (row[bit / 8] >> shift) & ((1u << bits) - 1));
    } else if (bits == 16) {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 2;
      colour = FieldColour(layout, static_cast<std::uint32_t>(p[0] | p[1] << 8));
    } else if (bits == 24) {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
      colour = {p[0], p[1], p[2]};
    } else {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
      colour = FieldColour(layout, static_cast<std::uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 |
                                       static_cast<std::uint32_t>(p[3]) << 24);
    }
    PutPixel(out, x, fromBottom, colour);
  }
}

void DecodePlain(const BmpLayout& layout, const PicturePixels& out) {
  const auto stride = static_cast<std::size_t>(RowStride(layout));
  for (int y = 0; y < layout.height; ++y) {
    // In a top-down picture of height 10, the first stored row is row 9 from the bottom.
    const int fromBottom = layout.topDown ? layout.height - 1 - y : y;
    // ReadLayout has checked that the data holds stride * height bytes, so each row pointer has a
    // full row behind it.
    DecodeRow(layout, layout.data.data() + stride * y, out, fromBottom);
  }
}

// Run-length coded rows, bottom row first. Pixels the code skips stay black; runs past the
// right edge are cut. The code must end (or fill every row) before the data does.
class RunLengthDecoder {
 public:
  RunLengthDecoder(const BmpLayout& layout, const PicturePixels& out)
      : layout_(layout), out_(out), nibbles_(layout.compression == kRle4) {}

  bool Decode() {
    const std::span<const std::uint8_t> data = layout_.data;
    std::size_t pos = 0;
    while (y_ < layout_.height) {
      // pos does not pass data.size(), as each advance is checked first, so this unsigned
      // subtraction cannot wrap.
      if (data.size() - pos < 2) return false;
      const std::uint8_t count = data[pos];
      const std::uint8_t code = data[pos + 1];
      pos += 2;
      if (count > 0) {
        // A run repeats one index, or at 4 bits two in turn: count 5 with code 0x3A puts 3, 10, 3,
        // 10, 3.
        for (int i = 0; i < count; ++i) Put(nibbles_ ? (i % 2 == 0 ? code >> 4 : code & 15) : code);
      } else if (code == 0) {
        x_ = 0;
        ++y_;
      } else if (code == 1) {
        return true;
      } else if (code == 2) {
        // A jump right and up. x_ is held at the width, while y_ may pass the height, which ends
        // the loop as a finished picture.
        if (data.size() - pos < 2) return false;
        x_ = std::min(x_ + data[pos], layout_.width);
        y_ += data[pos + 1];
        pos += 2;
      } else {
        // Literal pixels are padded to an even byte count. At 4 bits, code 5 takes 3 bytes and
        // skips 4. The length is checked with the padding, so the loop can read without further
        // tests.
        const std::size_t bytes = nibbles_ ? (code + 1u) / 2 : code;
        const std::size_t padded = bytes + bytes % 2;
        if (data.size() - pos < padded) return false;
        for (int i = 0; i < code; ++i) {
          const std::uint8_t byte = data[pos + (nibbles_ ? i / 2 : i)];
          Put(nibbles_ ? (i % 2 == 0 ? byte >> 4 : byte & 15) : byte);
        }
        pos += padded;
      }
    }
    return true;
  }

 private:
  void Put(std::uint32_t index) {
    if (x_ < layout_.width && y_ < layout_.height)
      PutPixel(out_, x_, y_, PaletteColour(layout_, index));
    // x_ stops at the width, so the rest of an overlong run is consumed without drawing or
    // spilling into the next row.
    if (x_ < layout_.width) ++x_;
  }

  const BmpLayout& layout_;
  const PicturePixels& out_;
  const bool nibbles_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace

// Applies the same layout checks as a full decode, including the length of plain pixel data, but
// does not run the run-length codes. On failure width and height are left untouched.
bool ReadBmpSize(std::span<const std::uint8_t> file, int& width, int& height) {
  BmpLayout layout;
  if (!ReadLayout(file, layout)) return false;
  width = layout.width;
  height = layout.height;
  return true;
}

bool DecodeBmp(std::span<const std::uint8_t> file, PicturePixels& out) {
  BmpLayout layout;
  // The order matters: memory is requested only for a layout that has passed its checks, with the
  // size found there.
  if (!ReadLayout(file, layout) || !out.Allocate(layout.width, layout.height)) {
    out = {};
    return false;
  }
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // Rows may already have been written when the codes prove bad, so the partial picture is
    // dropped.
    if (!RunLengthDecoder(layout, out).Decode()) {
      out = {};
      return false;
    }
    return true;
  }
  DecodePlain(layout, out);
  return true;
}
