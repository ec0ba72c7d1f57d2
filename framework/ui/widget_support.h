#pragma once
// What every widget of the toolkit shares: pen message kinds, the point of a pen
// message, whether a widget is on screen, and drawing it on the display at once.
#include <cstdint>

#include "framework/ui/widget.h"
#include "platform/window_messages.h"

namespace framework {

// Left, right and middle buttons all count as the pen.
constexpr bool IsPenDown(std::uint32_t message) {
  return message == platform::WM_LBUTTONDOWN || message == platform::WM_RBUTTONDOWN ||
         message == platform::WM_MBUTTONDOWN;
}
constexpr bool IsPenUp(std::uint32_t message) {
  return message == platform::WM_LBUTTONUP || message == platform::WM_RBUTTONUP ||
         message == platform::WM_MBUTTONUP;
}

// The point of a pen message: its unsigned 16-bit halves.
constexpr POINT PenPoint(LPARAM lParam) {
  return {platform::PointParamX(lParam), platform::PointParamY(lParam)};
}

// The point of a pen message taken into the coordinates of the rectangle's top left corner.
constexpr LPARAM OffsetPenPoint(LPARAM lParam, const RECT& rect) {
  return platform::MakePointParam(platform::PointParamX(lParam) - rect.left,
                                  platform::PointParamY(lParam) - rect.top);
}

// Visible itself and in a visible layer (a widget not yet in a layer counts as visible).
bool IsOnScreen(const Widget& widget);

// Draws the object on the application's display canvas now, so a change shows at once; nothing
// while a container it stands in is hidden.
void RedrawOnDisplay(UiObject* object);

// True while the widget holds its parent's pen capture.
bool HoldsCapture(const Widget& widget);

// Asks the parent to give the widget the pen capture, or to release it while the widget
// holds it (another widget's capture is left alone).
void CaptureInParent(Widget* widget);
void ReleaseInParent(Widget* widget);

// Sets the widget's rectangle and a hit shape of the same rectangle.
void SetRectWithHitShape(Widget& widget, const RECT& rect);

// The rectangle's point test (right and bottom excluded).
bool RectContains(const RECT& rect, POINT point);

// The widget's absolute position.
POINT AbsolutePosition(const UiObject& object);

}  // namespace framework
