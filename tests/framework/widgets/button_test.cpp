/*
 * Sends pen and key input to buttons, check boxes, radio buttons, hot spots and pictures, then
 * checks what is drawn, which notifications reach the log and who holds the pen capture. The skins
 * give each button state its own colour, navy for normal, gold for pressed and grey for disabled,
 * so one sampled pixel tells which image is on display. ButtonTest starts with a button already
 * painted, while the other tests add their own widgets.
 */
#include "framework/ui/button.h"

#include <gtest/gtest.h>

#include "framework/ui/check_box.h"
#include "framework/ui/color_mask_hot_spot.h"
#include "framework/ui/hot_spot.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/radio_button.h"
#include "tests/framework/widgets/widget_screen_test.h"

namespace widget_tests {
namespace {

using framework::NOTIFY_CLICKED;
using Codes = std::vector<std::uint16_t>;

// Returns the pointer with its own type, so a new widget can be skinned and passed to Add in one
// expression without losing its class.
template <typename B>
B* Skinned(B* button) {
  SkinBank& skins = TestSkins();
  button->SetNormalImage(skins.GetSkinBitmap("btnNormal"));
  button->SetPressedImage(skins.GetSkinBitmap("btnPushed"));
  button->SetDisabledImage(skins.GetSkinBitmap("btnDisabled"));
  return button;
}

// The button covers x 20 to 59 and y 20 to 39, which the pen positions in these tests rely on.
class ButtonTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    button = Add(Skinned(new framework::Button(5, 20, 20, 40, 20, screen)));
    Repaint();
  }
  framework::Button* button = nullptr;
};

// The capture taken on pen down routes the pen up to the button. Lifting gives it back, restores
// the normal image and reports one click.
TEST_F(ButtonTest, ShowsPressedWhileThePenIsDownAndClicksWhenLiftedInside) {
  EXPECT_TRUE(Shows(30, 30, kNavy));
  PenDown(30, 30);
  EXPECT_TRUE(Shows(30, 30, kGold));
  EXPECT_EQ(screen->GetCapture(), button);
  PenUp(30, 30);
  EXPECT_TRUE(Shows(30, 30, kNavy));
  EXPECT_EQ(screen->GetCapture(), nullptr);
  EXPECT_EQ(NotifyCodes(log, 5), Codes{NOTIFY_CLICKED});
}

TEST_F(ButtonTest, ClicksOnlyWhenThePenComesUpInsideWithoutTheLastColumnAndRow) {
  struct Case {
    int x, y;
    bool clicks;
  };
  // Column 59 and row 39 are the last ones drawn but do not count as inside. The press always
  // starts at (30, 30), so only the place of lifting decides, and the button must end up released
  // in every case.
  const Case cases[] = {
      {58, 30, true}, {59, 30, false}, {30, 38, true}, {30, 39, false}, {200, 200, false}};
  for (const Case& c : cases) {
    log.clear();
    PenDown(30, 30);
    PenUp(c.x, c.y);
    EXPECT_EQ(NotifyCodes(log, 5).size(), c.clicks ? 1u : 0u) << c.x << "," << c.y;
    EXPECT_FALSE(button->IsPressed());
  }
}

// The keys are sent straight to the button. Return presses it on key down and clicks on key up,
// while another key is reported as not handled.
TEST_F(ButtonTest, EnterDownAndUpClickWithoutThePen) {
  std::int32_t handled = 0;
  framework::SendWidgetMessage(button, platform::WM_KEYDOWN, platform::VK_RETURN, 0, &handled);
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_TRUE(Shows(30, 30, kGold));
  framework::SendWidgetMessage(button, platform::WM_KEYUP, platform::VK_RETURN, 0, &handled);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(NotifyCodes(log, 5), Codes{NOTIFY_CLICKED});
  framework::SendWidgetMessage(button, platform::WM_KEYDOWN, platform::VK_LEFT, 0, &handled);
  EXPECT_EQ(handled, 0);
}

TEST_F(ButtonTest, DisablingReleasesTheCaptureAndDisabledButtonsAreNotHit) {
  PenDown(30, 30);
  ASSERT_EQ(screen->GetCapture(), button);
  // Disabling in mid-press gives up the capture at once, so the pen up that follows produces no
  // click. The later tap checks that a disabled button is not hit either; the one empty list at
  // the end covers both.
  button->SetDisabled(true);
  EXPECT_EQ(screen->GetCapture(), nullptr);
  PenUp(30, 30);
  Repaint();
  EXPECT_TRUE(Shows(30, 30, kGrey));
  driver.Tap(30, 30);
  EXPECT_TRUE(NotifyCodes(log, 5).empty());
}

