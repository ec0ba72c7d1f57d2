/*
 * Checks which form or widget receives pen, key and other messages, in which order and in whose
 * coordinates. Input goes through the headless driver or SendAppMessage, and the probes record
 * what reaches them in one shared log, so its order shows the order of delivery between form and
 * widgets. Many tests clear the log after their setup, so that just the step under test is
 * compared. Hover, focus and pen capture are read back from the screen and the app.
 */
#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "framework/ui/form.h"
#include "framework/ui/messages.h"
#include "platform/clock.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"
#include "tests/support/probe_screen_test.h"

namespace {

using framework::MSG_FOCUS_IN;
using framework::MSG_FOCUS_OUT;
using framework::MSG_HOVER_ENTER;
using framework::MSG_HOVER_LEAVE;
using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;
using platform::WM_MOUSEMOVE;
using test_support::CountOf;
using test_support::MessageLog;
using test_support::MessagesOf;
using test_support::ProbeForm;
using test_support::ProbePopup;
using test_support::ProbeWidget;

constexpr std::int32_t kScreen = test_support::ProbeScreenTest::kScreen;
constexpr std::int32_t kDialog = 2;

class FormRouting : public test_support::ProbeScreenTest {
 protected:
  // A dialog at (100, 50) of 100 x 80 shown over the screen.
  ProbePopup* ShowDialog() {
    dialog = new ProbePopup(kDialog, 100, 50, 100, 80, screen, &log);
    dialog->Show();
    driver.RunUntilIdle();
    log.clear();
    return dialog;
  }

  void TearDown() override {
    // A test may have closed or deleted the dialog itself, so Close is called just while it is
    // still the screen's active child. The dialog has to leave the screen before it is deleted.
    if (dialog != nullptr && screen->GetActiveChild() == dialog) dialog->Close();
    delete dialog;
  }

