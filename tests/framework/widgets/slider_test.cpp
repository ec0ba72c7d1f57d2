/*
 * Checks how the slider turns pen, tap and key input into values and reports, then how the
 * progress bar fills and how the animation runs on its timer. A slider test sets a range and a
 * step, moves the thumb and reads the value back; an offset along the track stands for the same
 * share of the range. SetValue sends no report, so `log` shows what the input caused. The fill and
 * frame tests judge by colours on the painted screen.
 */
#include "framework/ui/slider.h"

#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "framework/ui/animation.h"
#include "framework/ui/messages.h"
#include "framework/ui/progress_bar.h"
#include "tests/framework/widgets/widget_screen_test.h"

namespace widget_tests {
namespace {

// A slider 210 pixels wide at x = 10 with a 10-pixel thumb and a right margin of 10: its
// track is 190 pixels long.
class SliderTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    slider = Add(new framework::Slider(20, 10, 100, 210, 16, screen));
    slider->SetImages(TestSkins().GetSkinBitmap("track"), TestSkins().GetSkinBitmap("thumb"));
    slider->SetPressedImages(TestSkins().GetSkinBitmap("track"),
                             TestSkins().GetSkinBitmap("thumb"));
    slider->SetMargins(0, 10);
  }
  framework::Slider* slider = nullptr;
};

TEST_F(SliderTest, DraggingSnapsToTheNearestStepAndStaysInRange) {
  slider->SetMargins(0, 0);  // a 200-pixel track starting at x = 15 under the pen
  slider->SetMax(100);
  slider->SetStep(10);
  struct Case {
    int x;
    std::int32_t value;
  };
  // 14 of 200 pixels make 7, which snaps to 10. 10 pixels make 5, exactly half a step, which goes
  // down to 0. 196 pixels make 98, which snaps to 100. x = 5 lies left of the slider, so the value
  // stays at 0.
  const Case cases[] = {{15 + 14, 10},   {15 + 10, 0}, {15 + 100, 50},
                        {15 + 300, 100}, {5, 0},       {15 + 196, 100}};
  for (const Case& c : cases) {
    slider->SetValue(0);
    PenDown(15, 108);  // on the thumb at value 0
    ASSERT_TRUE(slider->IsDragging());
    // Outside the slider the value no longer follows: the last point inside holds.
    PenMove(std::min(c.x, 218), 108);
    PenMove(c.x, 108);
    PenUp(c.x, 108);
    EXPECT_EQ(slider->GetValue(), c.value) << "pen at " << c.x;
    EXPECT_FALSE(slider->IsDragging());
  }
}

TEST_F(SliderTest, TheEndOfTheTrackIsTheMaximumWhereTheStepsDoNotReachIt) {
  slider->SetMargins(0, 0);  // a 200-pixel track starting at x = 15 under the pen
  slider->SetMin(26);
  slider->SetMax(19973);  // 26 + 5 k never lands on it
  slider->SetStep(5);
  struct Case {
    int x;
    std::int32_t value;
  };
  // 199 pixels stand for 199 * 19947 / 200 = 19847 above the minimum. The nearest whole step is
  // 3969 * 5 = 19845, and 26 + 19845 = 19871. From 200 pixels on, the maximum itself is taken.
  const Case cases[] = {{15 + 200, 19973}, {218, 19973}, {15 + 199, 19871}, {15, 26}};
  for (const Case& c : cases) {
    slider->SetValue(26);
    PenDown(15, 108);  // on the thumb at the minimum
    ASSERT_TRUE(slider->IsDragging());
    PenMove(c.x, 108);
    PenUp(c.x, 108);
    EXPECT_EQ(slider->GetValue(), c.value) << "pen at " << c.x;
  }
}

