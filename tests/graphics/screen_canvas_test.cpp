/*
 * Draws through a ScreenCanvas into its back buffer and reads the panel's 16-bit words to see what
 * was copied, where and when. The canvas is 320 x 240 and the panel 240 x 320, so a copy turns the
 * picture by the orientation in the shared TestState. Draws outside a batch are copied at once,
 * while those inside wait for the outermost end. The fixture opens the display before a canvas is
 * made and restores the platform switches afterwards. The last tests run the two scalers on plain
 * word arrays.
 */
#include "graphics/screen_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/panel_scale.h"
#include "platform/display.h"
#include "tests/graphics/bitmap_fixture.h"
#include "tests/graphics/png_snapshot.h"

namespace {

constexpr Colour kWhite = 0xFFFFFF;

// The canvas keeps looking at this object, so a test can change a field after making the canvas
// and the next call sees it. The defaults describe a running program in the foreground.
struct TestState : DisplayState {
  std::int32_t orientation = 1;
  bool suspended = false;
  bool active = true;
  std::int32_t GetOrientation() const override { return orientation; }
  bool IsSuspended() const override { return suspended; }
  bool IsDisplayActive() const override { return active; }
  std::int32_t GetWindowWidth() const override { return 320; }
  std::int32_t GetWindowHeight() const override { return 240; }
};

// Coordinates are the panel's own, in portrait: (10, 309) is word 309 * 240 + 10 = 74170.
std::uint16_t Panel(int x, int y) { return platform::PanelPixels()[y * platform::kPanelWidth + x]; }

// Counts over the whole panel, so a pixel copied to a wrong place is noticed as well as a missing
// one.
int PanelCount(std::uint16_t word) {
  int count = 0;
  for (int i = 0; i < platform::kPanelWidth * platform::kPanelHeight; ++i)
    count += platform::PanelPixels()[i] == word;
  return count;
}

class ScreenCanvasTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenDisplay(nullptr, &display_)); }
  // The two switches belong to the platform and not to the fixture, so a test that turned one off
  // would otherwise spoil those after it.
  void TearDown() override {
    CloseDisplay();
    platform::SetRawFrameBufferEscapeEnabled(true);
    platform::SetGameDisplayEnabled(true);
  }
  // A black screen with the panel in step.
  std::unique_ptr<ScreenCanvas> BlackScreen() {
    auto canvas = std::make_unique<ScreenCanvas>(display_, state_);
    // The panel can still hold white from an earlier test, which would upset the counts. This fill
    // is outside a batch and therefore reaches the panel at once.
    canvas->FillRect(0, 0, 320, 240, 0, 0, 100);
    return canvas;
  }
  // Call this at the end of a test. It writes a picture of the back buffer if a check has failed
  // by then.
  void Snapshot(const ScreenCanvas& canvas) {
    if (HasFailure()) SavePng(*canvas.GetBitmap(), "screen_canvas.png");
  }

  GXDisplayProperties display_;
  TestState state_;
};

TEST_F(ScreenCanvasTest, OpenDisplayDescribesThePortraitPanel) {
  EXPECT_EQ(display_.cxWidth, 240u);
  EXPECT_EQ(display_.cyHeight, 320u);
  EXPECT_EQ(display_.cBPP, 16);
  EXPECT_EQ(display_.cbyPitch, 480);

  // Without the raw frame buffer, OpenDisplay must fall back on the game display. With that
  // switched off too it has nothing left to open and fails.
  platform::SetRawFrameBufferEscapeEnabled(false);
  GXDisplayProperties gx;
  EXPECT_TRUE(OpenDisplay(nullptr, &gx));
  EXPECT_EQ(gx.cxWidth, 240u);
  EXPECT_NE(platform::GXBeginDraw(), nullptr);
  platform::SetGameDisplayEnabled(false);
  EXPECT_FALSE(OpenDisplay(nullptr, &gx));
}

struct TurnCase {
  std::int32_t orientation;
  int x, y;  // logical
  int panelX, panelY;
};

class ScreenTurnTest : public ScreenCanvasTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(ScreenTurnTest, LogicalPointLandsOnThePanel) {
  const TurnCase& c = GetParam();
  state_.orientation = c.orientation;
  auto canvas = BlackScreen();
  // Written straight into the bitmap, so the canvas does not know of it and the panel stays black
  // until FlushRect.
  canvas->GetBitmap()->SetPixel(c.x, c.y, kWhite);
  canvas->FlushRect();
  EXPECT_EQ(canvas->GetScaleMode(), SCALE_NONE);
  EXPECT_EQ(Panel(c.panelX, c.panelY), 0xFFFF);
  EXPECT_EQ(PanelCount(0xFFFF), 1);
  EXPECT_EQ(canvas->GetIntermediateBitmap(), nullptr);  // the panel takes the turned picture
}

