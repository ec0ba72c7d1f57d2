#pragma once
// The base of every control. A widget lives in a layer of a form or container and reports
// actions to its owner through a callback or MSG_NOTIFY.
#include <cstdint>
#include <memory>

#include "framework/ui/ui_object.h"

class HitShape;

namespace framework {

class WidgetLayer;

// Returns 1 when the notification was handled.
using WidgetCallback = std::uint8_t (*)(void* context, Application* app, Widget* widget,
                                        std::uint16_t code);

class Widget : public UiObject {
 public:
  Widget(std::int32_t id, WidgetLayer* layer, UiObject* parent);
  Widget(std::int32_t id, const RECT& rect, WidgetLayer* layer, UiObject* parent);
  ~Widget() override;

  void SetParent(UiObject* parent) override;
  void SetCapture(Widget* child) override;
  Widget* GetCapture() const override;
  void ReleaseCapture() override;
  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;

  virtual WidgetLayer* GetLayer() const;
  virtual const HitShape* GetHitShape() const;
  virtual bool IsDisabled() const;
  virtual bool IsFocusable() const;
  virtual bool IsHitTestable() const;
  virtual WidgetCallback GetCallback() const;
  virtual void* GetCallbackContext() const;
  virtual void SetLayer(WidgetLayer* layer);
  virtual void SetHitShape(const HitShape* shape);
  virtual void SetDisabled(bool disabled);
  virtual void SetFocusable(bool focusable);
  virtual void SetHitTestable(bool hitTestable);
  virtual void SetCallback(void* context, WidgetCallback callback);

  // Reports code to the callback, or else as MSG_NOTIFY to the parent's own handler.
  static LRESULT NotifyParent(Widget* widget, std::uint16_t code, std::int32_t* handled);

 protected:
  WidgetLayer* layer_;
  std::unique_ptr<HitShape> hitShape_;
  bool disabled_ = false;
  bool hitTestable_ = false;
  bool focusable_ = false;
  WidgetCallback callback_ = nullptr;
  void* callbackContext_;
};

}  // namespace framework