TEST_F(SliderTest, TapsBesideTheThumbPageAndGiveBackTheCutOffPart) {
  slider->SetMax(25);
  slider->SetStep(10);
  slider->SetValue(20);
  driver.Tap(12, 108);  // left of the thumb, which sits near the right end
  EXPECT_EQ(slider->GetValue(), 10);
  slider->SetValue(20);
  driver.Tap(200, 108);
  EXPECT_EQ(slider->GetValue(), 25);
  // The page up from 20 was cut from 30 to 25. The way back gives up only those 5, so the value
  // returns to 20 and not to 15.
  driver.Tap(12, 108);
  EXPECT_EQ(slider->GetValue(), 20);
  driver.Tap(12, 108);
  EXPECT_EQ(slider->GetValue(), 10);
  // One report for each of the four taps; the two SetValue calls add none.
  EXPECT_EQ(NotifyCodes(log, 20).size(), 4u);
}

TEST_F(SliderTest, ADragStartedOnTheThumbNeverPages) {
  slider->SetMax(100);
  slider->SetStep(10);
  slider->SetValue(50);
  // The thumb of value 50 starts at 10 + 50 * 190 / 100 = 105.
  PenDown(106, 108);
  ASSERT_TRUE(slider->IsDragging());
  EXPECT_EQ(screen->GetCapture(), slider);
  // The pen is lifted far right of the thumb without a move in between. The release neither pages
  // nor shifts the value, but it does give up the capture.
  PenUp(200, 108);
  EXPECT_EQ(slider->GetValue(), 50);
  EXPECT_EQ(screen->GetCapture(), nullptr);
}

TEST_F(SliderTest, ArrowKeysStepWithoutClampingAndReportOnRelease) {
  slider->SetMax(25);
  slider->SetStep(10);
  slider->SetValue(20);
  std::int32_t handled = 0;
  framework::SendWidgetMessage(slider, platform::WM_KEYDOWN, platform::VK_RIGHT, 0, &handled);
  // The value was below the maximum, so the step is taken whole and passes 25. The next press
  // finds it beyond the maximum and changes nothing.
  EXPECT_EQ(slider->GetValue(), 30);
  framework::SendWidgetMessage(slider, platform::WM_KEYDOWN, platform::VK_RIGHT, 0, &handled);
  EXPECT_EQ(slider->GetValue(), 30);
  EXPECT_TRUE(NotifyCodes(log, 20).empty());
  // The presses changed the value silently; the release sends a single report for both.
  framework::SendWidgetMessage(slider, platform::WM_KEYUP, platform::VK_RIGHT, 0, &handled);
  EXPECT_EQ(NotifyCodes(log, 20), std::vector<std::uint16_t>{framework::NOTIFY_CLICKED});
}

TEST_F(SliderTest, RangesAndStepsBeyondThirtyTwoBitsStayInRange) {
  constexpr std::int32_t kMost = 2'147'483'647;
  slider->SetMin(-kMost - 1);
  slider->SetMax(kMost);
  slider->SetStep(kMost);
  // 2147483642 - 2147483647 = -5. One more step would give -2147483652, which is below the minimum
  // and does not fit in 32 bits, so the value stops at the minimum.
  slider->SetValue(kMost - 5);
  std::int32_t handled = 0;
  framework::SendWidgetMessage(slider, platform::WM_KEYDOWN, platform::VK_LEFT, 0, &handled);
  EXPECT_EQ(slider->GetValue(), -5);
  framework::SendWidgetMessage(slider, platform::WM_KEYDOWN, platform::VK_LEFT, 0, &handled);
  EXPECT_EQ(slider->GetValue(), -kMost - 1);
  slider->SetValue(0);
  // The thumb of the middle value sits in the middle of the 190-pixel track.
  PenDown(10 + 95 + 2, 108);
  ASSERT_TRUE(slider->IsDragging());
  // Two whole steps up from the minimum end at 2147483646, one short of the maximum.
  PenMove(210, 108);
  PenUp(210, 108);
  EXPECT_EQ(slider->GetValue(), kMost);  // the track's end, which no whole step reaches
  slider->SetValue(kMost - 5);
  driver.Tap(12, 108);
  EXPECT_EQ(slider->GetValue(), -5);
}

