/*
 * Checks the pixels a small screen produces at start, after taps and keys, and while a dialog is
 * open. DemoScreen paints felt and its widgets, and FormPicture starts it in a headless driver and
 * compares colours as RGB565. Return enters the dialog's modal loop inside OnMessage, so the
 * dialog tests queue a callback that takes the picture and then presses Escape. Without that
 * callback the key press would not return.
 */
#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "graphics/canvas.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"
#include "tests/support/probes.h"

namespace {

using test_support::MessageLog;
using test_support::Picture;
using test_support::ProbePopup;
using test_support::ProbeWidget;
using test_support::Rgb565;

// Colours with red in the low byte.
constexpr std::uint32_t kFelt = 0x3A6B1E;
// Red is the low byte, so 0xC04020 has red 0x20, green 0x40 and blue 0xC0.
constexpr std::uint32_t kBlue = 0xC04020;
constexpr std::uint32_t kGold = 0x30B0E0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A small screen: felt, two boxes that change colour when tapped, a marker that the arrow
// keys move, and Return opening a dialog that Escape closes.
class DemoScreen : public framework::Form {
 public:
  DemoScreen() : Form(1, 0, 0, 320, 240, nullptr) {
    for (int i = 0; i < 2; ++i) {
      // The boxes get ids 10 and 11 and start at x 40 and 180. The first covers x 40 to 139 and y
      // 60 to 119, so x 140 to 179 between them stays felt.
      auto* box = new ProbeWidget(10 + i, 40 + i * 140, 60, 100, 60, &log, kBlue);
      box->onMessage = [this, box](std::uint32_t message) {
        // The colour changes on pen up, so one tap switches it once.
        if (message != platform::WM_LBUTTONUP) return;
        box->color = box->color == kBlue ? kGold : kBlue;
        box->Draw(framework::GetAppCanvas());  // widgets redraw themselves at once
      };
      AddWidget(20, box);
    }
    marker = new ProbeWidget(20, 150, 180, 20, 20, &log, kWhite);
    AddWidget(30, marker);
  }

  framework::LRESULT OnMessage(framework::Application*, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM,
                               std::int32_t* handled) override {
    Canvas* canvas = framework::GetAppCanvas();
    if (message == platform::WM_PAINT) {
      canvas->BeginUpdate(nullptr, nullptr);
      // The fill covers the whole screen and so has to come before Draw, or it would paint over
      // the widgets. It also erases the marker's old place after a move.
      canvas->FillRect(0, 0, 319, 239, kFelt, kFelt, 100);
      Draw(canvas);
      canvas->EndUpdate(nullptr);
      *handled = 1;
    } else if (message == platform::WM_KEYDOWN &&
               (wParam == platform::VK_LEFT || wParam == platform::VK_RIGHT)) {
      const int step = wParam == platform::VK_RIGHT ? 40 : -40;
      const framework::RECT r = *marker->GetRect();
      // Both x edges move by the same step, which keeps the marker 20 wide: from 150 one step
      // right gives 190 to 210.
      marker->SetRect({r.left + step, r.top, r.right + step, r.bottom});
      // The message comes back into this method as WM_PAINT and redraws the screen with the marker
      // in its new place.
      framework::SendAppMessage(platform::WM_PAINT, 0, 0);
      *handled = 1;
    } else if (message == platform::WM_KEYDOWN && wParam == platform::VK_RETURN) {
      // The dialog can live on the stack because DoModal keeps this block running until the dialog
      // has ended. The hook's reference to it is valid for the same time.
      ProbePopup dialog(2, 60, 40, 200, 120, this, &log);
      // A background picture on layer 1 replaces the plain box.
      if (dialogWithBackground) dialog.AddWidget(1, new ProbeWidget(30, 0, 0, 50, 50, &log, kGold));
      dialog.onMessage = [&dialog](std::uint32_t m, framework::WPARAM key, framework::LPARAM,
                                   std::int32_t* taken) {
        if (m == platform::WM_KEYDOWN && key == platform::VK_ESCAPE) {
          dialog.EndModal(1);
          *taken = 1;
        }
      };
      // Takes the 1 that Escape passed to EndModal. Until a dialog has ended, dialogResult is -1.
      dialogResult = dialog.DoModal();
      *handled = 1;
    }
    return 0;
  }