// Orientation 1 maps (x, y) to column y, row 319 - x, so (10, 20) lands on (20, 309). Orientation
// 2 maps to column 239 - y, row x, so (0, 0) lands on (239, 0).
INSTANTIATE_TEST_SUITE_P(Orientations, ScreenTurnTest,
                         testing::Values(TurnCase{1, 0, 0, 0, 319}, TurnCase{1, 319, 239, 239, 0},
                                         TurnCase{1, 10, 20, 20, 309}, TurnCase{2, 0, 0, 239, 0}));

TEST_F(ScreenCanvasTest, DrawOutsideABatchCopiesItsTouchedRectangle) {
  auto canvas = BlackScreen();
  canvas->FillRect(10, 10, 5, 5, kWhite, kWhite, 100);
  // A fill of size 5 covers columns and rows 10 to 15, both ends included, so 6 * 6 pixels change
  // in the back buffer. The copy takes 5 * 5 of them.
  EXPECT_EQ(MarkedPixels(*canvas->GetBitmap(), 0).count, 36);
  EXPECT_EQ(PanelCount(0xFFFF), 25);
  // Logical (10..14, 10..14) turns into panel columns 10..14, rows 305..309.
  EXPECT_EQ(Panel(10, 309), 0xFFFF);
  EXPECT_EQ(Panel(14, 305), 0xFFFF);
  Snapshot(*canvas);
}

TEST_F(ScreenCanvasTest, NestedBatchesCopyOnceAtTheOutermostEnd) {
  auto canvas = BlackScreen();
  const std::uint32_t before = platform::PanelEndDrawCount();
  canvas->BeginBatch(nullptr, nullptr);
  // Updates and batches share one nesting count, so this second begin returns 2 and its end must
  // not copy yet.
  EXPECT_EQ(canvas->BeginUpdate(nullptr, nullptr), 2);
  canvas->FillRect(0, 0, 99, 99, kWhite, kWhite, 100);
  canvas->EndUpdate(nullptr);
  EXPECT_EQ(PanelCount(0xFFFF), 0);
  EXPECT_EQ(platform::PanelEndDrawCount(), before);
  canvas->EndBatch(nullptr);
  EXPECT_EQ(platform::PanelEndDrawCount(), before + 1);
  // A fill of size 99 paints 100 pixels each way. At the end of a batch the last column and row
  // arrive as well, unlike after a single draw.
  EXPECT_EQ(PanelCount(0xFFFF), 100 * 100);

  // An end without a begin leaves later draws flushing.
  canvas->EndBatch(nullptr);
  // The surplus end leaves the count at 0 and not at -1, so a later begin starts from the right
  // level.
  EXPECT_EQ(canvas->GetBatchCount(), 0);
}

// A batch over the whole canvas copies only what was drawn since it last reached the display,
// and the display ends as a copy of the whole canvas would leave it.
TEST_F(ScreenCanvasTest, WholeCanvasBatchLeavesTheDisplayAsAWholeCopyWould) {
  auto canvas = BlackScreen();
  // Drawn outside a batch, the fill's last column and row stay in the back buffer only.
  canvas->FillRect(10, 10, 5, 5, kWhite, kWhite, 100);
  EXPECT_EQ(PanelCount(0xFFFF), 25);
  canvas->BeginBatch(nullptr, nullptr);
  canvas->FillRect(200, 100, 9, 9, kWhite, kWhite, 100);
  const std::uint32_t before = platform::PanelEndDrawCount();
  canvas->EndBatch(nullptr);
  // The new square and the edge left over from the first fill lie far apart, and at least two
  // transfers show that they are copied separately.
  EXPECT_GE(platform::PanelEndDrawCount(), before + 2);
  // The first square is now complete with 6 * 6 = 36 pixels, and the second adds 10 * 10.
  EXPECT_EQ(PanelCount(0xFFFF), 36 + 100);
  const std::vector<std::uint16_t> shown(platform::PanelPixels(),
                                         platform::PanelPixels() + 240 * 320);
  // Copying everything must change nothing, which proves that the partial copies missed no pixel.
  canvas->FlushRect();
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), platform::PanelPixels()));

  // A new orientation shows none of the old picture: the next batch copies everything.
  state_.orientation = 2;
  // Nothing is drawn in this batch, yet all must be copied again, since the panel still holds the
  // picture turned the old way.
  canvas->BeginBatch(nullptr, nullptr);
  canvas->EndBatch(nullptr);
  EXPECT_EQ(Panel(239, 0), 0);
  // Still 36 + 100: more would mean that remains of the old orientation had survived.
  EXPECT_EQ(PanelCount(0xFFFF), 136);
  EXPECT_EQ(Panel(240 - 1 - 10, 10), 0xFFFF);  // logical (10, 10) turned the other way
}

