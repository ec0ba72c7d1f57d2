#pragma once
// Picture files made in code for the tests of the decoders and the picture screens: bitmap
// files in every layout the decoder takes, and JPEG files through libjpeg's encoder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_pictures {

// Blue, green, red.
struct Bgr {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  bool operator==(const Bgr&) const = default;
};

// The colour of the picture at (x, y), y = 0 the top row.
using Painter = std::function<Bgr(int x, int y)>;

// Eight colours that every bitmap depth keeps exactly (each channel 0 or 255), laid out so
// that neighbours differ: colour (x + 3y) mod count, count at most 8.
Bgr PatternColour(int x, int y, int count);
Painter Pattern(int count);

enum class BmpCoding { kPlain, kBitFields, kRunLength };

struct BmpLayout {
  int bitsPerPixel = 24;
  bool topDown = false;
  BmpCoding coding = BmpCoding::kPlain;
  // 12 (the old core header), 40, 52, 56, 108 or 124.
  int headerSize = 40;
};

// A bitmap file of the picture. Palette depths take the painter's colours in order of first
// use (at most 2^bits of them); 16-bit pictures are 5-5-5, or 5-6-5 with bit fields.
std::vector<std::uint8_t> BmpFile(int width, int height, const BmpLayout& layout,
                                  const Painter& paint);

// A JPEG file of the picture (colour, or grey when grey is set).
std::vector<std::uint8_t> JpegFile(int width, int height, bool progressive, const Painter& paint,
                                   bool grey = false);

// Rewrites the size in the frame header of a JPEG file.
void SetJpegSize(std::vector<std::uint8_t>& file, int width, int height);

// A PNG file of the picture.
std::vector<std::uint8_t> PngFile(int width, int height, const Painter& paint);

// Left half one colour, right half another: easy to check after lossy coding.
Painter Halves(Bgr left, Bgr right, int width);

}  // namespace test_pictures
