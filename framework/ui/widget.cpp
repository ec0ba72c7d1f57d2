/*
 * Supplies the default behaviour of controls and the way they report actions. Capture requests
 * climb the parent chain until an ancestor handles them itself. NotifyParent sends an action to
 * the widget's callback if it has one, otherwise to the parent's message handler.
 */
#include "framework/ui/widget.h"

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "graphics/rect.h"

namespace framework {

Widget::Widget(std::int32_t id, WidgetLayer* layer, UiObject* parent)
    : UiObject(id, parent), layer_(layer), callbackContext_(parent) {}

Widget::Widget(std::int32_t id, const RECT& rect, WidgetLayer* layer, UiObject* parent)
    : UiObject(id, rect, parent), layer_(layer), callbackContext_(parent) {}

Widget::~Widget() = default;

void Widget::SetParent(UiObject* parent) {
  UiObject::SetParent(parent);
  // Only an empty context is filled in, so one given by the constructor or SetCallback survives a
  // change of parent.
  if (callbackContext_ == nullptr) callbackContext_ = parent;
}

void Widget::SetCapture(Widget* child) {
  // The original child is passed on unchanged, so the ancestor that keeps the capture sees the
  // widget that asked for it.
  if (parent_ != nullptr) parent_->SetCapture(child);
}

Widget* Widget::GetCapture() const { return parent_ != nullptr ? parent_->GetCapture() : nullptr; }

void Widget::ReleaseCapture() {
  if (parent_ != nullptr) parent_->ReleaseCapture();
}

int Widget::Draw(Canvas*) { return 1; }

LRESULT Widget::OnMessage(Application*, std::uint32_t, WPARAM, LPARAM, std::int32_t*) { return 0; }

WidgetLayer* Widget::GetLayer() const { return layer_; }
const HitShape* Widget::GetHitShape() const { return hitShape_.get(); }
bool Widget::IsDisabled() const { return disabled_; }
bool Widget::IsFocusable() const { return focusable_; }
bool Widget::IsHitTestable() const { return hitTestable_; }
WidgetCallback Widget::GetCallback() const { return callback_; }
void* Widget::GetCallbackContext() const { return callbackContext_; }
void Widget::SetLayer(WidgetLayer* layer) { layer_ = layer; }

void Widget::SetHitShape(const HitShape* shape) {
  if (shape == hitShape_.get()) return;
  // The widget owns a clone, so the caller may pass a local shape, as SetRectWithHitShape does.
  hitShape_.reset(shape != nullptr ? shape->Clone() : nullptr);
  hitTestable_ = true;
}

void Widget::SetDisabled(bool disabled) { disabled_ = disabled; }
void Widget::SetFocusable(bool focusable) { focusable_ = focusable; }
void Widget::SetHitTestable(bool hitTestable) { hitTestable_ = hitTestable; }

void Widget::SetCallback(void* context, WidgetCallback callback) {
  callbackContext_ = context;
  callback_ = callback;
}

LRESULT Widget::NotifyParent(Widget* widget, std::uint16_t code, std::int32_t* handled) {
  std::int32_t local = 0;
  // Callers that don't need the flag may pass null; the local then takes its place.
  std::int32_t* flag = handled != nullptr ? handled : &local;
  *flag = 0;
  // A callback replaces the parent's message entirely. Its result goes into the flag, while the
  // return value stays 0.
  if (widget->GetCallback() != nullptr) {
    *flag = widget->GetCallback()(widget->GetCallbackContext(), GetApplication(), widget, code);
    return 0;
  }
  UiObject* parent = widget->GetParent();
  if (parent == nullptr) return 0;
  return parent->OnMessage(GetApplication(), MSG_NOTIFY, MakeNotifyParam(widget->GetId(), code),
                           reinterpret_cast<LPARAM>(widget), flag);
}

}  // namespace framework
