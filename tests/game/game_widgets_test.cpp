/*
 * Checks the game's own widgets by drawing them on the headless application's canvas and reading
 * single pixels back, after plain tests of the gradient fill and the cents text. A test makes its
 * bitmaps, adds widgets to layers of the shared screen, then paints or sends pen input and
 * compares positions worked out from the widget's place, frame and margins. Clicks arrive through
 * a callback that counts into the fixture. The slider tests build on the same fixture with one
 * slider set up from the real skins.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "game/amount_slider.h"
#include "game/glow_button.h"
#include "game/glow_edit.h"
#include "game/glow_grid.h"
#include "game/glow_panel.h"
#include "game/glow_picture.h"
#include "game/glow_rich_edit.h"
#include "game/glow_scroll_view.h"
#include "game/icon_button.h"
#include "game/smooth_picture.h"
#include "graphics/canvas.h"
#include "platform/text.h"
#include "tests/game/shell_test_app.h"

namespace game_tests {
namespace {

// The glow panel's two colours: the flat centre and the outer ring of its frame. The widget tests
// below look for the same pair on the screen.
constexpr Colour kInner = 0x11B078;
constexpr Colour kOuter = 0x09583C;

// Reads one pixel of a tightly packed 24-bit buffer as a colour.
Colour PixelAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
  // Rows follow each other without padding and the bytes run blue, green, red. In a buffer 230
  // wide, pixel (0, 45) starts at byte 45 x 230 x 3 = 31050.
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
  return MakeColour(p[2], p[1], p[0]);
}

// The outer colour with half the colour difference added to each channel.
Colour DarkestCorner() {
  // The inner colour is the lighter one, so the sum goes darker than the outer: 0x3C against 0x78
  // gives 0x1E, 0x58 against 0xB0 gives 0x2C, and 0x09 against 0x11 gives 0x05.
  const auto half = [](int outer, int inner) { return outer + (outer - inner) / 2; };
  return MakeColour(half(RedOf(kOuter), RedOf(kInner)), half(GreenOf(kOuter), GreenOf(kInner)),
                    half(BlueOf(kOuter), BlueOf(kInner)));
}

TEST(GradientFill, FillsTheCentreMirrorsTheFrameAndDarkensTheCorners) {
  constexpr int kWidth = 230;
  constexpr int kHeight = 90;
  std::vector<std::uint8_t> pixels(kWidth * kHeight * 3, 0);
  game::GradientFill(pixels.data(), kWidth, kHeight, kInner, kOuter, 3, 1);
  // A frame of 3 leaves rows 3 to 90 - 1 - 3 = 86 and columns 3 to 230 - 1 - 3 = 226 for the flat
  // centre.
  for (int y = 3; y <= 86; ++y) {
    for (int x = 3; x <= 226; ++x) ASSERT_EQ(PixelAt(pixels, kWidth, x, y), kInner) << x << "," << y;
  }
  for (int i = 0; i < 3; ++i) {
    for (int x = 0; x < kWidth; ++x) {
      // Row 0 must equal row 89, row 1 row 88 and row 2 row 87, over the full width and so with
      // the corners.
      ASSERT_EQ(PixelAt(pixels, kWidth, x, i), PixelAt(pixels, kWidth, x, kHeight - 1 - i));
    }
  }
  EXPECT_EQ(PixelAt(pixels, kWidth, 0, 0), DarkestCorner());
  EXPECT_EQ(PixelAt(pixels, kWidth, kWidth - 1, 0), DarkestCorner());
  // The frame's outer ring away from the corners is the outer colour itself.
  EXPECT_EQ(PixelAt(pixels, kWidth, 0, 45), kOuter);
  EXPECT_EQ(PixelAt(pixels, kWidth, 100, 0), kOuter);
}

TEST(GradientFill, LeavesTheBufferAloneForANegativeCurveAndSurvivesTinySizes) {
  // Filled with 7 and not 0, so that even black pixels written by mistake would show.
  std::vector<std::uint8_t> pixels(10 * 10 * 3, 7);
  game::GradientFill(pixels.data(), 10, 10, kInner, kOuter, 3, -1);
  EXPECT_EQ(pixels, std::vector<std::uint8_t>(10 * 10 * 3, 7));
  game::GradientFill(nullptr, 10, 10, kInner, kOuter, 3, 1);
  // Panels narrower or lower than their frame stay inside their buffer.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 9}, {9, 2}, {5, 5}}) {
    // Holds exactly the panel's bytes. With a frame of 3 on both sides, each of these sizes has a
    // side under 6, where the two frames overlap.
    std::vector<std::uint8_t> small(static_cast<std::size_t>(w * h * 3), 0);
    game::GradientFill(small.data(), w, h, kInner, kOuter, 3, 1);
  }
}

struct CentsCase {
  std::int64_t cents;
  const char16_t* text;
};

TEST(CentsText, CutsToWholeCentsAndNeverShowsAMinus) {
  // Negative amounts show as zero. The last two rows are the largest 32-bit integer and 2^53, so
  // the text must come from the full 64-bit count without losing a cent.
  const CentsCase cases[] = {
      {0, u"0.00"},       {-300, u"0.00"},     {1, u"0.01"},
      {500, u"5.00"},     {199, u"1.99"},      {123456789, u"1234567.89"},
      {2147483647, u"21474836.47"}, {9007199254740992, u"90071992547409.92"},
  };
  for (const CentsCase& c : cases) EXPECT_EQ(game::CentsText(c.cents), c.text) << c.cents;
}

// Solid 24-bit pictures made here.
std::unique_ptr<Bitmap> SolidBitmap(int width, int height, Colour colour) {
  auto bitmap = std::make_unique<Bitmap>();
  // The pixel memory has to exist before SetPixel can fill it.
  bitmap->Create(width, height, PIXEL_BGR24, ROT_NONE, false);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap->SetPixel(x, y, colour);
  }
  return bitmap;
}

class GameWidgetsTest : public ShellScreenTest {
 protected:
  // Draws the whole screen at once on the application's canvas, without waiting for a paint
  // message.
  void Paint() { app.screen->Draw(framework::GetAppCanvas()); }
  // A screen-sized picture of one colour under everything.
  void AddBackdrop(Colour colour) {
    // The fixture keeps the bitmap because the picture widget gets only a raw pointer to it.
    backdrop = SolidBitmap(320, 240, colour);
    // Layer 1 lies under the layers the tests give their own widgets.
    app.screen->AddWidget(1, new framework::Picture(1, 0, 0, 320, 240, backdrop.get(), app.screen));
  }
  Colour At(int x, int y) const { return driver.CanvasPixel(x, y); }

  static std::uint8_t CountClick(void* context, framework::Application*, framework::Widget*,
                                 std::uint16_t code) {
    // Other notifications, such as those for a press, may come the same way and must not be
    // counted. The context is the address of the fixture's counter.
    if (code == framework::NOTIFY_CLICKED) ++*static_cast<int*>(context);
    return 1;
  }
  int clicks = 0;
  std::unique_ptr<Bitmap> backdrop;
};

TEST_F(GameWidgetsTest, GlowWidgetsDrawThePanelBehindTheirContent) {
  AddBackdrop(0x000000);
  // Has no bitmap, so what shows in this rectangle is the panel alone.
  auto* picture = new game::GlowPicture(2, 45, 71, 230, 90, nullptr, app.screen);
  app.screen->AddWidget(2, picture);
  auto* list = new game::GlowScrollView(3, 10, 170, 140, 60, framework::SELECT_SINGLE, 11,
                                        app.GetUiSkins(), app.screen);
  list->SetMargins(0, 0, 5, 5);
  list->AddLine(u"Hand#1", 0x000000, 1);
  list->AddLine(u"Hand#2", 0x000000, 2);
  app.screen->AddWidget(2, list);
  auto* grid = new game::GlowGrid(4, 170, 170, 140, 60, framework::SELECT_SINGLE, 20, 20,
                                  app.screen);
  grid->SetBackground(*app.GetBackgroundSkins(), "wndBackgroundAll");
  app.screen->AddWidget(2, grid);
  Paint();
  driver.SaveScreen("glow_widgets");

  // The middle of the 230 x 90 panel, then the middle of its left edge, then its corner: one point
  // for each colour the fill gives.
  EXPECT_EQ(At(45 + 100, 71 + 45), kInner);
  EXPECT_EQ(At(45, 71 + 45), kOuter);
  EXPECT_EQ(At(45, 71), DarkestCorner());
  // Right of and below the two short lines of text, where the list shows only its panel.
  EXPECT_EQ(At(10 + 130, 170 + 50), kInner);
  // A grid with a background picture of its own shows that picture instead of the panel.
  EXPECT_NE(At(170 + 130, 170 + 50), kInner);
  EXPECT_NE(At(170, 170 + 30), kOuter);
}

TEST_F(GameWidgetsTest, GlowGridCellsStartAtThePanelsInnerCorner) {
  constexpr Colour kRed = 0x0000F0;
  constexpr Colour kBlue = 0xF00000;
  auto red = SolidBitmap(20, 20, kRed);
  auto blue = SolidBitmap(20, 20, kBlue);
  auto* grid = new game::GlowGrid(4, 20, 20, 140, 60, framework::SELECT_SINGLE, 20, 20,
                                  app.screen);
  grid->AddPicture(u"a", u"", red.get(), 0, -1);
  grid->AddPicture(u"b", u"", blue.get(), 0, -1);
  grid->SetSelectedKey(u"b");
  app.screen->AddWidget(2, grid);
  Paint();
  // Margin 3 and frame 3, then the picture centred in its 30 x 30 cell.
  EXPECT_EQ(At(31, 31), kRed);
  // The first cell starts at 20 + 3 + 3 = 26 and the picture 5 further in, so it covers 31 to 50
  // and column 30 still shows the panel.
  EXPECT_EQ(At(30, 31), kInner);
  EXPECT_EQ(At(50, 50), kRed);
  // The second cell starts at 26 + 30 = 56, which puts its picture at 61; a third would begin at
  // 91.
  EXPECT_NE(At(61, 31), kBlue) << "the selected picture is tinted";
  EXPECT_NE(At(61, 31), kInner);
  EXPECT_EQ(At(91, 31), kInner) << "no third item";
}

TEST_F(GameWidgetsTest, GlowEntriesDrawTheirTextOnThePanel) {
  AddBackdrop(0x000000);
  auto* edit = new game::GlowEdit(5, 60, 40, 200, 20, framework::EDIT_PASSWORD, app.screen);
  edit->CreateFont(u"Arial", 12, 5, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  edit->SetHorizontalMargins(2, 2);
  edit->SetText(u"secret");
  app.screen->AddWidget(2, edit);
  auto* rich = new game::GlowRichEdit(6, 60, 80, 200, 20, app.GetUiSkins(), 0, app.screen);
  rich->SetFont(u"Arial", 12, 5, 400, 0, 0);
  rich->SetTextColor(0x21437C);
  rich->SetHorizontalMargins(2, 2);
  rich->SetText(u"Nice hand");
  app.screen->AddWidget(2, rich);
  Paint();
  driver.SaveScreen("glow_entries");
  // The password entry stands at 40 and the rich entry at 80, both 20 high, so the same offsets
  // serve for both.
  for (const int top : {40, 80}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(At(60, top + 10), kOuter);
    // Ten pixels in from the right edge, past the end of these short texts, the centre colour must
    // be untouched.
    EXPECT_EQ(At(60 + 190, top + 10), kInner);
    int textPixels = 0;
    for (int x = 62; x < 120; ++x) {
      for (int y = top + 3; y < top + 17; ++y) textPixels += At(x, y) != kInner ? 1 : 0;
    }
    // A low threshold shows that text is there without depending on the exact shapes of the font.
    EXPECT_GT(textPixels, 10) << "the text is drawn over the panel";
  }
}

TEST_F(GameWidgetsTest, AGlowButtonHeldForASecondClicksSixTimes) {
  auto* button = new game::GlowButton(7, 100, 100, 30, 20, app.screen);
  button->SetCallback(&clicks, &CountClick);
  app.screen->AddWidget(6, button);
  driver.PenDown(110, 110);
  driver.RunUntilIdle();
  EXPECT_EQ(clicks, 1);
  driver.RunFor(1000);
  // The press itself counts as the first click, and five more in 1000 ms fit one repeat every 200
  // ms.
  EXPECT_EQ(clicks, 6);
  driver.PenUp(110, 110);
  // Long enough for further repeats to show if the release had not stopped them.
  driver.RunFor(600);
  EXPECT_EQ(clicks, 6) << "letting go neither clicks nor repeats";
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(GameWidgetsTest, AGlowButtonDisabledWhileHeldStopsRepeating) {
  auto* button = new game::GlowButton(8, 100, 100, 30, 20, app.screen);
  button->SetCallback(&clicks, &CountClick);
  app.screen->AddWidget(6, button);
  driver.PenDown(110, 110);
  driver.RunFor(250);
  // One click from the press and one repeat by 250 ms; the pen stays down from here on, so only
  // the disabling can stop the count.
  EXPECT_EQ(clicks, 2);
  button->SetDisabled(true);
  driver.RunFor(1000);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(button->IsPressed());
}

class AmountSliderTest : public GameWidgetsTest {
 protected:
  void SetUp() override {
    GameWidgetsTest::SetUp();
    SkinBank* skins = app.GetUiSkins();
    Bitmap* track = skins->GetSkinBitmap("wndGBSliderMessageBoxSlider");
    Bitmap* thumb = skins->GetSkinBitmap("wndGBSliderMessageBoxSliderInd");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(thumb, nullptr);
    // Read from the skin, so the positions worked out in the tests follow the real thumb picture.
    thumbWidth = thumb->GetLogicalWidth();
    // The first two rectangles are 45 wide and sit at the two ends, the second at 138 to fill the
    // width of 183. They match the margins of 45 set below, which keep the thumb's track between
    // them.
    slider = new game::AmountSlider(17, kX, kY, 183, 28, {0, 16, 45, 7}, {138, 16, 45, 7},
                                    {8, 5, 45, 7}, app.screen);
    slider->SetImages(track, thumb);
    slider->SetPressedImages(track, thumb);
    slider->SetDisabledImages(track, thumb);
    Colour key = 0;
    // The track's own key is used, so the parts the skin marks as transparent let the screen
    // through.
    ASSERT_TRUE(skins->GetSkinColourKey("wndGBSliderMessageBoxSlider", key));
    slider->SetColorKey(static_cast<std::int32_t>(key));
    slider->SetMargins(45, 45);
    // Values are in cents: the range is 5.00 to 20.00 in steps of 1.00.
    slider->SetMin(500);
    slider->SetMax(2000);
    slider->SetStep(100);
    slider->SetValue(500);
    slider->SetValueFont(app.FindFont("SmallAvatar"));
    slider->SetCallback(&clicks, &CountClick);
    app.screen->AddWidget(46, slider);
  }
  // The thumb's left edge on the screen.
  int ThumbLeft() const {
    // The thumb's left edge can travel the width less both margins and the thumb itself, 93 -
    // thumbWidth pixels. That distance stands for the 1500 between minimum and maximum: 500 gives
    // offset 0 and 2000 the full track.
    const int track = 183 - 45 - 45 - thumbWidth;
    return kX + 45 + (slider->GetValue() - 500) * track / 1500;
  }
  static constexpr int kX = 70;
  static constexpr int kY = 100;
  game::AmountSlider* slider = nullptr;
  int thumbWidth = 0;
};

TEST_F(AmountSliderTest, TheValueLabelShowsTheAmountBesideTheThumb) {
  AddBackdrop(0x808080);
  Paint();
  driver.SaveScreen("amount_slider");
  EXPECT_EQ(slider->GetValueLabel().GetText(), u"5.00");
  // The label's rectangle counts from the slider's corner, not the screen's, which is why kX is
  // taken off ThumbLeft() further down. At the minimum the thumb stands at the margin, so the
  // label begins at 45 plus its width.
  EXPECT_EQ(slider->GetValueLabel().GetRect()->left, 45 + thumbWidth);
  slider->SetValue(1950);
  Paint();
  EXPECT_EQ(slider->GetValueLabel().GetText(), u"19.50");
  EXPECT_EQ(slider->GetValueLabel().GetRect()->left, ThumbLeft() - kX + thumbWidth);
}

TEST_F(AmountSliderTest, RedrawPutsTheScreenBackUnderTheSlider) {
  AddBackdrop(0x204060);
  Paint();
  // A keyed pixel of the track: the backdrop shows through it.
  int keyedX = -1;
  // Finds the first column in the slider's second row where the backdrop is still visible after
  // painting.
  for (int x = kX; x < kX + 183 && keyedX < 0; ++x) {
    if (At(x, kY + 1) == 0x204060u) keyedX = x;
  }
  ASSERT_GE(keyedX, 0);
  Canvas* canvas = framework::GetAppCanvas();
  // White over the slider, and over a patch far from it, makes what Redraw puts back easy to tell
  // from what it leaves.
  canvas->FillRect(kX, kY, 183, 28, 0xFFFFFF, 0xFFFFFF, 100);
  canvas->FillRect(0, 0, 10, 10, 0xFFFFFF, 0xFFFFFF, 100);
  slider->Redraw(canvas);
  EXPECT_EQ(At(keyedX, kY + 1), 0x204060u);
  EXPECT_EQ(At(5, 5), 0xFFFFFFu) << "only the slider's rectangle is repainted";
  slider->SetRedrawBehind(false);
  canvas->FillRect(kX, kY, 183, 28, 0xFFFFFF, 0xFFFFFF, 100);
  slider->Redraw(canvas);
  // With the redraw behind switched off, the slider draws over what is there, so the white stays
  // in the keyed pixel.
  EXPECT_EQ(At(keyedX, kY + 1), 0xFFFFFFu);
}

TEST_F(AmountSliderTest, PagingPastTheMaximumIsGivenBackByTheNextPageLeft) {
  slider->SetValue(1950);
  // Near the right end and so beyond the thumb. The page is one step: 1950 + 100 = 2050, of which
  // only 2000 shows.
  driver.Tap(kX + 180, kY + 14);
  EXPECT_EQ(slider->GetValue(), 2000);
  EXPECT_EQ(slider->GetValueLabel().GetText(), u"20.00");
  driver.Tap(kX + 2, kY + 14);
  // The 50 past the end still counts: 2050 - 100 = 1950, not 1900. The next page left is an
  // ordinary one, down to 1850.
  EXPECT_EQ(slider->GetValue(), 1950);
  driver.Tap(kX + 2, kY + 14);
  EXPECT_EQ(slider->GetValue(), 1850);
  // Each of the three taps reports one click, the one stopped at the maximum included.
  EXPECT_EQ(clicks, 3);
}

TEST_F(AmountSliderTest, DraggingTheThumbSnapsToTheNearestStep) {
  const int grab = ThumbLeft() + thumbWidth / 2;
  const int track = 183 - 45 - 45 - thumbWidth;
  // Two steps and a little more than half of the third.
  const int to = grab + (260 * track + 1499) / 1500;
  driver.Drag(grab, kY + 14, to, kY + 14, 4);
  EXPECT_EQ(slider->GetValue(), 800);
  EXPECT_GT(clicks, 0);
}

TEST_F(GameWidgetsTest, IconButtonShowsTheIconOfItsState) {
  constexpr Colour kKey = 0xFF00FF;
  auto face = SolidBitmap(40, 20, 0x202020);
  auto normal = SolidBitmap(10, 10, 0x00C000);
  auto pushed = SolidBitmap(10, 10, 0xC00000);
  // One keyed pixel in the icon's corner shows whether the key is honoured.
  normal->SetPixel(0, 0, kKey);
  auto* button = new game::IconButton(9, 200, 20, 40, 20, app.screen);
  button->SetNormalImage(face.get());
  button->SetPressedImage(face.get());
  button->SetIcon(normal.get());
  button->SetPushedIcon(pushed.get());
  // Puts the icon's corner at (200 + 5, 20 + 4) = (205, 24), the point the checks count from.
  button->SetIconOffset(5, 4);
  button->SetIconColourKey(static_cast<std::int32_t>(kKey));
  app.screen->AddWidget(6, button);
  Paint();
  EXPECT_EQ(At(205 + 3, 24 + 3), 0x00C000u);
  EXPECT_EQ(At(205, 24), 0x202020u) << "the icon's key shows the state image";
  EXPECT_EQ(At(201, 21), 0x202020u);
  // The pen stays down through the second paint, because the pushed icon shows only while the
  // button is held.
  driver.PenDown(210, 30);
  driver.RunUntilIdle();
  Paint();
  EXPECT_EQ(At(205 + 3, 24 + 3), 0xC00000u);
  driver.PenUp(210, 30);
}

TEST_F(GameWidgetsTest, SmoothPictureBlendsItsEdgesWithTheBackground) {
  constexpr Colour kKey = 0xFF00FF;
  constexpr Colour kBack = 0x000000;
  constexpr Colour kFront = 0xFCFCFC;
  AddBackdrop(kBack);
  // A square button with a keyed border a pixel wide.
  auto picture = SolidBitmap(18, 18, kKey);
  // Leaves a 16 x 16 square inside the keyed border. Its corner pixel touches five keyed pixels,
  // three along each side with one shared, and a pixel along an edge touches three. One quarter of
  // 0xFC, 252, is 63.
  for (int y = 1; y < 17; ++y) {
    for (int x = 1; x < 17; ++x) picture->SetPixel(x, y, kFront);
  }
  auto* smooth = new game::SmoothPicture(5, 100, 100, 18, 18, picture.get(), app.screen);
  smooth->SetColorKey(static_cast<std::int32_t>(kKey));
  app.screen->AddWidget(3, smooth);
  Paint();
  EXPECT_EQ(At(100 + 8, 100 + 8), kFront) << "inside, the picture is copied";
  EXPECT_EQ(At(100, 100), kBack) << "the key shows the background";
  // A corner pixel has five transparent neighbours: four quarters of background.
  EXPECT_EQ(At(101, 101), kBack);
  // An edge pixel has three: three quarters background, one quarter picture.
  EXPECT_EQ(At(108, 101), MakeColour(0xFC / 4, 0xFC / 4, 0xFC / 4));
}

// A repaint of part of the screen draws the part of the picture inside its clip and leaves
// the rest as it was.
TEST_F(GameWidgetsTest, SmoothPictureDrawsOnlyWhatTheClipReaches) {
  constexpr Colour kBack = 0x204060;
  constexpr Colour kFront = 0xFCFCFC;
  auto picture = SolidBitmap(18, 18, kFront);
  auto* smooth = new game::SmoothPicture(5, 100, 100, 18, 18, picture.get(), app.screen);
  app.screen->AddWidget(3, smooth);
  Canvas* canvas = framework::GetAppCanvas();
  // Laid down without drawing the screen, so each picture pixel found later comes from one of the
  // clipped draws.
  canvas->FillRect(0, 0, 319, 239, kBack, kBack, 100);
  // The picture covers 100 to 117 both ways. The first clip reaches its columns 115 to 117 and the
  // last its rows 100 and 101; the middle two end at column 99 and start at row 118, each just
  // missing it.
  for (const CanvasRect clip : {CanvasRect{115, 0, 200, 239}, CanvasRect{0, 0, 99, 239},
                                CanvasRect{0, 118, 319, 239}, CanvasRect{0, 0, 319, 101}}) {
    canvas->SetClip(clip);
    smooth->Draw(canvas);
  }
  canvas->ResetClip();
  EXPECT_EQ(At(115, 108), kFront) << "inside the first clip";
  EXPECT_EQ(At(108, 101), kFront) << "inside the last clip";
  // One column left of the first clip, and on the next line one row below the last: clip edges are
  // inclusive, so these are the nearest pixels that must stay untouched.
  EXPECT_EQ(At(114, 108), kBack) << "inside no clip";
  EXPECT_EQ(At(108, 102), kBack) << "inside no clip";
}

}  // namespace
}  // namespace game_tests
