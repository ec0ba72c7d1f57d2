#include "game/smooth_picture.h"

#include <algorithm>

#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace game {
namespace {

// Blends the picture into the background copy. Its last column and row are left out: the
// neighbourhood test counts them as outside.
void ComposeSmoothed(const Bitmap& picture, Colour key, bool keyed, int width, int height,
                     Bitmap* background) {
  const auto transparent = [&](int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height || (keyed && picture.GetPixel(x, y) == key);
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (transparent(x, y)) continue;
      int edge = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) edge += transparent(x + dx, y + dy) ? 1 : 0;
      }
      const Colour front = picture.GetPixel(x, y);
      if (edge == 0) {
        background->SetPixel(x, y, front);
        continue;
      }
      const int m = std::min(4, edge);
      const Colour back = background->GetPixel(x, y);
      const auto mix = [m](int behind, int over) { return (m * behind + (4 - m) * over) / 4; };
      background->SetPixel(x, y, mix(RedOf(back), RedOf(front)), mix(GreenOf(back), GreenOf(front)),
                           mix(BlueOf(back), BlueOf(front)));
    }
  }
}

}  // namespace

SmoothPicture::SmoothPicture(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, Bitmap* bitmap, framework::UiObject* parent)
    : Picture(id, x, y, width, height, bitmap, parent) {}

int SmoothPicture::Draw(Canvas* canvas) {
  Bitmap* picture = GetBitmap();
  if (!framework::IsOnScreen(*this) || picture == nullptr) return 0;
  // The blend reads pixels, which only 24-bit pictures give.
  if (picture->GetBytesPerPixel() != PIXEL_BGR24) return Picture::Draw(canvas);
  const framework::POINT at = framework::AbsolutePosition(*this);
  canvas->BeginUpdate(nullptr, nullptr);
  Canvas behind(kMaxSize, kMaxSize);
  if (canvas->GetBitmap() != nullptr) {
    behind.DrawBitmap(0, 0, kMaxSize, kMaxSize, canvas->GetBitmap(), at.x, at.y, kNoDrawKey, 100,
                      ROT_NONE);
  }
  const int width = std::min({GetWidth(), picture->GetLogicalWidth(), kMaxSize}) - 1;
  const int height = std::min({GetHeight(), picture->GetLogicalHeight(), kMaxSize}) - 1;
  const std::int32_t key = GetColorKey();
  ComposeSmoothed(*picture, static_cast<Colour>(key), key >= 0, width, height, behind.GetBitmap());
  canvas->DrawBitmap(at.x, at.y, GetWidth(), GetHeight(), behind.GetBitmap(), 0, 0, key,
                     GetOpacity(), ROT_NONE);
  canvas->EndUpdate(nullptr);
  return 1;
}

}  // namespace game