  MessageLog log;
  ProbeWidget* marker = nullptr;
  std::int32_t dialogResult = -1;
  bool dialogWithBackground = false;
};

class FormPicture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.Start(app)); }

  void ExpectColour(const Picture& picture, int x, int y, std::uint32_t rgb) {
    EXPECT_EQ(picture.At(x, y), Rgb565(rgb)) << "at " << x << "," << y;
  }

  void TearDown() override {
    if (HasFailure())
      std::printf("screen saved as %s\n",
                  driver.SaveScreen(::testing::UnitTest::GetInstance()->current_test_info()->name())
                      .c_str());
  }

  DemoScreen* screen = nullptr;
  // The app creates its form through this factory, and screen stays null until then. Tests can use
  // it because SetUp has started the app.
  test_support::FormApp app{[this] { return screen = new DemoScreen; }};
  test_support::HeadlessDriver driver;
};

TEST_F(FormPicture, ShowsTheScreenTurnedBackToLandscape) {
  const Picture picture = driver.Screen();
  ASSERT_EQ(picture.pixels.size(), 320u * 240u);
  ExpectColour(picture, 0, 0, kFelt);
  ExpectColour(picture, 319, 239, kFelt);
  ExpectColour(picture, 40, 60, kBlue);
  // The first box's last pixel is at 40 + 100 - 1 = 139 and 60 + 60 - 1 = 119, so x 141 is felt
  // again.
  ExpectColour(picture, 139, 119, kBlue);
  ExpectColour(picture, 141, 60, kFelt);
  ExpectColour(picture, 160, 190, kWhite);
  EXPECT_EQ(driver.CanvasPixel(40, 60), kBlue);  // the logical back buffer keeps 24 bits
  // The panel itself is portrait: logical (0, 0) is its bottom-left pixel.
  const std::vector<std::uint16_t> panel = driver.Panel();
  // The panel is 240 wide. Logical x counts up from the bottom row and logical y is the column, so
  // (40, 60) is row 319 - 40 = 279, column 60.
  EXPECT_EQ(panel[279 * 240 + 60], Rgb565(kBlue));  // logical (40, 60)
}

TEST_F(FormPicture, TapsAndKeysChangeThePicture) {
  // (200, 80) lies in the second box, which covers x 180 to 279. The first box has to keep its
  // blue.
  driver.Tap(200, 80);
  Picture picture = driver.Screen();
  ExpectColour(picture, 200, 80, kGold);
  ExpectColour(picture, 60, 80, kBlue);

  // Two steps of 40 take the marker from 150 to 230. It then covers x 230 to 249, so 235 is white
  // and 160 is felt.
  driver.PressKey(SDLK_RIGHT);
  driver.PressKey(SDLK_RIGHT);
  picture = driver.Screen();
  ExpectColour(picture, 160, 190, kFelt);
  ExpectColour(picture, 235, 190, kWhite);
  ExpectColour(picture, 200, 80, kGold);  // the repaint keeps the tapped colour
}

TEST_F(FormPicture, DialogWashesTheScreenUntilEscapeEndsIt) {
  Picture during;
  // Runs inside the dialog's loop, where the screen shows the dialog. The picture has to be taken
  // before Escape closes it.
  driver.WhenIdle([&] {
    during = driver.Screen();
    driver.KeyDown(SDLK_ESCAPE);
  });
  driver.PressKey(SDLK_RETURN);
  EXPECT_EQ(screen->dialogResult, 1);
  ASSERT_FALSE(during.pixels.empty());
  // Outside the box the felt is washed with 30 % white; the box is plain silver.
  EXPECT_NE(during.At(10, 10), Rgb565(kFelt));
  EXPECT_NE(during.At(10, 10), Rgb565(kWhite));
  // (160, 100) is inside the dialog, which covers x 60 to 259 and y 40 to 159. It also lies
  // between the two boxes, so it shows felt once the dialog is gone.
  EXPECT_EQ(during.At(160, 100), Rgb565(0xC0C0C0));
  const Picture after = driver.Screen();
  ExpectColour(after, 10, 10, kFelt);
  ExpectColour(after, 160, 100, kFelt);
  ExpectColour(after, 60, 80, kBlue);
}

TEST_F(FormPicture, DialogWithABackgroundOnLayerOneDrawsNoBox) {
  screen->dialogWithBackground = true;
  Picture during;
  driver.WhenIdle([&] {
    during = driver.Screen();
    driver.KeyDown(SDLK_ESCAPE);
  });
  driver.PressKey(SDLK_RETURN);
  ASSERT_FALSE(during.pixels.empty());
  // The background covers 50 x 50 from the dialog's corner at (60, 40), so (70, 50) is on it and
  // (160, 100) is not. At the latter the washed screen shows through, just as at (10, 10) outside
  // the dialog.
  EXPECT_EQ(during.At(70, 50), Rgb565(kGold));        // the background, at the dialog's origin
  EXPECT_EQ(during.At(160, 100), during.At(10, 10));  // washed felt where the box would be
}

}  // namespace
