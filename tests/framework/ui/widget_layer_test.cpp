/*
 * Checks how a screen sorts widgets into numbered layers, picks the one widget under a point, and
 * passes notifications from a widget to its callback or parent. The probe widgets and the screen
 * write the messages they receive to one log, so several tests compare the log as well as return
 * values. The last two tests need no screen and build their widgets on the stack.
 */
#include <gtest/gtest.h>

#include "framework/ui/form.h"
#include "framework/ui/messages.h"
#include "graphics/rect.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"
#include "tests/support/probe_screen_test.h"

namespace {

using framework::POINT;
using test_support::MessageLog;
using test_support::ProbeForm;
using test_support::ProbeWidget;

using WidgetLayers = test_support::ProbeScreenTest;

// The message is sent from inside AddWidget, so the log already holds exactly one entry when the
// call returns. Its wParam carries the layer and its lParam the owner, both as plain pointers.
TEST_F(WidgetLayers, AddedWidgetHearsOfItsLayerAndOwnerBeforeAddReturns) {
  auto* widget = new ProbeWidget(10, 0, 0, 10, 10, &log);
  screen->AddWidget(40, widget);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, framework::MSG_ADDED);
  EXPECT_EQ(log[0].wParam, reinterpret_cast<framework::WPARAM>(screen->FindLayer(40)));
  EXPECT_EQ(log[0].lParam, reinterpret_cast<framework::LPARAM>(screen));
  EXPECT_EQ(widget->GetParent(), screen);
  EXPECT_EQ(widget->GetLayer(), screen->FindLayer(40));
}

// A layer comes into being with the first widget added under its number. Adding to 40, 20, 50 and
// 40 again leaves three layers, because the second 40 joins the existing one.
TEST_F(WidgetLayers, LayersStayInAscendingOrderAndAreReused) {
  screen->AddWidget(40, new ProbeWidget(10, 0, 0, 5, 5, &log));
  screen->AddWidget(20, new ProbeWidget(11, 0, 0, 5, 5, &log));
  screen->AddWidget(50, new ProbeWidget(12, 0, 0, 5, 5, &log));
  screen->AddWidget(40, new ProbeWidget(13, 0, 0, 5, 5, &log));
  std::vector<std::uint32_t> numbers;
  for (const auto& layer : screen->GetLayers()) numbers.push_back(layer->GetNumber());
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{20, 40, 50}));
  EXPECT_EQ(screen->FindLayer(40)->GetWidgets().size(), 2u);
}

TEST_F(WidgetLayers, HitTestTakesHighestLayerThenEarliestWidget) {
  auto* low = new ProbeWidget(10, 0, 0, 50, 50, &log);
  auto* first = new ProbeWidget(11, 0, 0, 20, 20, &log);
  auto* second = new ProbeWidget(12, 0, 0, 20, 20, &log);
  screen->AddWidget(10, low);
  screen->AddWidget(30, first);
  screen->AddWidget(30, second);
  // (5, 5) lies in all three widgets: layer 30 beats layer 10, and within 30 the widget added
  // first wins. (30, 30) is outside the two 20 x 20 widgets, so the search falls through to layer
  // 10.
  EXPECT_EQ(screen->HitTest(POINT{5, 5}), first);
  EXPECT_EQ(screen->HitTest(POINT{30, 30}), low);
  EXPECT_EQ(screen->HitTest(POINT{60, 60}), nullptr);
}

