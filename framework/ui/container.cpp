/*
 * Passes messages and drawing on to a stack of child layers and keeps track of the child that
 * holds the capture. Dispatch shifts pen points into the container's own coordinates, offers the
 * message to the children and calls OnMessage only if none was routed to. Capture forms a chain: a
 * container that captures for a child is itself captured in its parent, and a release undoes the
 * chain in both directions.
 */
#include "framework/ui/container.h"

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace framework {

Container::Container(std::int32_t id, WidgetLayer* layer, UiObject* parent)
    : Widget(id, layer, parent) {}

Container::Container(std::int32_t id, const RECT& rect, WidgetLayer* layer, UiObject* parent)
    : Widget(id, layer, parent) {
  Container::SetRect(rect);
}

Container::~Container() {
  // Children may still ask for the capture while they go away.
  capture_ = nullptr;
  // Clearing here, in the destructor body, destroys the children while the container's other
  // members still exist.
  children_.Clear();
}

void Container::SetRect(const RECT& rect) { SetRectWithHitShape(*this, rect); }

void Container::SetCapture(Widget* child) {
  if (capture_ == child) return;
  capture_ = child;
  // The parent must hold this container, or pen input outside it would not reach the captured
  // child.
  if (parent_ != nullptr) parent_->SetCapture(this);
}

Widget* Container::GetCapture() const { return capture_; }

void Container::ReleaseCapture() {
  // Stops a release from going round in circles. If outer container A holds B and B holds a
  // button, A releases B, B clears its own capture, sees that A still holds it and calls A again;
  // that second call returns here.
  if (releasingCapture_) return;
  releasingCapture_ = true;
  // A child container still holding a capture of its own lets it go first.
  if (capture_ != nullptr && capture_->GetCapture() != nullptr) capture_->ReleaseCapture();
  // Cleared before the parent is told, so the parent finds no capture left below and does not call
  // back down.
  capture_ = nullptr;
  if (parent_ != nullptr && parent_->GetCapture() == this) parent_->ReleaseCapture();
  releasingCapture_ = false;
}

int Container::Draw(Canvas* canvas) {
  canvas->BeginUpdate(nullptr, nullptr);
  children_.Draw(canvas);
  canvas->EndUpdate(nullptr);
  return 1;
}

LRESULT Container::Dispatch(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                            std::int32_t* handled) {
  *handled = 0;
  // For a container at (20, 30), a pen at (25, 50) becomes (5, 20). The container's own OnMessage
  // receives the shifted point too.
  if (platform::IsPenMessage(message)) lParam = OffsetPenPoint(lParam, rect_);
  // The pen leaving the container also leaves the child it was over.
  if (capture_ == nullptr && message == MSG_HOVER_LEAVE) children_.TrackHover(nullptr);
  LRESULT result = 0;
  if (children_.RouteToWidget(app, capture_, message, wParam, lParam, handled, result)) return result;
  return OnMessage(app, message, wParam, lParam, handled);
}

// Leaves handled at the 0 that Dispatch stored, so a message no child took counts as unhandled
// unless a subclass overrides this.
LRESULT Container::OnMessage(Application*, std::uint32_t, WPARAM, LPARAM, std::int32_t*) {
  return 0;
}

void Container::AddChild(std::uint32_t layerNumber, Widget* widget) {
  children_.AddWidget(layerNumber, widget);
}

WidgetLayer* Container::FindLayer(std::uint32_t number) const { return children_.FindLayer(number); }

WidgetLayer* Container::CreateLayer(std::uint32_t number) { return children_.CreateLayer(number); }

Widget* Container::FindChild(std::int32_t id) const { return children_.FindWidget(id); }

Widget* Container::HitTest(const POINT& point) const { return children_.HitTest(point); }

int Container::MoveFocus(Widget* newFocus, Widget* oldFocus) {
  return children_.MoveFocus(newFocus, oldFocus);
}

}  // namespace framework
