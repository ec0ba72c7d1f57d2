/*
 * Keeps widgets in layers sorted by number and passes an input message to at most one of them.
 * Drawing walks the layers from the lowest up and hit testing from the highest down, so the layer
 * painted last gets the pen first. A pen message without a capture goes through HitTest,
 * TrackHover and MoveFocus before the widget sees it. Focus and hover are held as ids, not
 * pointers, and are looked up again when needed.
 */
#include "framework/ui/layer_stack.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"

namespace framework {

void LayerStack::AddWidget(std::uint32_t layerNumber, Widget* widget) {
  WidgetLayer* layer = FindLayer(layerNumber);
  if (layer == nullptr) layer = CreateLayer(layerNumber);
  widget->SetParent(owner_);
  widget->SetLayer(layer);
  layer->Add(widget);
}

WidgetLayer* LayerStack::FindLayer(std::uint32_t number) const {
  for (const auto& layer : layers_) {
    if (layer->GetNumber() == number) return layer.get();
  }
  return nullptr;
}

WidgetLayer* LayerStack::CreateLayer(std::uint32_t number) {
  auto layer = std::make_unique<WidgetLayer>(number);
  layer->SetOwner(owner_);
  // The first number not below the new one marks the place, which keeps the order ascending: 3
  // goes between 1 and 5. A number already present gets a second layer in front of the first, and
  // FindLayer then returns the new one.
  auto place = std::find_if(layers_.begin(), layers_.end(),
                            [number](const auto& other) { return other->GetNumber() >= number; });
  return layers_.insert(place, std::move(layer))->get();
}

Widget* LayerStack::FindWidget(std::int32_t id) const {
  for (const auto& layer : layers_) {
    if (Widget* widget = layer->Find(id)) return widget;
  }
  return nullptr;
}

Widget* LayerStack::HitTest(const POINT& point) const {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    const WidgetLayer& layer = **it;
    if (layer.IsInputTransparent() || !layer.IsVisible()) continue;
    if (Widget* hit = layer.HitTest(point)) return hit;
  }
  return nullptr;
}

int LayerStack::MoveFocus(Widget* newFocus, Widget* oldFocus) {
  if (newFocus == oldFocus) return 1;
  if (newFocus == nullptr || !newFocus->IsFocusable()) return 0;
  // The new widget is asked first, so a refusal leaves the old focus and focusedId_ untouched.
  std::int32_t accepted = 0;
  SendWidgetMessage(newFocus, MSG_FOCUS_IN, 0, 0, &accepted);
  if (accepted == 0) return 0;
  if (oldFocus != nullptr) SendWidgetMessage(oldFocus, MSG_FOCUS_OUT, 0, 0, nullptr);
  focusedId_ = newFocus->GetId();
  return 1;
}

void LayerStack::TrackHover(Widget* hit) {
  if (hit == nullptr || hit->GetId() != hoveredId_) {
    if (Widget* hovered = FindWidget(hoveredId_)) {
      SendWidgetMessage(hovered, MSG_HOVER_LEAVE, 0, 0, nullptr);
      hoveredId_ = -1;
    }
  }
  if (hit != nullptr && hit->GetId() != hoveredId_) {
    SendWidgetMessage(hit, MSG_HOVER_ENTER, 0, 0, nullptr);
    hoveredId_ = hit->GetId();
  }
}

void LayerStack::Draw(Canvas* canvas) const {
  for (const auto& layer : layers_) layer->Draw(canvas);
}

bool LayerStack::RouteToWidget(Application* app, Widget* capture, std::uint32_t message,
                               WPARAM wParam, LPARAM lParam, std::int32_t* handled,
                               LRESULT& result) {
  Widget* target = capture;
  if (capture == nullptr) {
    if (!platform::IsPenMessage(message)) return false;
    target = HitTest(PenPoint(lParam));
    // Runs before the null check so that a pen moving off the widgets still ends the hover.
    TrackHover(target);
    if (target == nullptr) return false;
    // The result is ignored: a widget that refuses the focus still gets the message.
    MoveFocus(target, FindWidget(focusedId_));
  } else if (!capture->IsVisible() || capture->IsDisabled()) {
    return false;
  }
  result = target->Dispatch(app, message, wParam, lParam, handled);
  return *handled != 0;
}

}  // namespace framework
