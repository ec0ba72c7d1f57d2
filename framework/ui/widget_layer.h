#pragma once
// A numbered layer of widgets inside a form or container. The layer owns its widgets; within
// a layer the earliest added widget is hit first and the latest is drawn on top.
#include <cstdint>
#include <vector>

#include "framework/ui/widget.h"

namespace framework {

// While one lives, layers leave out every widget that lies wholly outside the canvas's clip: for
// a repaint whose caller knows that nothing outside the clip changed, so drawing those widgets
// again would only put back what the display already shows. Scopes nest.
class OnlyWidgetsInTheClip {
 public:
  OnlyWidgetsInTheClip();
  ~OnlyWidgetsInTheClip();
  OnlyWidgetsInTheClip(const OnlyWidgetsInTheClip&) = delete;
  OnlyWidgetsInTheClip& operator=(const OnlyWidgetsInTheClip&) = delete;
};

class WidgetLayer {
 public:
  explicit WidgetLayer(std::uint32_t number);
  WidgetLayer(const WidgetLayer&) = delete;
  WidgetLayer& operator=(const WidgetLayer&) = delete;
  ~WidgetLayer();

  // Appends the widget and sends it MSG_ADDED with this layer and the owner.
  int Add(Widget* widget);
  Widget* Find(std::int32_t id) const;
  // Takes the first widget with the id out of the layer without deleting it.
  Widget* Remove(std::int32_t id);
  // The first visible, enabled, hit-testable widget whose shape contains the point.
  Widget* HitTest(const POINT& point) const;
  int Draw(Canvas* canvas);

  std::uint32_t GetNumber() const { return number_; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsInputTransparent() const { return inputTransparent_; }
  UiObject* GetOwner() const { return owner_; }
  void SetOwner(UiObject* owner) { owner_ = owner; }
  const std::vector<Widget*>& GetWidgets() const { return widgets_; }

 private:
  std::uint32_t number_;
  bool visible_ = true;
  bool inputTransparent_ = false;
  std::vector<Widget*> widgets_;
  UiObject* owner_ = nullptr;
};

}  // namespace framework
