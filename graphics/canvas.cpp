/*
 * Draws into one bitmap owned by the canvas, whose other lasting state is an inclusive clip
 * rectangle. Fills, frames, ellipses and bitmap copies first cut their area to the clip, through
 * Clipped or VisibleSpan, and return early when nothing remains. Lines, tints and system text go
 * to the bitmap without consulting the clip. A copy also changes the source's key and opacity for
 * the length of the draw, so one source must not be drawn by two threads at once.
 */
#include "graphics/canvas.h"

#include <algorithm>
#include <new>

#include "graphics/gdi_text.h"
#include "platform/text.h"

Canvas::Canvas() = default;

Canvas::Canvas(int width, int height) { CreateBitmap(width, height); }

Canvas::~Canvas() = default;

bool Canvas::CreateBitmap(int width, int height) {
  // An earlier bitmap is deleted here, so a pointer taken from GetBitmap before this call dangles
  // afterwards.
  bitmap_.reset(new (std::nothrow)
                    Bitmap(nullptr, STORAGE_HEAP, width, height, PIXEL_BGR24, ROT_NONE));
  const bool allocated = bitmap_ != nullptr && bitmap_->Allocate() != nullptr;
  // A canvas starts black rather than with whatever the heap held.
  if (allocated) bitmap_->FillSolid(0, 0, width - 1, height - 1, 0, 0, 0);
  // Has to follow the replacement of bitmap_, since the clip is computed from the new size.
  // Without a bitmap the size is 0 x 0 and the clip becomes (0, 0, -1, -1), which is empty.
  ResetClip();
  return allocated;
}

int Canvas::GetWidth() const { return bitmap_ ? bitmap_->GetLogicalWidth() : 0; }

int Canvas::GetHeight() const { return bitmap_ ? bitmap_->GetLogicalHeight() : 0; }

// Stored as given, neither cut to the canvas nor combined with the previous clip.
int Canvas::SetClip(const CanvasRect& clip) {
  clip_ = clip;
  return 1;
}

void Canvas::ResetClip() { clip_ = CanvasRect{0, 0, GetWidth() - 1, GetHeight() - 1}; }

// Takes 64-bit edges so that callers can add a width to a coordinate near the int limit without
// overflow. With a clip of columns 0 to 99, a span from -5 to 120 becomes 0 to 99, while one from
// 100 to 120 ends up with right 99 below left 100 and is returned as the default empty rectangle.
CanvasRect Canvas::Clipped(long long left, long long top, long long right, long long bottom) const {
  left = std::max<long long>(left, clip_.left);
  top = std::max<long long>(top, clip_.top);
  right = std::min<long long>(right, clip_.right);
  bottom = std::min<long long>(bottom, clip_.bottom);
  if (right < left || bottom < top) return CanvasRect{};
  // The casts lose nothing: a span that is not empty lies within the clip, whose edges are 32-bit.
  return CanvasRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                    static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
}

namespace {

// Edges are inclusive, so right equal to left is still one column.
bool IsEmpty(const CanvasRect& rect) { return rect.right < rect.left || rect.bottom < rect.top; }

// No wider or higher than the source's physical size.
void ShortenToSource(CanvasRect& area, const Bitmap& source) {
  if (source.GetWidth() < area.right - area.left) area.right = area.left + source.GetWidth() - 1;
  if (source.GetHeight() < area.bottom - area.top) area.bottom = area.top + source.GetHeight() - 1;
}

// Keeps the source's key and opacity for the length of one draw.
class SourceLook {
 public:
  // Relies on both setters returning the value they replace; the destructor puts those back on
  // every way out of the draw.
  SourceLook(Bitmap& source, Colour key, int opacity)
      : source_(source), key_(source.SetColourKey(key)), opacity_(source.SetOpacity(opacity)) {}
  SourceLook(const SourceLook&) = delete;
  SourceLook& operator=(const SourceLook&) = delete;
  ~SourceLook() {
    source_.SetColourKey(key_);
    source_.SetOpacity(opacity_);
  }

