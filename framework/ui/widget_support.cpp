/*
 * Helpers that combine a widget's own state with that of its layer and parents, for visibility,
 * immediate drawing, pen capture and position.
 */
#include "framework/ui/widget_support.h"

#include "framework/app/application.h"
#include "framework/ui/widget_layer.h"
#include "graphics/rect.h"

namespace framework {

bool IsOnScreen(const Widget& widget) {
  if (!widget.IsVisible()) return false;
  const WidgetLayer* layer = widget.GetLayer();
  return layer == nullptr || layer->IsVisible();
}

namespace {

// A widget inside a hidden container is off the display, whatever its own state says; what
// stands on a form shows with it.
bool InsideShownContainers(const UiObject& object) {
  for (const UiObject* parent = object.GetParent(); parent != nullptr;
       parent = parent->GetParent()) {
    const auto* container = dynamic_cast<const Widget*>(parent);
    // The first parent that is not a widget is taken as the form, and the walk ends there.
    if (container == nullptr) return true;
    if (!IsOnScreen(*container)) return false;
  }
  return true;
}

}  // namespace

void RedrawOnDisplay(UiObject* object) {
  // Only the containers are checked; the object's own visible flag does not stop the drawing.
  if (!InsideShownContainers(*object)) return;
  if (Canvas* canvas = GetAppCanvas()) object->Draw(canvas);
}

bool HoldsCapture(const Widget& widget) {
  const UiObject* parent = widget.GetParent();
  return parent != nullptr && parent->GetCapture() == &widget;
}

void CaptureInParent(Widget* widget) {
  if (UiObject* parent = widget->GetParent()) parent->SetCapture(widget);
}

void ReleaseInParent(Widget* widget) {
  // HoldsCapture is true only with a parent, so the pointer needs no second check.
  if (HoldsCapture(*widget)) widget->GetParent()->ReleaseCapture();
}

void SetRectWithHitShape(Widget& widget, const RECT& rect) {
  // The qualified call skips any SetRect override, so an override can use this helper without
  // calling itself endlessly.
  widget.UiObject::SetRect(rect);
  const Rect shape(rect);
  widget.SetHitShape(&shape);
}

bool RectContains(const RECT& rect, POINT point) { return platform::PtInRect(&rect, point); }

POINT AbsolutePosition(const UiObject& object) {
  POINT position;
  object.GetAbsolutePosition(&position);
  return position;
}

}  // namespace framework
