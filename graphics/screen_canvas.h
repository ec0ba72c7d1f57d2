#pragma once
// The canvas of the display. Widgets draw into its logical back buffer; outside a batch every
// drawing operation also copies the rectangle it touched to the display at once, inside one
// nothing reaches the display until the outermost batch ends. A copy turns the picture into
// the display's orientation, straight into the frame buffer when it has the picture's size,
// else into an intermediate picture that is then doubled or rescaled onto it.
#include <cstdint>
#include <memory>

#include "graphics/canvas.h"
#include "graphics/display_access.h"
#include "graphics/display_state.h"
#include "graphics/unshown_areas.h"

inline constexpr int SCALE_NONE = 0;
inline constexpr int SCALE_SMOOTH = 1;
inline constexpr int SCALE_DOUBLE = 2;

class ScreenCanvas : public Canvas {
 public:
  // The state must outlive the canvas.
  ScreenCanvas(const GXDisplayProperties& display, const DisplayState& state);
  ~ScreenCanvas() override;

  void TintRect(int x, int y, int w, int h, int redOffset, int greenOffset,
                int blueOffset) override;
  void TintRect(const CanvasRect& rect, int redOffset, int greenOffset, int blueOffset) override;
  void DrawBitmap(int x, int y, int w, int h, Bitmap* source, int sx, int sy, std::int32_t key,
                  int opacity, int rotation) override;
  // These two draw into the back buffer only.
  void DrawBitmapMasked(int x, int y, int w, int h, Bitmap* source, int sx, int sy, Bitmap* mask,
                        Colour maskColour) override;
  void DrawEllipse(int x, int y, int w, int h, Colour colour) override;
  void DrawLine(int x1, int y1, int x2, int y2, int penWidth, Colour colour) override;
  int DrawGdiText(const char16_t* text, const CanvasRect& rect, unsigned format,
                  const platform::Font* font, Colour textColour, int textOpacity, Colour background,
                  int backgroundOpacity) override;
  int DrawSystemText(const char16_t* text, const CanvasRect& rect, unsigned format,
                     Colour textColour, int textOpacity, Colour background,
                     int backgroundOpacity) override;
  void FillRect(int x, int y, int w, int h, Colour fill, Colour border, int opacity) override;
  void FrameRect(int x, int y, int w, int h, Colour colour) override;
  // The batch brackets; they nest, and only the outermost end copies the clip in force. With
  // the whole canvas as clip it copies just what was drawn since it was last copied, which
  // leaves the display as the whole copy would.
  int BeginUpdate(const CanvasRect* newClip, CanvasRect* oldClip) override;
  void EndUpdate(const CanvasRect* restore) override;
  int BeginBatch(const CanvasRect* newClip, CanvasRect* oldClip);
  void EndBatch(const CanvasRect* restore);

  // Copies the clip rectangle of the back buffer to the display.
  void FlushRect();
  // Copies every part of the back buffer drawn since it was last copied, as one frame.
  void FlushUnshown();

  // Makes the batch ends over the whole canvas copy all of it, drawn or not: the way the rule
  // is first written, for the test that compares both ways.
  static void SetWholeCanvasCopies(bool whole);

  int GetScaleMode() const { return scaleMode_; }
  int GetBatchCount() const { return batchCount_; }
  const GXDisplayProperties& GetDisplayProperties() const { return display_; }
  Bitmap* GetDisplayBitmap() const { return displayBitmap_.get(); }
  // The turned picture before it is scaled; null when the display needs no scaling.
  Bitmap* GetIntermediateBitmap() const { return intermediate_.get(); }

 private:
  bool Drawing() const;
  // Notes what an operation drew, inside the clip when it is clipped, then outside a batch
  // copies the touched rectangle to the display.
  void Drew(long long left, long long top, long long right, long long bottom, bool clipped);
  void Touched(long long left, long long top, long long right, long long bottom);
  // Enlarges the turned rectangle of the intermediate picture onto the display.
  void Scale(int left, int top, int right, int bottom);

  GXDisplayProperties display_;
  const DisplayState& state_;
  std::unique_ptr<Bitmap> displayBitmap_;
  std::unique_ptr<Bitmap> intermediate_;
  int batchCount_ = 0;
  int scaleMode_ = SCALE_NONE;
  UnshownAreas unshown_;
  // The orientation of the display's picture; another one makes the whole picture unshown.
  std::int32_t shownOrientation_ = -1;
};
