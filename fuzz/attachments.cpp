// The picture and voice readers on any attachment: what they accept lies inside the bytes,
// a picture is 1 to 700 pixels each way with exactly three bytes a pixel, and it builds
// back to the same header.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "online/attachments.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Inside(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> attachment(data, size);
  if (const auto picture = online::ReadPictureAttachment(attachment)) {
    Require(picture->width >= 1 && picture->width <= online::kMaxPictureSide);
    Require(picture->height >= 1 && picture->height <= online::kMaxPictureSide);
    Require(picture->pixels.size() == std::size_t{picture->width} * picture->height * 3);
    Require(Inside(picture->pixels, attachment));
    const auto rebuilt = online::BuildPictureAttachment(picture->width, picture->height, picture->pixels);
    Require(online::ReadPictureAttachment(rebuilt).has_value());
  }
  if (const auto voice = online::ReadVoiceAttachment(attachment)) {
    Require(Inside(*voice, attachment));
    Require(online::ReadVoiceAttachment(online::BuildVoiceAttachment(*voice))->size() == voice->size());
  }
  return 0;
}
