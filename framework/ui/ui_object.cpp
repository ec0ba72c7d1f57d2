/*
 * Holds the state shared by forms and widgets: id, rectangle, visibility and parent. The rectangle
 * is relative to the parent, so display coordinates are worked out on request by walking up the
 * parent chain.
 */
#include "framework/ui/ui_object.h"

#include "framework/app/application.h"

namespace framework {

RECT BoxRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  // A 100 x 30 box at (10, 20) becomes {10, 20, 109, 49}, from which GetWidth and GetHeight give
  // 100 and 30 again.
  return {x, y, x + width - 1, y + height - 1};
}

UiObject::UiObject(std::int32_t id, UiObject* parent) : id_(id), parent_(parent) {}

UiObject::UiObject(std::int32_t id, const RECT& rect, UiObject* parent)
    : id_(id), rect_(rect), parent_(parent) {}

UiObject::~UiObject() {
  // A timer tick must never reach a destroyed object.
  if (Application* app = GetApplication()) app->KillAllWidgetTimers(this);
}

std::int32_t UiObject::GetId() const { return id_; }
const RECT* UiObject::GetRect() const { return &rect_; }
std::int32_t UiObject::GetWidth() const { return rect_.right - rect_.left + 1; }
std::int32_t UiObject::GetHeight() const { return rect_.bottom - rect_.top + 1; }
bool UiObject::IsVisible() const { return visible_; }
UiObject* UiObject::GetParent() const { return parent_; }

void UiObject::GetAbsolutePosition(POINT* out) const {
  POINT origin;
  // The recursion adds up each ancestor's offset: a parent at (10, 20) and a child at (5, 6) give
  // (15, 26).
  if (parent_ != nullptr) parent_->GetAbsolutePosition(&origin);
  out->x = origin.x + rect_.left;
  out->y = origin.y + rect_.top;
}

void UiObject::SetId(std::int32_t id) { id_ = id; }
void UiObject::SetRect(const RECT& rect) { rect_ = rect; }
void UiObject::SetVisible(bool visible) { visible_ = visible; }
void UiObject::SetParent(UiObject* parent) { parent_ = parent; }
int UiObject::Draw(Canvas*) { return 0; }

LRESULT UiObject::Dispatch(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                           std::int32_t* handled) {
  // Derived classes must supply OnMessage; overriding Dispatch lets one act before its handler
  // sees the message.
  return OnMessage(app, message, wParam, lParam, handled);
}

}  // namespace framework