TEST_F(WidgetLayers, HitShapeExcludesLastColumnAndRow) {
  auto* widget = new ProbeWidget(10, 10, 10, 10, 10, &log);  // rectangle (10, 10, 19, 19)
  screen->AddWidget(10, widget);
  // The stored right and bottom edges are 19, and the hit test treats them as exclusive, so 18 is
  // the last position that counts on either axis.
  const struct {
    POINT point;
    bool hit;
  } cases[] = {
      {{10, 10}, true}, {{18, 18}, true}, {{19, 10}, false}, {{10, 19}, false}, {{9, 9}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(screen->HitTest(c.point) == widget, c.hit) << c.point.x << "," << c.point.y;
}

// Each condition is set alone and undone before the next, so every null result has a single cause.
// The final hit shows that nothing stayed switched off.
TEST_F(WidgetLayers, HiddenDisabledOrShapelessWidgetsAreNotHit) {
  auto* widget = new ProbeWidget(10, 0, 0, 10, 10, &log);
  screen->AddWidget(10, widget);
  const POINT inside{5, 5};

  screen->FindLayer(10)->SetVisible(false);
  EXPECT_EQ(screen->HitTest(inside), nullptr);
  screen->FindLayer(10)->SetVisible(true);

  widget->SetVisible(false);
  EXPECT_EQ(screen->HitTest(inside), nullptr);
  widget->SetVisible(true);

  widget->SetDisabled(true);
  EXPECT_EQ(screen->HitTest(inside), nullptr);
  widget->SetDisabled(false);

  widget->SetHitTestable(false);
  EXPECT_EQ(screen->HitTest(inside), nullptr);
  widget->SetHitTestable(true);
  EXPECT_EQ(screen->HitTest(inside), widget);
}

TEST_F(WidgetLayers, FindAndRemoveTakeTheFirstWithTheIdWithoutDeleting) {
  auto* widget = new ProbeWidget(10, 0, 0, 10, 10, &log);
  screen->AddWidget(10, widget);
  EXPECT_EQ(screen->FindWidget(10), widget);
  EXPECT_EQ(screen->FindWidget(99), nullptr);
  // RemoveWidget hands the same pointer back and leaves the object alive, so from here the test
  // owns the widget and has to delete it.
  EXPECT_EQ(screen->RemoveWidget(widget), widget);
  EXPECT_EQ(screen->FindWidget(10), nullptr);
  delete widget;
}

// The context is the vector given to SetCallback. The return value is what NotifyParent stores in
// its handled output.
std::uint8_t TakeClick(void* context, framework::Application*, framework::Widget*,
                       std::uint16_t code) {
  static_cast<std::vector<std::uint16_t>*>(context)->push_back(code);
  return 1;
}

TEST_F(WidgetLayers, NotifyGoesToTheCallbackOrElseToTheParentsOwnHandler) {
  auto* withCallback = new ProbeWidget(10, 0, 0, 10, 10, &log);
  auto* plain = new ProbeWidget(11, 20, 0, 10, 10, &log);
  screen->AddWidget(10, withCallback);
  screen->AddWidget(10, plain);
  std::vector<std::uint16_t> codes;
  withCallback->SetCallback(&codes, &TakeClick);
  // Drops the messages sent while adding, so that only the notifications are counted below.
  log.clear();

  std::int32_t handled = 0;
  framework::Widget::NotifyParent(withCallback, framework::NOTIFY_CLICKED, &handled);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{framework::NOTIFY_CLICKED}));
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(log.empty());

  framework::Widget::NotifyParent(plain, framework::NOTIFY_CHANGED, nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].id, 1);
  EXPECT_EQ(log[0].message, framework::MSG_NOTIFY);
  // The low 16 bits hold the id of the sender and the high 16 bits the notification code. The
  // receiver is the screen, logged with id 1.
  EXPECT_EQ(log[0].wParam, 11u | (framework::NOTIFY_CHANGED << 16));
  EXPECT_EQ(log[0].lParam, reinterpret_cast<framework::LPARAM>(plain));
}

// Only the first SetParent fills in the callback context. A later one changes the parent and
// leaves the context pointing at the old one.
TEST(WidgetParent, CallbackContextFollowsTheFirstParent) {
  MessageLog log;
  ProbeWidget widget(1, 0, 0, 5, 5, &log);
  ProbeWidget parent(2, 0, 0, 5, 5, &log);
  ProbeWidget other(3, 0, 0, 5, 5, &log);
  widget.SetParent(&parent);
  widget.SetParent(&other);
  EXPECT_EQ(widget.GetCallbackContext(), &parent);
  EXPECT_EQ(widget.GetParent(), &other);
}

TEST(WidgetGeometry, AbsolutePositionAddsTheParentsOrigins) {
  MessageLog log;
  ProbeWidget outer(1, 30, 40, 100, 100, &log);
  ProbeWidget inner(2, 5, 6, 10, 10, &log);
  inner.SetParent(&outer);
  framework::POINT position;
  inner.GetAbsolutePosition(&position);
  // 30 + 5 and 40 + 6: the inner position is relative to its parent, while the size is not
  // affected.
  EXPECT_EQ(position.x, 35);
  EXPECT_EQ(position.y, 46);
  EXPECT_EQ(inner.GetWidth(), 10);
  EXPECT_EQ(inner.GetHeight(), 10);
}

}  // namespace
