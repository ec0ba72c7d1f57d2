#pragma once
// A picture file made into the three sizes of a player picture: 68x50, 40x31 and 27x21, each
// scaled by nearest pixel from the picture without its last column and row, the edges the
// scaling leaves out black.
#include <memory>

#include "graphics/bitmap.h"

class DecodedPicture;

namespace game {
class AvatarStore;
}

namespace social {

struct AvatarPictures {
  std::unique_ptr<Bitmap> large;
  std::unique_ptr<Bitmap> medium;
  std::unique_ptr<Bitmap> small;
};

// Where the two smaller sizes are scaled from.
enum class SmallerSizesFrom { kPicture, kLargeSize };

// Null for a picture of less than two pixels either way, and when memory runs out.
std::unique_ptr<AvatarPictures> MakeAvatarPictures(const DecodedPicture& picture,
                                                   SmallerSizesFrom source);

// Adds whole copies of the three to the store (large, medium, small); the store owns them.
void AddCopiesToStore(const AvatarPictures& pictures, game::AvatarStore& store);

}  // namespace social
