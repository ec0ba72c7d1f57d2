#pragma once
// The drawing target of every widget: a 24-bit back-buffer bitmap of its own with an
// inclusive clip rectangle. Operations work in canvas coordinates on the bitmap only; the
// display canvas adds the copy to the screen.
//
// The operations do not treat width and height alike: DrawBitmap covers w columns, while
// FillRect, FrameRect, TintRect and DrawEllipse cover x .. x + w (w + 1 columns); callers
// that want w columns pass w - 1.
#include <cstdint>
#include <memory>

#include "graphics/bitmap.h"

class BitmapFont;
namespace platform {
class Font;
}

// Inclusive: a whole canvas of w x h pixels is (0, 0, w - 1, h - 1).
struct CanvasRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = -1;
  std::int32_t bottom = -1;
  bool operator==(const CanvasRect&) const = default;
};

// The key argument of DrawBitmap meaning none.
inline constexpr std::int32_t kNoDrawKey = -1;
// The background of bitmap-font text meaning none.
inline constexpr Colour kNoBitmapTextBackground = 0xFFFFFF;

class Canvas {
 public:
  // A black width x height back buffer with the whole canvas as clip.
  Canvas(int width, int height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas();

  // Not clipped: x .. x + w by y .. y + h.
  virtual void TintRect(int x, int y, int w, int h, int redOffset, int greenOffset, int blueOffset);
  virtual void TintRect(const CanvasRect& rect, int redOffset, int greenOffset, int blueOffset);
  // w columns and h rows from the source start, with the key (kNoDrawKey: none) and opacity.
  virtual void DrawBitmap(int x, int y, int w, int h, Bitmap* source, int sx, int sy,
                          std::int32_t key, int opacity, int rotation);
  // Copies the source pixels whose mask pixel, read at the same canvas point, equals the
  // mask colour.
  virtual void DrawBitmapMasked(int x, int y, int w, int h, Bitmap* source, int sx, int sy,
                                Bitmap* mask, Colour maskColour);
  virtual void DrawLine(int x1, int y1, int x2, int y2, int penWidth, Colour colour);
  virtual void DrawBitmapText(const char16_t* text, const CanvasRect& rect, unsigned flags,
                              const BitmapFont* font, int opacity, Colour background);
  // Text in a system font (null: the default one) with DT_WORDBREAK added; returns the
  // height of the drawn text.
  virtual int DrawGdiText(const char16_t* text, const CanvasRect& rect, unsigned format,
                          const platform::Font* font, Colour textColour, int textOpacity,
                          Colour background, int backgroundOpacity);
  virtual int DrawSystemText(const char16_t* text, const CanvasRect& rect, unsigned format,
                             Colour textColour, int textOpacity, Colour background,
                             int backgroundOpacity);
  // Fills at the opacity, then frames in the border colour when it differs from the fill.
  virtual void FillRect(int x, int y, int w, int h, Colour fill, Colour border, int opacity);
  virtual void FrameRect(int x, int y, int w, int h, Colour colour);
  virtual void DrawEllipse(int x, int y, int w, int h, Colour colour);
  // Saves the clip to oldClip and sets newClip, each when given; 1 when a clip was set.
  virtual int BeginUpdate(const CanvasRect* newClip, CanvasRect* oldClip);
  // Restores the clip when given.
  virtual void EndUpdate(const CanvasRect* restore);

  int SetClip(const CanvasRect& clip);
  const CanvasRect& GetClip() const { return clip_; }
  void ResetClip();
  Bitmap* GetBitmap() const { return bitmap_.get(); }
  int GetWidth() const;
  int GetHeight() const;

 protected:
  // For a derived class that calls CreateBitmap itself.
  Canvas();
  bool CreateBitmap(int width, int height);

 private:
  // The area cut to the clip; empty when nothing of it is visible.
  CanvasRect Clipped(long long left, long long top, long long right, long long bottom) const;
  // The area x .. x + w by y .. y + h cut to the clip; false when there is no bitmap or
  // nothing of the area is visible.
  bool VisibleSpan(int x, int y, int w, int h, CanvasRect& area) const;

  std::unique_ptr<Bitmap> bitmap_;
  CanvasRect clip_;
};
