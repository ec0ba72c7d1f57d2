/*
 * Checks how showing, closing and modal loops of forms change the active child, the current screen
 * and the messages they receive. DoModal returns only when its loop has ended, so whatever must
 * happen meanwhile is queued with WhenIdle before the call. In the nested tests the first callback
 * enters the inner DoModal, and the second callback then runs inside that inner loop. The probe
 * forms write to a message log that the tests read afterwards.
 */
#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "framework/ui/form.h"
#include "framework/ui/messages.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"
#include "tests/support/probe_screen_test.h"

namespace {

using framework::MSG_CHILD_CLOSED;
using framework::MSG_CLOSE;
using framework::MSG_SHOW;
using framework::MSG_SHOWN;
using test_support::CountOf;
using test_support::MessageLog;
using test_support::MessagesOf;
using test_support::ProbeForm;
using test_support::ProbePopup;

constexpr std::int32_t kScreen = test_support::ProbeScreenTest::kScreen;
constexpr std::int32_t kDialog = 2;
constexpr std::int32_t kInner = 3;

class ModalForms : public test_support::ProbeScreenTest {
 protected:
  // Returns the first match, or null if the form never got the message. The pointer leads into the
  // log, so use it before the log changes.
  const test_support::Received* Find(std::int32_t id, std::uint32_t message) const {
    for (const auto& r : log) {
      if (r.id == id && r.message == message) return &r;
    }
    return nullptr;
  }
};

TEST_F(ModalForms, ChildModalShowsWithParentAndReportsItsEnd) {
  ProbePopup dialog(kDialog, 50, 50, 100, 100, screen, &log);
  // Queued first because DoModal blocks: without this callback nothing would call EndModal and the
  // test would hang.
  driver.WhenIdle([&] {
    EXPECT_EQ(screen->GetActiveChild(), &dialog);
    EXPECT_TRUE(dialog.IsShown());
    dialog.EndModal(7);
  });
  EXPECT_EQ(dialog.DoModal(), 7);
  EXPECT_EQ(screen->GetActiveChild(), nullptr);
  EXPECT_FALSE(dialog.IsShown());

  const auto* show = Find(kDialog, MSG_SHOW);
  const auto* shown = Find(kDialog, MSG_SHOWN);
  ASSERT_NE(show, nullptr);
  ASSERT_NE(shown, nullptr);
  // A modal child gets MSG_SHOW with lParam 0 and learns its parent from MSG_SHOWN. A plain Show
  // passes the parent in MSG_SHOW itself.
  EXPECT_EQ(show->lParam, 0);
  EXPECT_EQ(shown->lParam, reinterpret_cast<framework::LPARAM>(screen));
  const auto* closed = Find(kScreen, MSG_CHILD_CLOSED);
  ASSERT_NE(closed, nullptr);
  // The parent sees 1 for a child that ended a modal loop and 0 for one that was closed after a
  // plain Show.
  EXPECT_EQ(closed->wParam, 1u);
  EXPECT_EQ(CountOf(log, kDialog, framework::MSG_HIDE), 0u);
}

// Without a parent the modal form becomes the current screen for the length of its loop, and the
// earlier screen is put back before DoModal returns. It gets MSG_SHOW but no MSG_SHOWN.
TEST_F(ModalForms, TopLevelModalTakesTheScreenAndGivesItBack) {
  ProbeForm modal(kDialog, 0, 0, 320, 240, nullptr, &log);
  driver.WhenIdle([&] {
    EXPECT_EQ(app.GetCurrentScreen(), &modal);
    modal.EndModal(3);
  });
  EXPECT_EQ(modal.DoModal(), 3);
  EXPECT_EQ(app.GetCurrentScreen(), screen);
  EXPECT_EQ(CountOf(log, kDialog, MSG_SHOW), 1u);
  EXPECT_EQ(CountOf(log, kDialog, MSG_SHOWN), 0u);
}

// EndModal(5) on the outer form is called while the inner loop runs. The inner loop has to unwind
// first and returns 0, as nobody gave it a result, and then the outer one returns 5.
TEST_F(ModalForms, EndModalOnTheScreenEndsBothLoopsInnerFirst) {
  ProbeForm outer(kDialog, 0, 0, 320, 240, nullptr, &log);
  ProbePopup inner(kInner, 20, 20, 100, 100, &outer, &log);
  std::vector<std::string> order;
  std::int32_t innerResult = -1;
  driver.WhenIdle([&] {
    innerResult = inner.DoModal();
    order.push_back("inner returned");
    // The outer form is already marked as ended here, although its DoModal is still on the call
    // stack.
    EXPECT_FALSE(outer.IsModalRunning());
  });
  driver.WhenIdle([&] { outer.EndModal(5); });
  EXPECT_EQ(outer.DoModal(), 5);
  order.push_back("outer returned");
  EXPECT_EQ(innerResult, 0);
  EXPECT_EQ(order, (std::vector<std::string>{"inner returned", "outer returned"}));
}

// One quit request is passed down the stack of forms: inner, outer, then the screen. The screen's
// turn comes only when the driver runs again after the outer DoModal has returned, which is why
// its count is 0 first and 1 later.
TEST_F(ModalForms, CloseRequestUnwindsModalFormsOneByOneToTheScreen) {
  ProbeForm outer(kDialog, 0, 0, 320, 240, nullptr, &log);
  ProbePopup inner(kInner, 20, 20, 100, 100, &outer, &log);
  bool innerEnded = false;
  driver.WhenIdle([&] {
    inner.DoModal();
    innerEnded = true;
  });
  driver.WhenIdle([&] { framework::RequestQuit(); });
  outer.DoModal();
  EXPECT_TRUE(innerEnded);
  // Each form got the request once, innermost first; the restored screen gets it next.
  EXPECT_EQ(CountOf(log, kInner, MSG_CLOSE), 1u);
  EXPECT_EQ(CountOf(log, kDialog, MSG_CLOSE), 1u);
  EXPECT_EQ(CountOf(log, kScreen, MSG_CLOSE), 0u);
  driver.RunUntilIdle();
  EXPECT_EQ(CountOf(log, kScreen, MSG_CLOSE), 1u);
  EXPECT_FALSE(platform::IsWindow(framework::GetMainWindow()));
  EXPECT_TRUE(platform::IsQuitPosted());
}

// Destroying the main window ends both loops without any EndModal call, so both results stay 0.
TEST_F(ModalForms, QuitEndsEveryNestedLoopAndKeepsTheResult) {
  ProbeForm outer(kDialog, 0, 0, 320, 240, nullptr, &log);
  ProbePopup inner(kInner, 20, 20, 100, 100, &outer, &log);
  std::int32_t innerResult = -1;
  driver.WhenIdle([&] { innerResult = inner.DoModal(); });
  driver.WhenIdle([&] { platform::DestroyWindow(framework::GetMainWindow()); });
  EXPECT_EQ(outer.DoModal(), 0);
  EXPECT_EQ(innerResult, 0);
  EXPECT_FALSE(outer.IsModalRunning());
  EXPECT_FALSE(inner.IsModalRunning());
}

struct IdleCountingApp : test_support::FormApp {
  using FormApp::FormApp;
  bool OnIdle(std::uint32_t count) override {
    counts.push_back(count);
    // True asks for another idle call: counts 0 and 1 ask for more and 2 stops, which gives the
    // list 0, 1, 2.
    return count < 2;
  }
  std::vector<std::uint32_t> counts;
};

TEST(ModalIdle, IdleCallsRunWhileTheModalQueueIsEmptyUntilNoMoreIsWanted) {
  MessageLog log;
  IdleCountingApp app([&] { return new ProbeForm(kScreen, 0, 0, 320, 240, nullptr, &log); });
  test_support::HeadlessDriver driver;
  ASSERT_TRUE(driver.Start(app));
  ProbePopup dialog(kDialog, 0, 0, 50, 50, app.GetCurrentScreen(), &log);
  driver.WhenIdle([&] { dialog.EndModal(1); });
  // Starting the app may already have made idle calls, so the list is emptied to hold just those
  // of the modal loop.
  app.counts.clear();
  dialog.DoModal();
  EXPECT_EQ(app.counts, (std::vector<std::uint32_t>{0, 1, 2}));
}

// The counterpart of the modal case: Close sends the dialog one MSG_HIDE and tells the parent with
// wParam 0.
TEST_F(ModalForms, ShowAndCloseOfAChildKeepTheScreen) {
  ProbePopup dialog(kDialog, 50, 50, 100, 100, screen, &log);
  dialog.Show();
  EXPECT_EQ(screen->GetActiveChild(), &dialog);
  EXPECT_EQ(Find(kDialog, MSG_SHOW)->lParam, reinterpret_cast<framework::LPARAM>(screen));
  dialog.Close();
  EXPECT_EQ(screen->GetActiveChild(), nullptr);
  EXPECT_EQ(app.GetCurrentScreen(), screen);
  EXPECT_EQ(CountOf(log, kDialog, framework::MSG_HIDE), 1u);
  EXPECT_EQ(Find(kScreen, MSG_CHILD_CLOSED)->wParam, 0u);
}

TEST_F(ModalForms, ShowingAnotherScreenHidesTheOldOne) {
  MessageLog otherLog;
  // The new form writes to its own log, so the counts in the fixture's log belong to the old
  // screen.
  auto* next = new ProbeForm(kDialog, 0, 0, 320, 240, nullptr, &otherLog);
  next->Show();
  EXPECT_EQ(app.GetCurrentScreen(), next);
  EXPECT_EQ(CountOf(log, kScreen, framework::MSG_HIDE), 1u);
  EXPECT_TRUE(screen->IsShown());  // replaced, not closed
  // The old screen becomes current again before the new form is deleted, so the app doesn't keep a
  // deleted form as its screen.
  screen->Show();
  delete next;
}

}  // namespace
