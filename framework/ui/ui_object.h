#pragma once
// The base of every visible element: forms and widgets. A rectangle is relative to the
// parent and inclusive (width = right - left + 1).
#include <cstdint>

#include "platform/rect.h"
#include "platform/window.h"

class Canvas;

namespace framework {

using platform::LPARAM;
using platform::LRESULT;
using platform::POINT;
using platform::RECT;
using platform::WPARAM;

class Application;
class Widget;

// The inclusive rectangle of a width x height box at (x, y).
RECT BoxRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

class UiObject {
 public:
  UiObject(std::int32_t id, UiObject* parent);
  UiObject(std::int32_t id, const RECT& rect, UiObject* parent);
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;
  // Kills every widget timer still registered for this object.
  virtual ~UiObject();

  virtual std::int32_t GetId() const;
  virtual const RECT* GetRect() const;
  virtual std::int32_t GetWidth() const;
  virtual std::int32_t GetHeight() const;
  virtual bool IsVisible() const;
  virtual UiObject* GetParent() const;
  virtual void GetAbsolutePosition(POINT* out) const;
  virtual void SetId(std::int32_t id);
  virtual void SetRect(const RECT& rect);
  virtual void SetVisible(bool visible);
  virtual void SetParent(UiObject* parent);
  virtual void SetCapture(Widget* child) = 0;
  virtual Widget* GetCapture() const = 0;
  virtual void ReleaseCapture() = 0;
  virtual int Draw(Canvas* canvas);
  virtual LRESULT Dispatch(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                           std::int32_t* handled);
  virtual LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                            std::int32_t* handled) = 0;

 protected:
  std::int32_t id_;
  RECT rect_;
  bool visible_ = true;
  UiObject* parent_;
};

}  // namespace framework