TEST_F(ScreenCanvasTest, BatchEndCopiesTheClipItWasGiven) {
  auto canvas = BlackScreen();
  const CanvasRect part{0, 0, 9, 9};
  CanvasRect saved;
  // Makes part the clip and stores the previous one in saved, which EndBatch puts back after
  // copying.
  canvas->BeginBatch(&part, &saved);
  // Filling the bitmap directly ignores the clip, so the whole back buffer turns white and the 100
  // panel pixels show the limit of the copy itself.
  canvas->GetBitmap()->FillSolid(0, 0, 319, 239, 255, 255, 255);
  canvas->EndBatch(&saved);
  EXPECT_EQ(PanelCount(0xFFFF), 100);
  EXPECT_EQ(canvas->GetClip(), (CanvasRect{0, 0, 319, 239}));
}

TEST_F(ScreenCanvasTest, NothingIsDrawnInTheBackgroundOrWhileSuspended) {
  auto canvas = BlackScreen();
  // Each pass has one reason alone for not drawing: first suspended but active, then not suspended
  // but inactive. Either must be enough.
  for (bool background : {true, false}) {
    state_.suspended = background;
    state_.active = background;
    canvas->FillRect(0, 0, 50, 50, kWhite, kWhite, 100);
    canvas->DrawLine(0, 0, 100, 100, 3, kWhite);
    canvas->TintRect(CanvasRect{0, 0, 40, 40}, 90, 90, 90);
    canvas->FlushRect();
    // The back buffer must stay black too, so the drawing is dropped and not kept for later.
    EXPECT_EQ(MarkedPixels(*canvas->GetBitmap(), 0).count, 0);
    EXPECT_EQ(PanelCount(0xFFFF), 0);
  }
}

TEST_F(ScreenCanvasTest, TouchedRectanglePartlyOutsideCopiesOnlyItsInside) {
  auto canvas = BlackScreen();
  auto picture = MakeBitmap(20, 20, PIXEL_BGR24, ROT_NONE, kWhite);
  // From (310, 230) a 20 x 20 picture has 10 columns and 10 rows inside the 320 x 240 canvas,
  // hence the 100 white pixels below.
  canvas->DrawBitmap(310, 230, 20, 20, picture.get(), 0, 0, kNoDrawKey, 100, ROT_NONE);
  // There is no picture to draw, and the rectangle runs past the canvas on all sides. The panel
  // must come out unchanged.
  canvas->DrawBitmap(-1000, -1000, 2000, 2000, nullptr, 0, 0, kNoDrawKey, 100, ROT_NONE);
  EXPECT_EQ(PanelCount(0xFFFF), 100);
  // This is the logical corner (319, 239), the last pixel of the part that fits.
  EXPECT_EQ(Panel(239, 0), 0xFFFF);
}

TEST_F(ScreenCanvasTest, DisplayBitmapsDrawOnlyWhenTheyFitThePanel) {
  auto canvas = BlackScreen();
  Bitmap panel(nullptr, STORAGE_DISPLAY, 240, 320, PIXEL_RGB565, ROT_NONE);
  // The bitmap's storage is the panel itself, so the ten pixels appear without a flush and without
  // being turned.
  panel.FillSolid(0, 0, 9, 0, 255, 255, 255);
  EXPECT_EQ(PanelCount(0xFFFF), 10);
  EXPECT_EQ(panel.GetPixels(), nullptr);  // the pointer is given back after each operation

  Bitmap tooLarge(nullptr, STORAGE_DISPLAY, 480, 640, PIXEL_RGB565, ROT_NONE);
  // At 480 x 640 the bitmap claims four times the panel's pixels, and writing them would run past
  // the frame. Both the fill and the blit must therefore do nothing.
  tooLarge.FillSolid(0, 0, 479, 639, 255, 255, 255);
  auto picture = MakeBitmap(480, 640, PIXEL_RGB565, ROT_NONE, kWhite);
  tooLarge.Blit(0, 0, 479, 639, picture.get(), 0, 0, 0);
  EXPECT_EQ(PanelCount(0xFFFF), 10);
}