 private:
  Bitmap& source_;
  Colour key_;
  int opacity_;
};

}  // namespace

// There is no - 1 on the far edges: x = 10 with w = 5 covers columns 10 to 15, and w = 0 still
// covers one. A true result also tells the caller that bitmap_ is set.
bool Canvas::VisibleSpan(int x, int y, int w, int h, CanvasRect& area) const {
  if (!bitmap_) return false;
  area = Clipped(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h);
  return !IsEmpty(area);
}

void Canvas::TintRect(int x, int y, int w, int h, int redOffset, int greenOffset, int blueOffset) {
  if (!bitmap_) return;
  // Past the canvas edge every right or bottom is the same; capping keeps x + w in range.
  const long long right = static_cast<long long>(x) + w;
  const long long bottom = static_cast<long long>(y) + h;
  bitmap_->TintRect(x, y, static_cast<int>(std::min<long long>(right, GetWidth())),
                    static_cast<int>(std::min<long long>(bottom, GetHeight())), redOffset,
                    greenOffset, blueOffset);
}

void Canvas::TintRect(const CanvasRect& rect, int redOffset, int greenOffset, int blueOffset) {
  // The difference of inclusive edges is the w that the other overload expects: columns 2 to 9
  // give w = 7, and 2 + 7 is 9 again. The qualified name bypasses virtual dispatch, so a derived
  // override of that overload is not entered from here.
  Canvas::TintRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, redOffset,
                   greenOffset, blueOffset);
}

void Canvas::DrawBitmap(int x, int y, int w, int h, Bitmap* source, int sx, int sy,
                        std::int32_t key, int opacity, int rotation) {
  if (!bitmap_ || source == nullptr) return;
  CanvasRect area =
      Clipped(x, y, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1);
  if (IsEmpty(area)) return;
  ShortenToSource(area, *source);
  // Columns cut off on the left are skipped in the source too: with x = 10, a clip starting at 15
  // and sx = 2, reading starts at source column 7.
  const long long startX = static_cast<long long>(sx) + area.left - x;
  const long long startY = static_cast<long long>(sy) + area.top - y;
  // The start only grows from sx and sy, and past the source's edge nothing is left to draw.
  if (IsEmpty(area) || startX > source->GetWidth() || startY > source->GetHeight()) return;
  const int fromX = static_cast<int>(startX);
  const int fromY = static_cast<int>(startY);

  // Set up only after the early returns, so a draw with nothing visible leaves the source
  // untouched. The blits below take no opacity argument; it reaches them through the source.
  SourceLook look(*source, key == kNoDrawKey ? kNoColourKey : static_cast<Colour>(key), opacity);
  const bool keyed = key != kNoDrawKey;
  if (opacity == 100) {
    if (keyed) {
      bitmap_->BlitKeyed(area.left, area.top, area.right, area.bottom, source, fromX, fromY,
                         rotation);
    } else {
      bitmap_->Blit(area.left, area.top, area.right, area.bottom, source, fromX, fromY, rotation);
    }
  } else if (keyed) {
    bitmap_->BlitKeyedRop(area.left, area.top, area.right, area.bottom, source, ROP_BLEND, fromX,
                          fromY, 0, 0, 0);
  } else {
    bitmap_->BlitRop(area.left, area.top, area.right, area.bottom, source, fromX, fromY, ROP_BLEND,
                     rotation);
  }
}

