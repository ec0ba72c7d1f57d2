/*
 * Draws through Canvas into a back buffer and carries the drawn parts to the display. A drawing
 * method that copies at once runs the base drawing, records the area with Drew, then has Touched
 * narrow the clip to it and call FlushRect. FlushRect cuts the clip to the canvas, turns it for
 * the current orientation and blits it to the display bitmap, or to the intermediate one and on
 * through Scale. An open batch holds this back until its outermost end. The clip serves as
 * FlushRect's argument, so whoever changes it for a flush must put it back.
 */
#include "graphics/screen_canvas.h"

#include <algorithm>

#include "graphics/display_lock.h"
#include "graphics/panel_scale.h"
#include "platform/display.h"

ScreenCanvas::ScreenCanvas(const GXDisplayProperties& display, const DisplayState& state)
    : display_(display),
      state_(state),
      unshown_(CanvasRect{0, 0, state.GetWindowWidth() - 1, state.GetWindowHeight() - 1}) {
  const int width = state.GetWindowWidth();
  const int height = state.GetWindowHeight();
  CreateBitmap(width, height);
  const int bytesPerPixel = display.cBPP / 8;

  platform::RawFrameBufferInfo info;
  // When the raw frame buffer is on offer, its own size, depth and pointer describe the display
  // bitmap; otherwise the display properties give the size and depth.
  if (platform::ExtEscape(platform::GETRAWFRAMEBUFFER, 0, nullptr, sizeof(info), &info) == 1) {
    displayBitmap_ = std::make_unique<Bitmap>(nullptr, STORAGE_DISPLAY, info.cxPixels,
                                              info.cyPixels, info.wBPP / 8, ROT_NONE);
    displayBitmap_->SwapPixels(static_cast<std::uint8_t*>(info.pFramePointer));
  } else {
    displayBitmap_ =
        std::make_unique<Bitmap>(nullptr, STORAGE_DISPLAY, static_cast<int>(display.cxWidth),
                                 static_cast<int>(display.cyHeight), bytesPerPixel, ROT_NONE);
    displayBitmap_->Allocate();
  }

  // A turned picture swaps width and height. A 320 x 240 window then needs a 240 x 320 target, and
  // on a 480 x 640 display both sides double exactly, which selects SCALE_DOUBLE. Any other
  // difference in size selects SCALE_SMOOTH.
  const bool turned = state.GetOrientation() != 0;
  const int targetWidth = turned ? height : width;
  const int targetHeight = turned ? width : height;
  const int displayWidth = displayBitmap_->GetWidth();
  const int displayHeight = displayBitmap_->GetHeight();
  if (targetWidth != displayWidth || targetHeight != displayHeight) {
    scaleMode_ = 2 * targetWidth == displayWidth && 2 * targetHeight == displayHeight
                     ? SCALE_DOUBLE
                     : SCALE_SMOOTH;
  }
  // Unscaled, the turned picture goes straight into the frame buffer: the intermediate copy
  // would only be copied over unchanged.
  if (scaleMode_ == SCALE_NONE) return;
  // Has the size of the turned picture, not of the display; Scale bridges the two.
  intermediate_ = std::make_unique<Bitmap>(nullptr, STORAGE_HEAP, targetWidth, targetHeight,
                                           bytesPerPixel, ROT_NONE);
  intermediate_->Allocate();
}

ScreenCanvas::~ScreenCanvas() {
  displayBitmap_.reset();
  intermediate_.reset();
}

// While this is false, the methods that test it skip the drawing itself, not just the copy, so the
// back buffer keeps its old content there.
bool ScreenCanvas::Drawing() const { return !state_.IsSuspended() && state_.IsDisplayActive(); }

