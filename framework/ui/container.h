#pragma once
// A widget that holds numbered layers of child widgets, like a small form inside a form: it
// draws them and routes pen input to them with its own capture, hit test, hover and focus.
// Everything else goes to its own handler.
#include <cstdint>
#include "framework/ui/layer_stack.h"

namespace framework {

class Container : public Widget {
 public:
  Container(std::int32_t id, WidgetLayer* layer, UiObject* parent);
  // Also hit-testable over the rectangle.
  Container(std::int32_t id, const RECT& rect, WidgetLayer* layer, UiObject* parent);
  // Deletes every layer and so every child.
  ~Container() override;

  void SetRect(const RECT& rect) override;
  void SetCapture(Widget* child) override;
  Widget* GetCapture() const override;
  void ReleaseCapture() override;
  int Draw(Canvas* canvas) override;
  LRESULT Dispatch(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                   std::int32_t* handled) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;

  void AddChild(std::uint32_t layerNumber, Widget* widget);
  WidgetLayer* FindLayer(std::uint32_t number) const;
  WidgetLayer* CreateLayer(std::uint32_t number);
  Widget* FindChild(std::int32_t id) const;
  // The child under a point in the container's coordinates, highest layer first.
  Widget* HitTest(const POINT& point) const;
  int MoveFocus(Widget* newFocus, Widget* oldFocus);

  std::int32_t GetFocusedId() const { return children_.GetFocusedId(); }
  std::int32_t GetHoveredId() const { return children_.GetHoveredId(); }

 private:
  LayerStack children_{this};
  Widget* capture_ = nullptr;
  bool releasingCapture_ = false;
};

}  // namespace framework