TEST_F(ScreenCanvasTest, DisplaysOfOtherSizesScale) {
  // The game display path without an open display gives no frame pointer, so the canvas
  // decides its scaling without touching memory.
  CloseDisplay();
  platform::SetRawFrameBufferEscapeEnabled(false);
  struct Case {
    std::uint32_t width, height;
    std::int32_t orientation;
    int mode;
  };
  // The turned picture is compared with the display. Orientation 1 makes it 240 x 320, so 480 x
  // 640 is exactly double and 240 x 240 needs smoothing. Orientation 0 leaves it 320 x 240, which
  // fits the third display and not the fourth.
  const Case cases[] = {{480, 640, 1, SCALE_DOUBLE},
                        {240, 240, 1, SCALE_SMOOTH},
                        {320, 240, 0, SCALE_NONE},
                        {240, 320, 0, SCALE_SMOOTH}};
  for (const Case& c : cases) {
    state_.orientation = c.orientation;
    // Describes 16-bit words: 2 bytes from column to column and twice the width from row to row.
    const GXDisplayProperties other{c.width, c.height, 2, static_cast<std::int32_t>(c.width * 2),
                                    16,      0};
    ScreenCanvas canvas(other, state_);
    EXPECT_EQ(canvas.GetScaleMode(), c.mode) << c.width << "x" << c.height;
    canvas.FillRect(0, 0, 320, 240, kWhite, kWhite, 100);  // no frame: a no-op transfer
  }
}

// Word rows over a vector, as the scalers take them.
struct Words {
  Words(int width, int height, std::uint16_t fill)
      : width(width), height(height), words(static_cast<std::size_t>(width) * height, fill) {
    for (int y = 0; y < height; ++y)
      rows.push_back(reinterpret_cast<std::uint8_t*>(words.data() + y * width));
  }
  std::uint16_t At(int x, int y) const { return words[y * width + x]; }
  int width, height;
  std::vector<std::uint16_t> words;
  // These point into words, so anything that moves that vector's buffer, or a copy of the struct,
  // leaves them aimed at the old memory.
  std::vector<std::uint8_t*> rows;
};

TEST(PanelScaleTest, DoubleRepeatsEveryPixelTwiceEachWay) {
  Words source(2, 2, 0);
  // Four words replace four. A longer list could move the buffer and make the row pointers stale.
  source.words = {1, 2, 3, 4};
  Words target(5, 5, 9);
  // Source column 1 fills target columns 2 and 3, and rows likewise, so (3, 0) shows word 2 and
  // (1, 3) shows word 3. The fifth column and row keep their 9.
  ScaleDouble565({target.rows.data(), 5, 5}, {source.rows.data(), 2, 2}, 0, 0, 1, 1);
  EXPECT_EQ(target.At(0, 0), 1);
  EXPECT_EQ(target.At(3, 0), 2);
  EXPECT_EQ(target.At(1, 3), 3);
  EXPECT_EQ(target.At(3, 3), 4);
  EXPECT_EQ(target.At(4, 4), 9);  // beyond twice the source
}

TEST(PanelScaleTest, SmoothBlendsNeighboursWithSquaredWeights) {
  Words source(2, 2, 0);
  // The right column is full red and both rows are the same, so blending downwards cannot change
  // the result and the horizontal weights show alone.
  source.words = {0, 0xF800, 0, 0xF800};
  Words target(4, 4, 0x1234);
  ScaleSmooth565({target.rows.data(), 4, 4}, {source.rows.data(), 2, 2}, 0, 0, 2, 2, 1);
  // fx = 2559, stepX = 409: weights 0, 163 and 653 of 1024 of the red neighbour.
  EXPECT_EQ(target.At(0, 0), 0);
  // The second column sits at 409 of 1024, and 409 * 409 / 1024 gives weight 163. Of red 31 that
  // leaves 31 * 163 / 1024 = 4, which expands to 4 * 8 = 32.
  EXPECT_EQ(FromRgb565(target.At(1, 0)).red, 32);
  // At 818 the weight is 653, so red is 31 * 653 / 1024 = 19, or 152 once expanded.
  EXPECT_EQ(FromRgb565(target.At(2, 0)).red, 152);
  EXPECT_EQ(target.At(3, 0), 0x1234);  // no right neighbour: unchanged
  EXPECT_EQ(target.At(0, 3), 0x1234);  // no lower neighbour: unchanged
}

}  // namespace