namespace {

// One switch for the whole program: it affects every ScreenCanvas, not a single one.
bool wholeCanvasCopies = false;

// Callers add in long long, so x + w cannot overflow, and the clamp keeps a huge edge huge instead
// of letting it wrap: x = 2147483647 with w = 10 gives a right edge of 2147483647.
CanvasRect Narrowed(long long left, long long top, long long right, long long bottom) {
  const auto narrow = [](long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
  };
  return CanvasRect{narrow(left), narrow(top), narrow(right), narrow(bottom)};
}

}  // namespace

// Must run before Touched. FlushRect reports its area to unshown_ as shown; in the reverse order
// Drew would record an area as unshown that has just been copied.
void ScreenCanvas::Drew(long long left, long long top, long long right, long long bottom,
                        bool clipped) {
  const CanvasRect area = Narrowed(left, top, right, bottom);
  // A clipped operation can only have changed pixels inside the clip, so only that part is
  // recorded.
  unshown_.Add(clipped ? Intersection(area, GetClip()) : area);
}

void ScreenCanvas::Touched(long long left, long long top, long long right, long long bottom) {
  // Inside a batch the area stays recorded in unshown_, and the end of the batch does the copying.
  if (batchCount_ != 0) return;
  const CanvasRect saved = GetClip();
  SetClip(Narrowed(left, top, right, bottom));
  FlushRect();
  SetClip(saved);
}

void ScreenCanvas::TintRect(int x, int y, int w, int h, int redOffset, int greenOffset,
                            int blueOffset) {
  if (!Drawing()) return;
  Canvas::TintRect(x, y, w, h, redOffset, greenOffset, blueOffset);
  Drew(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h, false);
  Touched(x, y, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1);
}

void ScreenCanvas::TintRect(const CanvasRect& rect, int redOffset, int greenOffset,
                            int blueOffset) {
  if (!Drawing()) return;
  Canvas::TintRect(rect, redOffset, greenOffset, blueOffset);
  Drew(rect.left, rect.top, rect.right, rect.bottom, false);
  Touched(rect.left, rect.top, rect.right, rect.bottom);
}

void ScreenCanvas::DrawBitmap(int x, int y, int w, int h, Bitmap* source, int sx, int sy,
                              std::int32_t key, int opacity, int rotation) {
  if (!Drawing()) return;
  Canvas::DrawBitmap(x, y, w, h, source, sx, sy, key, opacity, rotation);
  Drew(x, y, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1, true);
  Touched(x, y, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1);
}

void ScreenCanvas::DrawBitmapMasked(int x, int y, int w, int h, Bitmap* source, int sx, int sy,
                                    Bitmap* mask, Colour maskColour) {
  Canvas::DrawBitmapMasked(x, y, w, h, source, sx, sy, mask, maskColour);
  // Without a call to Touched, the result waits in the back buffer until a later flush covers this
  // area.
  Drew(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h, true);
}

void ScreenCanvas::DrawEllipse(int x, int y, int w, int h, Colour colour) {
  Canvas::DrawEllipse(x, y, w, h, colour);
  Drew(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h, true);
}

