#pragma once
// A screen or pop-up: owns numbered layers of widgets, is shown as the application's current
// screen or as the active child of another form, runs nested modal loops and routes every
// message it receives to a child form, a capturing widget, the widget under the pen or its
// own handler.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/layer_stack.h"

namespace framework {

class Form : public UiObject {
 public:
  Form(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
       Form* parent);
  // Deletes every layer and widget; it neither closes nor detaches the form.
  ~Form() override;

  bool IsVisible() const override;
  void SetRect(const RECT& rect) override;
  void SetCapture(Widget* widget) override;
  Widget* GetCapture() const override;
  void ReleaseCapture() override;
  int Draw(Canvas* canvas) override;
  LRESULT Dispatch(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                   std::int32_t* handled) override;

  virtual int Show();
  virtual int Close();
  virtual std::int32_t DoModal();
  virtual std::int32_t EndModal(std::int32_t result);
  virtual void SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

  void AddWidget(std::uint32_t layerNumber, Widget* widget);
  WidgetLayer* FindLayer(std::uint32_t number) const;
  WidgetLayer* CreateLayer(std::uint32_t number);
  Widget* FindWidget(std::int32_t id) const;
  Widget* RemoveWidget(Widget* widget);
  // The widget under a point in this form's coordinates, highest layer first.
  Widget* HitTest(const POINT& point) const;
  int MoveFocus(Widget* newFocus, Widget* oldFocus);

  Form* GetActiveChild() const { return activeChild_; }
  void SetActiveChild(Form* child) { activeChild_ = child; }
  std::int32_t GetModalResult() const { return modalResult_; }
  bool IsModalRunning() const { return modalRunning_ == 1; }
  bool IsShown() const { return shown_; }
  std::int32_t GetFocusedId() const { return widgets_.GetFocusedId(); }
  std::int32_t GetHoveredId() const { return widgets_.GetHoveredId(); }
  const std::vector<std::unique_ptr<WidgetLayer>>& GetLayers() const { return widgets_.GetLayers(); }

 private:
  Form* ParentForm() const;
  void DetachFromParent();
  void RunModalLoop();
  void HandleCloseRequest();

  std::int32_t modalRunning_ = 0;
  bool shown_ = false;
  std::int32_t modalResult_ = 0;
  LayerStack widgets_{this};
  Form* activeChild_ = nullptr;
  Widget* capture_ = nullptr;
};

// True while the modal loop of any form runs, that is while some handler further up the stack
// waits for one to end.
bool IsModalLoopRunning();

}  // namespace framework
