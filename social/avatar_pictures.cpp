/*
 * Turns a decoded picture upright, scales it to the three avatar sizes and gives the store copies
 * of them. A step that runs out of memory returns null and its caller passes that on, so a set is
 * either complete or absent. Pixels are 24-bit rows without padding.
 */
#include "social/avatar_pictures.h"

#include <cstdlib>
#include <cstring>

#include "game/avatar_store.h"
#include "graphics/decoded_picture.h"

namespace social {
namespace {

// A 24-bit heap bitmap over zeroed pixels, owned as the store owns its pictures.
std::unique_ptr<Bitmap> ZeroedBitmap(int width, int height) {
  // The zeros from calloc are the black that stays in the last column and row, which ScaledFrom
  // does not fill.
  auto* pixels =
      static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(width) * height, 3));
  if (pixels == nullptr) return nullptr;
  return std::make_unique<Bitmap>(pixels, STORAGE_HEAP, width, height, PIXEL_BGR24, ROT_NONE);
}

// The decoded rows, bottom first, turned over so that row 0 is the top row.
std::unique_ptr<Bitmap> TopDownCopy(const DecodedPicture& picture) {
  const int width = picture.GetWidth();
  const int height = picture.GetHeight();
  auto* pixels =
      static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(width) * height * 3));
  if (pixels == nullptr) return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  // For a height of 50, output row 0 takes source row 49.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels + rowBytes * y, picture.GetRows()[height - 1 - y], rowBytes);
  return std::make_unique<Bitmap>(pixels, STORAGE_HEAP, width, height, PIXEL_BGR24, ROT_NONE);
}

// The source without its last column and row, onto the size without its own.
std::unique_ptr<Bitmap> ScaledFrom(Bitmap& source, int width, int height) {
  std::unique_ptr<Bitmap> scaled = ZeroedBitmap(width, height);
  if (scaled != nullptr) {
    // The end coordinates are inclusive, hence 2 off: a width of 68 is filled from column 0 to 66.
    scaled->StretchBlit(0, 0, width - 2, height - 2, &source, 0, 0, source.GetWidth() - 2,
                        source.GetHeight() - 2);
  }
  return scaled;
}

Bitmap* WholeCopy(const Bitmap& bitmap) {
  std::unique_ptr<Bitmap> copy = ZeroedBitmap(bitmap.GetWidth(), bitmap.GetHeight());
  if (copy == nullptr) return nullptr;
  std::memcpy(copy->GetPixels(), bitmap.GetPixels(),
              static_cast<std::size_t>(bitmap.GetTotalBytes()));
  return copy.release();
}

}  // namespace

std::unique_ptr<AvatarPictures> MakeAvatarPictures(const DecodedPicture& picture,
                                                   SmallerSizesFrom source) {
  // Two pixels are the least that leave one for ScaledFrom once the last column and row are
  // dropped.
  if (picture.GetWidth() < 2 || picture.GetHeight() < 2) return nullptr;
  std::unique_ptr<Bitmap> full = TopDownCopy(picture);
  if (full == nullptr) return nullptr;
  auto pictures = std::make_unique<AvatarPictures>();
  pictures->large = ScaledFrom(*full, game::kLargeAvatarWidth, game::kLargeAvatarHeight);
  if (pictures->large == nullptr) return nullptr;
  // Scaling from the large size does not carry its black edge along, since ScaledFrom leaves out
  // that very column and row.
  Bitmap& from = source == SmallerSizesFrom::kPicture ? *full : *pictures->large;
  pictures->medium = ScaledFrom(from, game::kMediumAvatarWidth, game::kMediumAvatarHeight);
  pictures->small = ScaledFrom(from, game::kSmallAvatarWidth, game::kSmallAvatarHeight);
  if (pictures->medium == nullptr || pictures->small == nullptr) return nullptr;
  return pictures;
}

void AddCopiesToStore(const AvatarPictures& pictures, game::AvatarStore& store) {
  // All three copies are made before the first is added, so the store gets the whole set or
  // nothing.
  Bitmap* large = WholeCopy(*pictures.large);
  Bitmap* medium = WholeCopy(*pictures.medium);
  Bitmap* small = WholeCopy(*pictures.small);
  if (large == nullptr || medium == nullptr || small == nullptr) {
    delete large;
    delete medium;
    delete small;
    return;
  }
  store.AddLarge(large);
  store.AddMedium(medium);
  store.AddSmall(small);
}

}  // namespace social
