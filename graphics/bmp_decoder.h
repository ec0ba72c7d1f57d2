#pragma once
// Bitmap files as the handheld's own reader takes them: 1-, 4- and 8-bit palettes (also
// run-length coded 8- and 4-bit), 16- and 32-bit pixels with the default layout or bit
// fields, 24-bit pixels; bottom-up and top-down rows. Every header field is checked against
// the file before anything is allocated or read.
#include <cstdint>
#include <span>

#include "graphics/picture_pixels.h"

// The size a well-formed file declares; false for anything DecodeBmp would refuse from the
// headers alone.
bool ReadBmpSize(std::span<const std::uint8_t> file, int& width, int& height);

// False, with out emptied, for a damaged or unsupported file.
bool DecodeBmp(std::span<const std::uint8_t> file, PicturePixels& out);
