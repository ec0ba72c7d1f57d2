/*
 * Manages the widgets of one layer in the order they were added, which serves both hit testing and
 * drawing. Drawing can also skip widgets outside the clip while an OnlyWidgetsInTheClip scope
 * lives.
 */
#include "framework/ui/widget_layer.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"
#include "graphics/rect.h"

namespace framework {
namespace {

// Shared by every layer; a count rather than a flag, so that ending an inner scope leaves the
// outer one in force.
int clipOnlyScopes = 0;

bool OutsideClip(const Widget& widget, const Canvas& canvas) {
  const POINT at = AbsolutePosition(widget);
  // Edges are inclusive: a widget at x = 10 of width 5 ends at 14, so it is outside a clip
  // starting at 15 but not one starting at 14.
  const CanvasRect& clip = canvas.GetClip();
  return at.x > clip.right || at.y > clip.bottom || at.x + widget.GetWidth() - 1 < clip.left ||
         at.y + widget.GetHeight() - 1 < clip.top;
}

}  // namespace

OnlyWidgetsInTheClip::OnlyWidgetsInTheClip() { ++clipOnlyScopes; }

OnlyWidgetsInTheClip::~OnlyWidgetsInTheClip() { --clipOnlyScopes; }

WidgetLayer::WidgetLayer(std::uint32_t number) : number_(number) {}

WidgetLayer::~WidgetLayer() {
  for (Widget* widget : widgets_) delete widget;
}

int WidgetLayer::Add(Widget* widget) {
  widget->SetLayer(this);
  widgets_.push_back(widget);
  // Sent after the widget is stored, so its handler can already use the layer. The owner is null
  // unless SetOwner came first.
  SendUiMessage(widget, MSG_ADDED, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(owner_),
                nullptr);
  return 1;
}

Widget* WidgetLayer::Find(std::int32_t id) const {
  for (Widget* widget : widgets_) {
    if (widget->GetId() == id) return widget;
  }
  return nullptr;
}

Widget* WidgetLayer::Remove(std::int32_t id) {
  auto it = std::find_if(widgets_.begin(), widgets_.end(),
                         [id](Widget* widget) { return widget->GetId() == id; });
  if (it == widgets_.end()) return nullptr;
  Widget* widget = *it;
  widgets_.erase(it);
  // Ownership passes to the caller, as the layer's destructor no longer reaches this widget.
  return widget;
}

Widget* WidgetLayer::HitTest(const POINT& point) const {
  for (Widget* widget : widgets_) {
    if (!widget->IsVisible() || widget->IsDisabled() || !widget->IsHitTestable()) continue;
    const HitShape* shape = widget->GetHitShape();
    // A widget without a shape is never hit, even when marked hit-testable.
    if (shape != nullptr && shape->Contains(point.x, point.y)) return widget;
  }
  return nullptr;
}

int WidgetLayer::Draw(Canvas* canvas) {
  if (!visible_) return 0;
  for (Widget* widget : widgets_) {
    if (!widget->IsVisible()) continue;
    if (clipOnlyScopes > 0 && OutsideClip(*widget, *canvas)) continue;
    widget->Draw(canvas);
  }
  return 1;
}

}  // namespace framework