void Canvas::DrawBitmapMasked(int x, int y, int w, int h, Bitmap* source, int sx, int sy,
                              Bitmap* mask, Colour maskColour) {
  CanvasRect area;
  if (source == nullptr || mask == nullptr || !VisibleSpan(x, y, w, h, area)) return;
  ShortenToSource(area, *source);
  // Mask and source are read at the canvas point itself (plus the source start), so only
  // points inside both count.
  const auto inside = [](const Bitmap& b, long long px, long long py) {
    return px >= 0 && py >= 0 && px < b.GetLogicalWidth() && py < b.GetLogicalHeight();
  };
  // Only the low 24 bits take part in the comparison, so 0xFF00FF00 and 0x00FF00 select the same
  // mask pixels.
  const Colour wanted = maskColour & 0xFFFFFF;
  for (int j = area.top; j <= area.bottom; ++j) {
    for (int i = area.left; i <= area.right; ++i) {
      // The canvas column itself is added, not its distance from x: at canvas column 30 an sx of
      // -20 reads source column 10. The sum stays 64-bit until the bounds test has passed.
      const long long fromX = static_cast<long long>(sx) + i;
      const long long fromY = static_cast<long long>(sy) + j;
      if (!inside(*mask, i, j) || !inside(*source, fromX, fromY)) continue;
      if (mask->GetPixel(i, j) != wanted) continue;
      bitmap_->SetPixel(i, j, source->GetPixel(static_cast<int>(fromX), static_cast<int>(fromY)));
    }
  }
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2, int penWidth, Colour colour) {
  if (!bitmap_) return;
  bitmap_->DrawThickLine(penWidth, x1, y1, x2, y2, RedOf(colour), GreenOf(colour), BlueOf(colour));
}

int Canvas::DrawGdiText(const char16_t* text, const CanvasRect& rect, unsigned format,
                        const platform::Font* font, Colour textColour, int textOpacity,
                        Colour background, int backgroundOpacity) {
  if (!bitmap_ || text == nullptr) return 0;
  // The initialiser is positional, both colours and then both opacities, whereas the parameters
  // pair each colour with its opacity.
  const TextStyle style{textColour, background, textOpacity, backgroundOpacity};
  return DrawTextGdi(*bitmap_, rect.left, rect.top, rect.right, rect.bottom, text,
                     format | platform::DT_WORDBREAK, style, font);
}

int Canvas::DrawSystemText(const char16_t* text, const CanvasRect& rect, unsigned format,
                           Colour textColour, int textOpacity, Colour background,
                           int backgroundOpacity) {
  return Canvas::DrawGdiText(text, rect, format, nullptr, textColour, textOpacity, background,
                             backgroundOpacity);
}

void Canvas::FillRect(int x, int y, int w, int h, Colour fill, Colour border, int opacity) {
  CanvasRect area;
  if (!VisibleSpan(x, y, w, h, area)) return;
  bitmap_->FillTranslucent(area.left, area.top, area.right, area.bottom, RedOf(fill), GreenOf(fill),
                           BlueOf(fill), opacity);
  // The border follows the area already cut to the clip, so its sides can lie on the clip edge
  // instead of the requested edge.
  if (border != fill)
    bitmap_->DrawRect(area.left, area.top, area.right, area.bottom, RedOf(border), GreenOf(border),
                      BlueOf(border));
}

void Canvas::FrameRect(int x, int y, int w, int h, Colour colour) {
  CanvasRect area;
  if (!VisibleSpan(x, y, w, h, area)) return;
  bitmap_->DrawRect(area.left, area.top, area.right, area.bottom, RedOf(colour), GreenOf(colour),
                    BlueOf(colour));
}

void Canvas::DrawEllipse(int x, int y, int w, int h, Colour colour) {
  CanvasRect area;
  if (!VisibleSpan(x, y, w, h, area)) return;
  bitmap_->DrawEllipse(area.left, area.top, area.right, area.bottom, RedOf(colour), GreenOf(colour),
                       BlueOf(colour));
}

// The old clip is saved before the new one is stored, and handing it to EndUpdate restores it.
// Nested updates work as long as each caller keeps its own saved rectangle.
int Canvas::BeginUpdate(const CanvasRect* newClip, CanvasRect* oldClip) {
  if (oldClip != nullptr) *oldClip = clip_;
  if (newClip == nullptr) return 0;
  clip_ = *newClip;
  return 1;
}

void Canvas::EndUpdate(const CanvasRect* restore) {
  if (restore != nullptr) clip_ = *restore;
}
