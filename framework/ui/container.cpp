#include "framework/ui/container.h"

#include <algorithm>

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
  layers_.clear();
}

void Container::SetRect(const RECT& rect) { SetRectWithHitShape(*this, rect); }

void Container::SetCapture(Widget* child) {
  if (capture_ == child) return;
  capture_ = child;
  if (parent_ != nullptr) parent_->SetCapture(this);
}

Widget* Container::GetCapture() const { return capture_; }

void Container::ReleaseCapture() {
  if (releasingCapture_) return;
  releasingCapture_ = true;
  // A child container still holding a capture of its own lets it go first.
  if (capture_ != nullptr && capture_->GetCapture() != nullptr) capture_->ReleaseCapture();
  capture_ = nullptr;
  if (parent_ != nullptr && parent_->GetCapture() == this) parent_->ReleaseCapture();
  releasingCapture_ = false;
}

int Container::Draw(Canvas* canvas) {
  canvas->BeginUpdate(nullptr, nullptr);
  for (const auto& layer : layers_) layer->Draw(canvas);
  canvas->EndUpdate(nullptr);
  return 1;
}

LRESULT Container::Dispatch(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                            std::int32_t* handled) {
  *handled = 0;
  const bool pen = platform::IsPenMessage(message);
  if (pen) {
    const POINT point = PenPoint(lParam);
    lParam = platform::MakePointParam(point.x - rect_.left, point.y - rect_.top);
  }
  if (capture_ != nullptr) {
    if (capture_->IsVisible() && !capture_->IsDisabled()) {
      const LRESULT result = capture_->Dispatch(app, message, wParam, lParam, handled);
      if (*handled != 0) return result;
    }
    return OnMessage(app, message, wParam, lParam, handled);
  }
  // The pen leaving the container also leaves the child it was over.
  if (message == MSG_HOVER_LEAVE) TrackHover(nullptr);
  if (pen) {
    Widget* target = HitTest(PenPoint(lParam));
    TrackHover(target);
    if (target != nullptr) {
      MoveFocus(target, FindChild(focusedId_));
      const LRESULT result = target->Dispatch(app, message, wParam, lParam, handled);
      if (*handled != 0) return result;
    }
  }
  return OnMessage(app, message, wParam, lParam, handled);
}

// Hover is tracked for every child, as a form does, so buttons inside a container show their
// highlight too.
void Container::TrackHover(Widget* hit) {
  if (hit == nullptr || hit->GetId() != hoveredId_) {
    if (Widget* previous = FindChild(hoveredId_)) {
      std::int32_t flag = 0;
      SendWidgetMessage(previous, MSG_HOVER_LEAVE, 0, 0, &flag);
      hoveredId_ = -1;
    }
  }
  if (hit != nullptr && hit->GetId() != hoveredId_) {
    std::int32_t flag = 0;
    SendWidgetMessage(hit, MSG_HOVER_ENTER, 0, 0, &flag);
    hoveredId_ = hit->GetId();
  }
}

LRESULT Container::OnMessage(Application*, std::uint32_t, WPARAM, LPARAM, std::int32_t*) {
  return 0;
}

void Container::AddChild(std::uint32_t layerNumber, Widget* widget) {
  WidgetLayer* layer = FindLayer(layerNumber);
  if (layer == nullptr) layer = CreateLayer(layerNumber);
  widget->SetParent(this);
  widget->SetLayer(layer);
  layer->Add(widget);
}

WidgetLayer* Container::FindLayer(std::uint32_t number) const {
  for (const auto& layer : layers_) {
    if (layer->GetNumber() == number) return layer.get();
  }
  return nullptr;
}

WidgetLayer* Container::CreateLayer(std::uint32_t number) {
  auto layer = std::make_unique<WidgetLayer>(number);
  layer->SetOwner(this);
  WidgetLayer* created = layer.get();
  const auto at = std::find_if(layers_.begin(), layers_.end(),
                               [number](const auto& l) { return l->GetNumber() >= number; });
  layers_.insert(at, std::move(layer));
  return created;
}

Widget* Container::FindChild(std::int32_t id) const {
  for (const auto& layer : layers_) {
    if (Widget* widget = layer->Find(id)) return widget;
  }
  return nullptr;
}

Widget* Container::HitTest(const POINT& point) const {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    const WidgetLayer& layer = **it;
    if (!layer.IsVisible() || layer.IsInputTransparent()) continue;
    if (Widget* hit = layer.HitTest(point)) return hit;
  }
  return nullptr;
}

int Container::MoveFocus(Widget* newFocus, Widget* oldFocus) {
  if (newFocus == oldFocus) return 1;
  if (!newFocus->IsFocusable()) return 0;
  std::int32_t accepted = 0;
  SendWidgetMessage(newFocus, MSG_FOCUS_IN, 0, 0, &accepted);
  if (accepted == 0) return 0;
  if (oldFocus != nullptr) {
    std::int32_t flag = 0;
    SendWidgetMessage(oldFocus, MSG_FOCUS_OUT, 0, 0, &flag);
  }
  focusedId_ = newFocus->GetId();
  return 1;
}

}  // namespace framework
