// Decodes arbitrary bytes as a JPEG file.
#include <cstddef>
#include <cstdint>

#include "fuzz/picture_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzPictureDecoding(data, size, PICTURE_JPEG);
}
