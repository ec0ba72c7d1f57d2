/*
 * Checks that a container draws its children at an offset, passes pen input on to them, takes
 * their notifications and handles what they leave. The fixture puts a button at (10, 10) in a
 * container at (100, 50), so the button starts at (110, 60) on screen. The container and the
 * screen keep separate logs, which shows which of the two a message reached.
 */
#include "framework/ui/container.h"

#include <gtest/gtest.h>

#include "framework/ui/button.h"
#include "framework/ui/messages.h"
#include "graphics/canvas.h"
#include "tests/framework/widgets/widget_screen_test.h"

namespace widget_tests {
namespace {

// A container that logs what reaches its own handler.
class LoggingContainer : public framework::Container {
 public:
  using Container::Container;
  // Records the message and leaves the handled output untouched. The base handler is not called.
  framework::LRESULT OnMessage(framework::Application*, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t*) override {
    log.push_back({GetId(), message, wParam, lParam});
    return 0;
  }
  test_support::MessageLog log;
};

class ContainerTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    box = Add(new LoggingContainer(30, framework::BoxRect(100, 50, 100, 80), nullptr, screen));
    button = new framework::Button(31, 10, 10, 40, 20, box);
    button->SetNormalImage(TestSkins().GetSkinBitmap("btnNormal"));
    button->SetPressedImage(TestSkins().GetSkinBitmap("btnPushed"));
    // Uses the pressed bitmap again, so a hovered button shows gold just as a pressed one does.
    button->SetFocusedImage(TestSkins().GetSkinBitmap("btnPushed"));
    box->AddChild(1, button);
    // Setting up sends messages too, and the tests below expect to see only those they cause.
    box->log.clear();
    Repaint();
  }
  std::vector<std::uint32_t> BoxMessages() const { return test_support::MessagesOf(box->log, 30); }
  LoggingContainer* box = nullptr;
  framework::Button* button = nullptr;
};

TEST_F(ContainerTest, DrawsItsChildrenAtTheirPlaceOnScreen) {
  EXPECT_TRUE(Shows(110, 60, kNavy));
  // (149, 79) is the button's last pixel, and column 150 is the first one past it.
  EXPECT_TRUE(Shows(149, 79, kNavy));
  EXPECT_FALSE(Shows(150, 60, kNavy));
}

TEST_F(ContainerTest, ATapBesideTheChildrenReachesItsOwnHandlerInItsCoordinates) {
  driver.Tap(180, 120);
  ASSERT_FALSE(box->log.empty());
  const test_support::Received& last = box->log.back();
  EXPECT_EQ(last.message, platform::WM_LBUTTONUP);
  // The container receives positions relative to its own corner: 180 - 100 = 80 and 120 - 50 = 70.
  EXPECT_EQ(platform::PointParamX(last.lParam), 80);
  EXPECT_EQ(platform::PointParamY(last.lParam), 70);
}

TEST_F(ContainerTest, AChildClickIsReportedToTheContainer) {
  driver.Tap(120, 70);
  EXPECT_EQ(NotifyCodes(box->log, 31), std::vector<std::uint16_t>{framework::NOTIFY_CLICKED});
  EXPECT_TRUE(NotifyCodes(log, 31).empty());
}

// The capture is a chain: the screen's points to the container and the container's to the button.
// That brings the pen up at (5, 5), outside both, to the button, which drops the press without a
// click. Both links must then be cleared, or later pen input would still go to the container.
TEST_F(ContainerTest, AChildHoldsTheCaptureThroughTheContainerUntilThePenIsLiftedOutside) {
  PenDown(120, 70);
  EXPECT_EQ(screen->GetCapture(), box);
  EXPECT_EQ(box->GetCapture(), button);
  EXPECT_TRUE(Shows(120, 70, kGold));
  PenMove(5, 5);
  PenUp(5, 5);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(box->GetCapture(), nullptr);
  EXPECT_EQ(screen->GetCapture(), nullptr);
  EXPECT_TRUE(NotifyCodes(box->log, 31).empty());
  EXPECT_TRUE(Shows(120, 70, kNavy));
}

TEST_F(ContainerTest, ChildrenShowTheHoverOfAPenMovingOverThemAndOffTheContainer) {
  // The pen goes down beside the container so that no widget captures it and the moves are offered
  // to whatever lies under them.
  PenDown(10, 200);
  PenMove(120, 70);
  EXPECT_TRUE(button->IsHighlighted());
  EXPECT_TRUE(Shows(120, 70, kGold));
  PenMove(10, 200);
  EXPECT_FALSE(button->IsHighlighted());
  EXPECT_TRUE(Shows(120, 70, kNavy));
  PenUp(10, 200);
}

// A button the pen was over last, in a container hidden since, is left when the pen goes
// elsewhere: it must not paint itself over what the screen shows there.
TEST_F(ContainerTest, AHiddenContainerKeepsItsChildrenOffTheDisplay) {
  // Makes the button the last widget the pen was over before its container is hidden.
  driver.Tap(120, 70);
  box->SetVisible(false);
  // The probe screen paints no background of its own.
  framework::GetAppCanvas()->FillRect(100, 50, 100, 80, kBlack, kBlack, 100);
  driver.Tap(10, 200);
  EXPECT_TRUE(Shows(120, 70, kBlack));
}

// Return would press a button that received it, so the unpressed child shows that the container
// does not pass keys on.
TEST_F(ContainerTest, KeysGoStraightToItsOwnHandler) {
  std::int32_t handled = 0;
  framework::SendWidgetMessage(box, platform::WM_KEYDOWN, platform::VK_RETURN, 0, &handled);
  EXPECT_EQ(BoxMessages(), std::vector<std::uint32_t>{platform::WM_KEYDOWN});
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(WidgetScreenTest, AContainerWithoutAHitShapeGetsNoPenInput) {
  // This constructor takes no rectangle, so the container has no area that the pen could hit, not
  // even at the origin.
  auto* box = Add(new LoggingContainer(40, nullptr, screen));
  box->log.clear();  // MSG_ADDED
  driver.Tap(0, 0);
  driver.Tap(10, 10);
  EXPECT_TRUE(box->log.empty());
}

}  // namespace
}  // namespace widget_tests