void ScreenCanvas::DrawLine(int x1, int y1, int x2, int y2, int penWidth, Colour colour) {
  if (!Drawing()) return;
  Canvas::DrawLine(x1, y1, x2, y2, penWidth, colour);
  // The pen's squares reach past the end points.
  const long long pen = std::max(penWidth, 1);
  // A pen width below 1 counts as 1. A line from x = 10 to x = 20 with pen 3 records columns 7 to
  // 23, before any cut to the canvas.
  Drew(std::min(x1, x2) - pen, std::min(y1, y2) - pen, std::max(x1, x2) + pen,
       std::max(y1, y2) + pen, false);
  Touched(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

int ScreenCanvas::DrawGdiText(const char16_t* text, const CanvasRect& rect, unsigned format,
                              const platform::Font* font, Colour textColour, int textOpacity,
                              Colour background, int backgroundOpacity) {
  // The return value is the text height, so a caller that lays out by it gets 0 while drawing is
  // off.
  if (!Drawing()) return 0;
  const int height = Canvas::DrawGdiText(text, rect, format, font, textColour, textOpacity,
                                         background, backgroundOpacity);
  Drew(rect.left, rect.top, rect.right, rect.bottom, false);
  Touched(rect.left, rect.top, rect.right, rect.bottom);
  return height;
}

int ScreenCanvas::DrawSystemText(const char16_t* text, const CanvasRect& rect, unsigned format,
                                 Colour textColour, int textOpacity, Colour background,
                                 int backgroundOpacity) {
  if (!Drawing()) return 0;
  const int height = Canvas::DrawSystemText(text, rect, format, textColour, textOpacity, background,
                                            backgroundOpacity);
  Drew(rect.left, rect.top, rect.right, rect.bottom, false);
  Touched(rect.left, rect.top, rect.right, rect.bottom);
  return height;
}

void ScreenCanvas::FillRect(int x, int y, int w, int h, Colour fill, Colour border, int opacity) {
  if (!Drawing()) return;
  Canvas::FillRect(x, y, w, h, fill, border, opacity);
  Drew(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h, true);
  Touched(x, y, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1);
}

void ScreenCanvas::FrameRect(int x, int y, int w, int h, Colour colour) {
  if (!Drawing()) return;
  Canvas::FrameRect(x, y, w, h, colour);
  Drew(x, y, static_cast<long long>(x) + w, static_cast<long long>(y) + h, true);
  Touched(x, y, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1);
}

// Shares batchCount_ with BeginBatch, so the two kinds of bracket nest within each other.
int ScreenCanvas::BeginUpdate(const CanvasRect* newClip, CanvasRect* oldClip) {
  return BeginBatch(newClip, oldClip);
}

void ScreenCanvas::EndUpdate(const CanvasRect* restore) { EndBatch(restore); }

int ScreenCanvas::BeginBatch(const CanvasRect* newClip, CanvasRect* oldClip) {
  Canvas::BeginUpdate(newClip, oldClip);
  // Returns the nesting depth, 1 for the outermost batch.
  return ++batchCount_;
}

void ScreenCanvas::EndBatch(const CanvasRect* restore) {
  // An unpaired end must not drive the count below zero and stop every later flush.
  if (batchCount_ > 0 && --batchCount_ == 0) {
    // FlushUnshown copies recorded areas wherever they lie and takes no notice of the clip, so it
    // may replace FlushRect only when the clip covers the whole canvas. With a smaller clip it
    // would show parts the batch had left out.
    if (!wholeCanvasCopies && Contains(GetClip(), CanvasRect{0, 0, GetWidth() - 1, GetHeight() - 1})) {
      FlushUnshown();
    } else {
      FlushRect();
    }
  }
  // Comes after the flush, which has to see the batch's clip and not the one passed in restore.
  Canvas::EndUpdate(restore);
}

void ScreenCanvas::SetWholeCanvasCopies(bool whole) { wholeCanvasCopies = whole; }

void ScreenCanvas::FlushUnshown() {
  if (!Drawing()) return;
  // FlushRect makes the same test, but by then the loop below already runs over a list taken
  // earlier, so everything has to be added here. shownOrientation_ starts at -1, which matches no
  // orientation handled here and makes the first flush cover the whole canvas.
  if (shownOrientation_ != state_.GetOrientation()) unshown_.AddEverything();
  const CanvasRect saved = GetClip();
  platform::BeginPanelFrame();
  // Loops over a copy, because each FlushRect calls unshown_.Shown, which may change the list
  // during the walk.
  for (const CanvasRect area : std::vector<CanvasRect>(unshown_.Areas())) {
    SetClip(area);
    FlushRect();
  }
  platform::EndPanelFrame();
  SetClip(saved);
}

void ScreenCanvas::FlushRect() {
  if (!Drawing() || !GetBitmap() || !displayBitmap_) return;
  const CanvasRect& clip = GetClip();
  // The clip's edges are inclusive and may lie far outside the canvas, as Narrowed passes on
  // extreme values; the cut keeps the turning arithmetic below within range.
  const int left = std::max(clip.left, 0);
  const int top = std::max(clip.top, 0);
  const int right = std::min(clip.right, GetWidth() - 1);
  const int bottom = std::min(clip.bottom, GetHeight() - 1);
  if (right < left || bottom < top) return;
  // A picture of another orientation on the display shows none of this one.
  if (shownOrientation_ != state_.GetOrientation()) {
    unshown_.AddEverything();
    shownOrientation_ = state_.GetOrientation();
  }
  unshown_.Shown(CanvasRect{left, top, right, bottom});

  // The size of the picture that the turned rectangle lands in. The turns below mirror against it,
  // so it has to be the intermediate picture's size whenever scaling follows.
  const int pw = scaleMode_ == SCALE_NONE ? displayBitmap_->GetWidth() : intermediate_->GetWidth();
  const int ph = scaleMode_ == SCALE_NONE ? displayBitmap_->GetHeight() : intermediate_->GetHeight();
  int turnedLeft = left, turnedTop = top, turnedRight = right, turnedBottom = bottom;
  int rotation = ROT_NONE;
  // Take a 320 x 240 canvas and the rectangle 10, 20 to 19, 29. Orientation 1 has ph = 320 and
  // gives 20, 300 to 29, 309; orientation 2 has pw = 240 and gives 210, 10 to 219, 19. The source
  // corner passed to Blit stays unturned, since the rotation argument tells Blit how to read it.
  switch (state_.GetOrientation()) {
    case 1:
      turnedLeft = top;
      turnedTop = ph - 1 - right;
      turnedRight = bottom;
      turnedBottom = ph - 1 - left;
      rotation = ROT_MINUS_90;
      break;
    case 2:
      turnedLeft = pw - 1 - bottom;
      turnedTop = left;
      turnedRight = pw - 1 - top;
      turnedBottom = right;
      rotation = ROT_90;
      break;
    default:
      break;
  }
  if (scaleMode_ == SCALE_NONE) {
    platform::NoteDrawnPanelArea(turnedLeft, turnedTop, turnedRight, turnedBottom);
    displayBitmap_->Blit(turnedLeft, turnedTop, turnedRight, turnedBottom, GetBitmap(), left, top,
                         rotation);
    return;
  }
  if (intermediate_->GetPixels() == nullptr) return;
  intermediate_->Blit(turnedLeft, turnedTop, turnedRight, turnedBottom, GetBitmap(), left, top,
                      rotation);
  Scale(turnedLeft, turnedTop, turnedRight, turnedBottom);
}

void ScreenCanvas::Scale(int left, int top, int right, int bottom) {
  // The scalers handle two-byte 565 pixels only, so with any other format on either side nothing
  // is copied.
  if (displayBitmap_->GetFormat() != PIXEL_RGB565 || intermediate_->GetFormat() != PIXEL_RGB565)
    return;
  // The scalers write the frame buffer directly; the lock around them ends the drawing
  // operation so the frame is shown.
  std::uint8_t* frame = LockDisplay();
  // The scalers trust the target's row table and size, so a frame with fewer bytes than the
  // display bitmap must be refused before they run.
  if (frame != nullptr && displayBitmap_->GetTotalBytes() <= LockedDisplayBytes()) {
    const ScaleTarget target{displayBitmap_->GetRows(), displayBitmap_->GetWidth(),
                             displayBitmap_->GetHeight()};
    const ScaleSource source{intermediate_->GetRows(), intermediate_->GetWidth(),
                             intermediate_->GetHeight()};
    if (scaleMode_ == SCALE_DOUBLE) {
      ScaleDouble565(target, source, left, top, right, bottom);
    } else {
      ScaleSmooth565(target, source, left, top, right + 1, bottom + 1, 1);
    }
  }
  // Outside the test above, so that the lock is paired even when no frame came back or it was too
  // small.
  UnlockDisplay();
}