  ProbePopup* dialog = nullptr;
};

TEST_F(FormRouting, TapReachesTheWidgetUnderThePenInItsParentsCoordinates) {
  AddProbe(screen, 10, 20, 30, 40, 40);
  driver.Tap(25, 35);
  EXPECT_EQ(MessagesOf(log, 10),
            (std::vector<std::uint32_t>{MSG_HOVER_ENTER, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  // Entry 0 is the hover message, so entry 1 is pen down. Its point is (25, 35) as on the screen,
  // not (5, 15) counted from the widget's corner.
  EXPECT_EQ(log[1].lParam, platform::MakePointParam(25, 35));
  EXPECT_TRUE(MessagesOf(log, kScreen).empty());
}

TEST_F(FormRouting, InputLeftUnhandledByAChildFormNeverFallsThrough) {
  // This widget fills the screen and would catch the tap if the input went past the dialog.
  AddProbe(screen, 10, 0, 0, 320, 240);
  ShowDialog();
  driver.Tap(10, 10);  // outside the dialog, over the screen's widget
  driver.PressKey(SDLK_LEFT);
  EXPECT_TRUE(MessagesOf(log, 10).empty());
  EXPECT_TRUE(MessagesOf(log, kScreen).empty());
  EXPECT_EQ(CountOf(log, kDialog, WM_LBUTTONDOWN), 1u);
  EXPECT_EQ(CountOf(log, kDialog, platform::WM_KEYDOWN), 1u);
}

// Messages other than input are offered to the child first and go on to the parent if the child
// leaves them unhandled. Once the child sets handled, the parent no longer sees them.
TEST_F(FormRouting, OtherMessagesLeftUnhandledByAChildContinueAtTheParent) {
  ShowDialog();
  for (const std::uint32_t message : {framework::MSG_NOTIFY, framework::MSG_NET_EVENT}) {
    log.clear();
    framework::SendAppMessage(message, 0, 0);
    EXPECT_EQ(MessagesOf(log, kDialog), std::vector<std::uint32_t>{message});
    EXPECT_EQ(MessagesOf(log, kScreen), std::vector<std::uint32_t>{message});
  }
  log.clear();
  dialog->onMessage = [](std::uint32_t, framework::WPARAM, framework::LPARAM,
                         std::int32_t* handled) { *handled = 1; };
  framework::SendAppMessage(framework::MSG_NOTIFY, 0, 0);
  EXPECT_TRUE(MessagesOf(log, kScreen).empty());
}

// The screen takes these two itself even while a child is open, so the dialog's log stays empty.
TEST_F(FormRouting, PaintAndTimerMessagesAreNotOfferedToTheChild) {
  ShowDialog();
  framework::SendAppMessage(platform::WM_PAINT, 0, 0);
  framework::SendAppMessage(framework::MSG_TIMER, 1, 0);
  EXPECT_TRUE(MessagesOf(log, kDialog).empty());
  EXPECT_EQ(MessagesOf(log, kScreen),
            (std::vector<std::uint32_t>{platform::WM_PAINT, framework::MSG_TIMER}));
}

TEST_F(FormRouting, ChildFormGetsPenPointsInItsOwnCoordinates) {
  ShowDialog();
  auto* inside = AddProbe(dialog, 20, 10, 10, 20, 20);
  log.clear();
  // The dialog starts at (100, 50), so the tap at (115, 65) becomes (15, 15) in its coordinates.
  // That hits the widget at 10 to 29, which gets the point relative to the dialog, not to itself.
  driver.Tap(115, 65);
  ASSERT_EQ(CountOf(log, inside->GetId(), WM_LBUTTONDOWN), 1u);
  for (const auto& r : log) {
    if (r.id == 20 && r.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(r.lParam, platform::MakePointParam(15, 15));
    }
  }
}

// Advancing the clock by 5000 before a tap causes no repaint, while a further 10000 causes exactly
// one.
TEST_F(FormRouting, FirstInputAfterALongPauseRepaintsFirst) {
  AddProbe(screen, 10, 0, 0, 50, 50);
  const int before = screen->paints;
  platform::AdvanceVirtualTime(5000);
  driver.Tap(5, 5);
  EXPECT_EQ(screen->paints, before);
  platform::AdvanceVirtualTime(10000);
  driver.Tap(5, 5);
  EXPECT_EQ(screen->paints, before + 1);
  // The repaint comes before the tap is handled.
  const auto messages = MessagesOf(log, kScreen);
  ASSERT_FALSE(messages.empty());
  // The screen's last message is the paint and the last log entry belongs to the widget, so the
  // tap must have been delivered after the paint.
  EXPECT_EQ(messages.back(), platform::WM_PAINT);
  EXPECT_EQ(log.back().id, 10);
}

TEST_F(FormRouting, TapOnEmptySpaceLeavesTheHoveredWidgetThenReachesTheForm) {
  AddProbe(screen, 10, 0, 0, 50, 50);
  driver.Tap(5, 5);
  log.clear();
  driver.Tap(200, 200);
  EXPECT_EQ(MessagesOf(log, 10), std::vector<std::uint32_t>{MSG_HOVER_LEAVE});
  EXPECT_EQ(MessagesOf(log, kScreen), (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  // -1 means that no widget is hovered.
  EXPECT_EQ(screen->GetHoveredId(), -1);
}

TEST_F(FormRouting, HoverMovesFromWidgetToWidgetWhileThePenDrags) {
  AddProbe(screen, 10, 0, 0, 50, 50);
  AddProbe(screen, 11, 60, 0, 50, 50);
  // The drag ends at x 70, inside the second widget's 60 to 109. The first is left once and the
  // second entered once.
  driver.Drag(5, 5, 70, 5, 2);
  EXPECT_EQ(CountOf(log, 10, MSG_HOVER_LEAVE), 1u);
  EXPECT_EQ(CountOf(log, 11, MSG_HOVER_ENTER), 1u);
  EXPECT_EQ(screen->GetHoveredId(), 11);
}

TEST_F(FormRouting, FocusMovesOnlyToFocusableWidgetsThatAcceptIt) {
  auto* first = AddProbe(screen, 10, 0, 0, 50, 50);
  auto* second = AddProbe(screen, 11, 60, 0, 50, 50);
  auto* plain = AddProbe(screen, 12, 120, 0, 50, 50);
  auto* refusing = AddProbe(screen, 13, 180, 0, 50, 50);
  // The plain widget is left out so that it can't take focus. The refusing one can be asked, but
  // it doesn't get acceptsFocus and turns the request down.
  for (auto* w : {first, second, refusing}) w->SetFocusable(true);
  first->acceptsFocus = second->acceptsFocus = true;

  driver.Tap(5, 5);
  EXPECT_EQ(screen->GetFocusedId(), 10);
  log.clear();
  driver.Tap(65, 5);
  EXPECT_EQ(screen->GetFocusedId(), 11);
  EXPECT_EQ(CountOf(log, 10, MSG_FOCUS_OUT), 1u);
  // Focus comes before the pen message.
  EXPECT_EQ(MessagesOf(log, 11), (std::vector<std::uint32_t>{MSG_HOVER_ENTER, MSG_FOCUS_IN,
                                                             WM_LBUTTONDOWN, WM_LBUTTONUP}));

  log.clear();
  driver.Tap(125, 5);  // not focusable: keeps the focus, still gets the tap
  driver.Tap(185, 5);  // focusable but refuses
  EXPECT_EQ(screen->GetFocusedId(), 11);
  // The holder gets no MSG_FOCUS_OUT because focus is taken from it only after another widget has
  // accepted.
  EXPECT_EQ(CountOf(log, 11, MSG_FOCUS_OUT), 0u);
  EXPECT_EQ(CountOf(log, plain->GetId(), WM_LBUTTONDOWN), 1u);
  EXPECT_EQ(CountOf(log, refusing->GetId(), MSG_FOCUS_IN), 2u);  // asked at pen down and up
  EXPECT_EQ(CountOf(log, refusing->GetId(), WM_LBUTTONDOWN), 1u);
}

// Even a widget that holds the focus gets no keys: the three messages of one Return press go to
// the form.
TEST_F(FormRouting, FormsGiveNoKeysToTheirWidgets) {
  auto* focused = AddProbe(screen, 10, 0, 0, 50, 50);
  focused->SetFocusable(true);
  focused->acceptsFocus = true;
  driver.Tap(5, 5);
  log.clear();
  driver.PressKey(SDLK_RETURN);
  EXPECT_TRUE(MessagesOf(log, 10).empty());
  EXPECT_EQ(
      MessagesOf(log, kScreen),
      (std::vector<std::uint32_t>{platform::WM_KEYDOWN, platform::WM_CHAR, platform::WM_KEYUP}));
}

TEST_F(FormRouting, CapturingWidgetGetsThePenEvenOutsideItself) {
  auto* holder = AddProbe(screen, 10, 0, 0, 50, 50);
  auto* other = AddProbe(screen, 11, 100, 100, 50, 50);
  // The probe takes the capture at pen down. Until pen up it gets the pen messages wherever they
  // fall.
  holder->capturesPen = true;
  driver.PenDown(5, 5);
  // (120, 120) is outside the holder and inside the other widget. The holder gets no hover leave
  // and the other widget no message at all.
  driver.PenMove(120, 120);
  driver.PenUp(120, 120);
  driver.RunUntilIdle();
  EXPECT_EQ(MessagesOf(log, 10), (std::vector<std::uint32_t>{MSG_HOVER_ENTER, WM_LBUTTONDOWN,
                                                             WM_MOUSEMOVE, WM_LBUTTONUP}));
  EXPECT_TRUE(MessagesOf(log, other->GetId()).empty());
  // Pen up ends the capture both in the form and in the app.
  EXPECT_EQ(screen->GetCapture(), nullptr);
  EXPECT_EQ(app.GetCaptureForm(), nullptr);
}

TEST_F(FormRouting, HiddenCapturingWidgetLeavesMessagesToTheForm) {
  auto* holder = AddProbe(screen, 10, 0, 0, 50, 50);
  holder->capturesPen = true;
  driver.PenDown(5, 5);
  driver.RunUntilIdle();
  // Hidden while it still holds the capture: pen up then goes to the form instead of the widget.
  holder->SetVisible(false);
  log.clear();
  driver.PenUp(5, 5);
  driver.RunUntilIdle();
  EXPECT_TRUE(MessagesOf(log, 10).empty());
  EXPECT_EQ(MessagesOf(log, kScreen), std::vector<std::uint32_t>{WM_LBUTTONUP});
}

TEST_F(FormRouting, CaptureInAChildFormGetsPointsInTheParentsCoordinatesEvenOutside) {
  ShowDialog();
  auto* holder = AddProbe(dialog, 20, 10, 10, 20, 20);
  holder->capturesPen = true;
  driver.PenDown(115, 65);
  driver.RunUntilIdle();
  // The app records the dialog as the form with the capture, which is how a point outside the
  // dialog still reaches it.
  EXPECT_EQ(app.GetCaptureForm(), dialog);
  // Drops hover and pen down, so entry 0 is the move.
  log.clear();
  driver.PenMove(5, 5);  // far outside the dialog
  driver.RunUntilIdle();
  ASSERT_EQ(MessagesOf(log, 20), std::vector<std::uint32_t>{WM_MOUSEMOVE});
  // The dialog's dispatch turned (5, 5) into its own coordinates, wrapping below zero.
  EXPECT_EQ(log[0].lParam, platform::MakePointParam(5 - 100, 5 - 50));
}

TEST_F(FormRouting, CaptureOfAFormThatIsGoneIsDropped) {
  ShowDialog();
  auto* holder = AddProbe(dialog, 20, 10, 10, 20, 20);
  holder->capturesPen = true;
  driver.PenDown(115, 65);
  driver.RunUntilIdle();
  ASSERT_EQ(app.GetCaptureForm(), dialog);
  delete dialog;  // never closed: still the screen's active child until cleared
  // Set to null so that TearDown doesn't delete the dialog a second time.
  dialog = nullptr;
  // The screen still points to the deleted dialog, so this has to come before the next input is
  // sent.
  screen->SetActiveChild(nullptr);
  // The app no longer reports the deleted form, and the tap below reaches the screen's widget as
  // usual.
  EXPECT_EQ(app.GetCaptureForm(), nullptr);
  auto* below = AddProbe(screen, 11, 0, 0, 50, 50);
  driver.Tap(5, 5);
  EXPECT_EQ(CountOf(log, below->GetId(), WM_LBUTTONDOWN), 1u);
}

// The pen is still down when the new screen appears. Showing it has to clear the capture in the
// app and in the old screen, or later pen messages would still go to the replaced form.
TEST_F(FormRouting, ReplacingTheScreenReleasesItsCapture) {
  auto* holder = AddProbe(screen, 10, 0, 0, 50, 50);
  holder->capturesPen = true;
  driver.PenDown(5, 5);
  driver.RunUntilIdle();
  ASSERT_EQ(app.GetCaptureForm(), screen);
  MessageLog otherLog;
  auto* next = new ProbeForm(3, 0, 0, 320, 240, nullptr, &otherLog);
  next->Show();
  EXPECT_EQ(app.GetCaptureForm(), nullptr);
  EXPECT_EQ(screen->GetCapture(), nullptr);
  // The new screen is closed before it is deleted, and then the fixture's screen is made current
  // again.
  next->Close();
  delete next;
  screen->Show();
}

}  // namespace
