#pragma once
// The numbered layers of widgets that a form or a container holds, lowest first, with the
// focus and hover among their widgets and the routing of input to one of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/widget_layer.h"

namespace framework {

class LayerStack {
 public:
  // The owner becomes the parent of every widget added and the owner of every layer.
  explicit LayerStack(UiObject* owner) : owner_(owner) {}

  void AddWidget(std::uint32_t layerNumber, Widget* widget);
  WidgetLayer* FindLayer(std::uint32_t number) const;
  WidgetLayer* CreateLayer(std::uint32_t number);
  Widget* FindWidget(std::int32_t id) const;
  // The widget under a point in the owner's coordinates, highest layer first.
  Widget* HitTest(const POINT& point) const;
  int MoveFocus(Widget* newFocus, Widget* oldFocus);
  // Moves the hover to the widget (none for nullptr), telling the one it leaves.
  void TrackHover(Widget* hit);
  void Draw(Canvas* canvas) const;
  // Deletes every layer and so every widget.
  void Clear() { layers_.clear(); }

  // Gives the message to the capturing widget while there is one, else a pen message (its
  // point in the owner's coordinates) to the widget under the pen after moving the hover and
  // focus there. True, with the widget's result, when a widget handled it.
  bool RouteToWidget(Application* app, Widget* capture, std::uint32_t message, WPARAM wParam,
                     LPARAM lParam, std::int32_t* handled, LRESULT& result);

  std::int32_t GetFocusedId() const { return focusedId_; }
  std::int32_t GetHoveredId() const { return hoveredId_; }
  const std::vector<std::unique_ptr<WidgetLayer>>& GetLayers() const { return layers_; }

 private:
  UiObject* owner_;
  std::vector<std::unique_ptr<WidgetLayer>> layers_;
  std::int32_t focusedId_ = -1;
  std::int32_t hoveredId_ = -1;
};

}  // namespace framework
