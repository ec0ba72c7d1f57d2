#include "game/smooth_picture.h"

#include <algorithm>
#include <vector>

#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"
#include "graphics/unshown_areas.h"

namespace game {
namespace {

// Per pixel of the picture, row by row: -1 where it is see-through, else how many quarters of
// the background its edge lets through (0 inside, up to 4 where most neighbours are
// see-through). Its last column and row are left out: the neighbourhood test counts them as
// outside.
std::vector<std::int8_t> EdgeQuarters(const Bitmap& picture, Colour key, bool keyed, int width,
                                      int height) {
  const auto transparent = [&](int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height || (keyed && picture.GetPixel(x, y) == key);
  };
  std::vector<std::int8_t> quarters(static_cast<std::size_t>(std::max(width, 0)) *
                                    static_cast<std::size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::int8_t& m = quarters[static_cast<std::size_t>(y) * width + x];
      if (transparent(x, y)) {
        m = -1;
        continue;
      }
      int edge = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) edge += transparent(x + dx, y + dy) ? 1 : 0;
      }
      m = static_cast<std::int8_t>(std::min(4, edge));
    }
  }
  return quarters;
}

// Blends the picture into the background copy.
void ComposeSmoothed(const Bitmap& picture, const std::vector<std::int8_t>& quarters, int width,
                     int height, Bitmap* background) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int m = quarters[static_cast<std::size_t>(y) * width + x];
      if (m < 0) continue;
      const Colour front = picture.GetPixel(x, y);
      if (m == 0) {
        background->SetPixel(x, y, front);
        continue;
      }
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
  // Outside the clip the final copy draws nothing: the blend would only be thrown away.
  const CanvasRect area{at.x, at.y, at.x + GetWidth() - 1, at.y + GetHeight() - 1};
  if (IsEmpty(Intersection(area, canvas->GetClip()))) {
    canvas->EndUpdate(nullptr);
    return 1;
  }
  Canvas behind(kMaxSize, kMaxSize);
  if (canvas->GetBitmap() != nullptr) {
    behind.DrawBitmap(0, 0, kMaxSize, kMaxSize, canvas->GetBitmap(), at.x, at.y, kNoDrawKey, 100,
                      ROT_NONE);
  }
  const int width = std::min({GetWidth(), picture->GetLogicalWidth(), kMaxSize}) - 1;
  const int height = std::min({GetHeight(), picture->GetLogicalHeight(), kMaxSize}) - 1;
  const std::int32_t key = GetColorKey();
  // The edges depend on the picture alone: worked out once for it.
  if (edgesOf_ != picture || edgesKey_ != key || edgesWidth_ != width || edgesHeight_ != height) {
    edges_ = EdgeQuarters(*picture, static_cast<Colour>(key), key >= 0, width, height);
    edgesOf_ = picture;
    edgesKey_ = key;
    edgesWidth_ = width;
    edgesHeight_ = height;
  }
  ComposeSmoothed(*picture, edges_, width, height, behind.GetBitmap());
  canvas->DrawBitmap(at.x, at.y, GetWidth(), GetHeight(), behind.GetBitmap(), 0, 0, key,
                     GetOpacity(), ROT_NONE);
  canvas->EndUpdate(nullptr);
  return 1;
}

}  // namespace game
