#pragma once
// PNG files through libpng's simplified reader; transparency is laid over black.
#include <cstdint>
#include <span>

#include "graphics/picture_pixels.h"

bool ReadPngSize(std::span<const std::uint8_t> file, int& width, int& height);

// False, with out emptied, for a damaged or unsupported file.
bool DecodePng(std::span<const std::uint8_t> file, PicturePixels& out);