TEST_F(WidgetScreenTest, ASliderTooNarrowForItsThumbDoesNotDivideByZero) {
  auto* slider = Add(new framework::Slider(21, 10, 100, 10, 16, screen));
  slider->SetImages(TestSkins().GetSkinBitmap("track"), TestSkins().GetSkinBitmap("thumb"));
  slider->SetMax(100);
  // The 10-pixel thumb takes up the whole width, so no track length is left to divide by, and the
  // drag leaves the value at 0.
  PenDown(12, 108);
  PenMove(15, 108);
  PenUp(15, 108);
  EXPECT_EQ(slider->GetValue(), 0);
}

TEST_F(WidgetScreenTest, ProgressBarFillsInProportionToItsValue) {
  // Inner width 80: 100 - 1 - margins 10 and 9.
  auto* bar = Add(new framework::ProgressBar(22, 20, 150, 101, 12, screen));
  bar->SetRange(0, 100);
  bar->SetMargins(2, 2, 10, 10);
  struct Case {
    std::int32_t value;
    int filledTo;  // last filled column on screen, or -1 for none
  };
  // At 1 the fill is less than a pixel wide and nothing shows. At 50 it covers 40 columns, x = 30
  // to 69, and at 100 it covers 81, up to x = 110.
  const Case cases[] = {{1, -1}, {50, 30 + 40 - 1}, {100, 30 + 81 - 1}};
  for (const Case& c : cases) {
    bar->SetValue(c.value);
    Repaint();
    const std::uint16_t fill = test_support::Rgb565(0xC00000);
    EXPECT_EQ(At(31, 155) == fill, c.filledTo >= 0) << c.value;
    if (c.filledTo >= 0) {
      EXPECT_EQ(At(c.filledTo, 155), fill) << c.value;
      EXPECT_NE(At(c.filledTo + 2, 155), fill) << c.value;
    }
  }
}

TEST_F(WidgetScreenTest, AnimationCyclesItsFramesOnItsTimerAndKeepsTheLastWhenStopped) {
  SkinBank& skins = TestSkins();
  auto* animation = Add(new framework::Animation(23, 200, 20, 16, 16, screen));
  for (const char* name : {"frame0", "frame1", "frame2", "frame3"}) {
    animation->AddFrame(skins.GetSkinBitmap(name));
  }
  animation->SetInterval(150);
  ASSERT_TRUE(animation->Start());
  const std::uint32_t expected[] = {kRed, kGreen, kNavy, kGold, kRed};
  const int paintsBefore = screen->paints;
  // Each run lasts one interval and brings one new frame and one paint; the fifth wraps round to
  // the first colour.
  for (const std::uint32_t colour : expected) {
    driver.RunFor(150);
    EXPECT_TRUE(Shows(205, 25, colour));
  }
  EXPECT_EQ(screen->paints - paintsBefore, 5);
  animation->Stop();
  driver.RunFor(600);
  EXPECT_TRUE(Shows(205, 25, kRed));
  EXPECT_EQ(screen->paints - paintsBefore, 5);
}

TEST_F(WidgetScreenTest, ADeletedAnimationLeavesNoTimerBehind) {
  auto* animation = Add(new framework::Animation(24, 200, 20, 16, 16, screen));
  animation->AddFrame(TestSkins().GetSkinBitmap("frame0"));
  animation->Start();
  // RemoveWidget hands the widget back, and the caller then deletes it.
  delete screen->RemoveWidget(animation);
  EXPECT_FALSE(framework::GetApplication()->HasWidgetTimer(framework::WidgetTimerId(24, 1)));
  driver.RunFor(1000);
}

}  // namespace
}  // namespace widget_tests