TEST_F(ButtonTest, ACallbackTakesTheClickInsteadOfTheScreen) {
  int calls = 0;
  // A lambda without captures converts to the plain function pointer SetCallback takes, so the
  // counter has to travel through the context.
  button->SetCallback(&calls,
                      [](void* context, framework::Application*, framework::Widget*,
                         std::uint16_t code) -> std::uint8_t {
                        if (code == NOTIFY_CLICKED) ++*static_cast<int*>(context);
                        return 1;
                      });
  driver.Tap(30, 30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(NotifyCodes(log, 5).empty());
}

// The pressed image also stands for the checked state, which is why gold is still shown after the
// pen is lifted. A second tap clears the check box but not the radio button, yet both report a
// click on each tap.
TEST_F(WidgetScreenTest, CheckBoxTogglesOnEachTapAndRadioButtonStaysChecked) {
  auto* check = Add(Skinned(new framework::CheckBox(6, 20, 60, 40, 20, screen)));
  auto* radio = Add(Skinned(new framework::RadioButton(7, 100, 60, 40, 20, screen)));
  driver.Tap(30, 70);
  EXPECT_TRUE(check->IsChecked());
  EXPECT_TRUE(Shows(30, 70, kGold));
  driver.Tap(30, 70);
  EXPECT_FALSE(check->IsChecked());
  EXPECT_EQ(NotifyCodes(log, 6), (Codes{NOTIFY_CLICKED, NOTIFY_CLICKED}));

  driver.Tap(110, 70);
  driver.Tap(110, 70);
  EXPECT_TRUE(radio->IsChecked());
  EXPECT_EQ(NotifyCodes(log, 7), (Codes{NOTIFY_CLICKED, NOTIFY_CLICKED}));
}

// Lifting outside ends the press without a toggle or a notification, but the capture must still be
// released.
TEST_F(WidgetScreenTest, CheckBoxLiftedOutsideDoesNotToggle) {
  auto* check = Add(Skinned(new framework::CheckBox(6, 20, 60, 40, 20, screen)));
  PenDown(30, 70);
  EXPECT_EQ(screen->GetCapture(), check);
  PenUp(200, 70);
  EXPECT_FALSE(check->IsChecked());
  EXPECT_EQ(screen->GetCapture(), nullptr);
  EXPECT_TRUE(NotifyCodes(log, 6).empty());
}

TEST_F(WidgetScreenTest, DisabledCheckBoxShowsOnlyItsDisabledImage) {
  auto* check = Add(Skinned(new framework::CheckBox(6, 20, 60, 40, 20, screen)));
  check->SetText(u"OK");
  check->SetTextColor(kWhite);
  check->SetDisabled(true);
  Repaint();
  // The caption would have put white into the middle of the box.
  for (int x = 20; x < 60; ++x) ASSERT_TRUE(Shows(x, 70, kGrey)) << x;
}

// Unlike a button, a hot spot needs no press of its own: a pen put down elsewhere and lifted
// inside clicks, and one put down inside and lifted elsewhere does not.
TEST_F(WidgetScreenTest, HotSpotClicksWhereThePenIsLifted) {
  Add(new framework::HotSpot(8, 100, 100, 30, 30, screen));
  PenDown(10, 10);
  PenUp(110, 110);
  EXPECT_EQ(NotifyCodes(log, 8), Codes{NOTIFY_CLICKED});
  log.clear();
  PenDown(110, 110);
  PenUp(10, 10);
  EXPECT_TRUE(NotifyCodes(log, 8).empty());
}

TEST_F(WidgetScreenTest, ColorMaskHotSpotReportsTheMaskColourUnderThePen) {
  Bitmap mask;
  ASSERT_NE(mask.Create(40, 20, PIXEL_BGR24, ROT_NONE, false), nullptr);
  // The mask is filled with the background colour, then columns 10 to 19 get the one reportable
  // colour. Its first component ends up in the lowest byte of the hit colour, giving 0xF8.
  mask.FillSolid(0, 0, 39, 19, 0, 0, 0);
  mask.FillSolid(10, 0, 19, 19, 0xF8, 0, 0);
  auto* spot = Add(new framework::ColorMaskHotSpot(9, {0, 0, 40, 20}, &mask, 0x000000, screen));

  std::int32_t handled = 0;
  // Column 5 is mask background: the message stays unhandled and the hit colour is -1.
  framework::SendWidgetMessage(spot, platform::WM_LBUTTONDOWN, 0, platform::MakePointParam(5, 5),
                               &handled);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(spot->GetHitColor(), -1);

  framework::SendWidgetMessage(spot, platform::WM_LBUTTONDOWN, 0, platform::MakePointParam(12, 5),
                               &handled);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(spot->GetHitColor(), 0xF8);
  framework::SendWidgetMessage(spot, platform::WM_MOUSEMOVE, 0, platform::MakePointParam(12, 6),
                               &handled);
  framework::SendWidgetMessage(spot, platform::WM_LBUTTONUP, 0, platform::MakePointParam(12, 6),
                               &handled);
  // The click is reported on pen down here, not on lifting, and is followed by one report each for
  // the move and the pen up.
  EXPECT_EQ(NotifyCodes(log, 9),
            (Codes{NOTIFY_CLICKED, framework::NOTIFY_PEN_MOVE, framework::NOTIFY_PEN_UP}));
  // Outside the mask the pen is taken without a report.
  framework::SendWidgetMessage(spot, platform::WM_LBUTTONDOWN, 0, platform::MakePointParam(45, 5),
                               &handled);
  // x = 45 is beyond the mask's 40 columns. The message counts as handled, but the three earlier
  // reports remain the only ones.
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(NotifyCodes(log, 9).size(), 3u);
}

TEST_F(WidgetScreenTest, PictureDrawsWithItsColourKey) {
  SkinBank& skins = TestSkins();
  Add(new framework::Picture(10, 0, 0, 320, 240, skins.GetSkinBitmap("gridBack"), screen));
  // Layer 20 puts this picture above the navy background. Without a key its magenta is drawn, and
  // once magenta is the key those pixels are left out and the navy shows through.
  auto* keyed =
      Add(new framework::Picture(11, 10, 10, 12, 12, skins.GetSkinBitmap("keyed"), screen), 20);
  Repaint();
  EXPECT_TRUE(Shows(15, 15, kMagenta));
  keyed->SetColorKey(static_cast<std::int32_t>(kMagenta));
  Repaint();
  EXPECT_TRUE(Shows(15, 15, kNavy));
}

}  // namespace
}  // namespace widget_tests
