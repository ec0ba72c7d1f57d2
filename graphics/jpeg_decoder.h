#pragma once
// JPEG files through libjpeg-turbo: baseline and progressive, greyscale, colour and CMYK.
// A file with damaged or missing data is refused rather than shown half grey.
#include <cstdint>
#include <span>

#include "graphics/picture_pixels.h"

// The size the frame header declares; false when the headers cannot be read or the size is
// refused.
bool ReadJpegSize(std::span<const std::uint8_t> file, int& width, int& height);

// False, with out emptied, for a damaged or unsupported file.
bool DecodeJpeg(std::span<const std::uint8_t> file, PicturePixels& out);
