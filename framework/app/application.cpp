/*
 * Pumps the thread's messages and keeps the state that the window procedure and the widgets share:
 * the current screen, the pen capture, the input rotation and the table of widget timers. Other
 * code reaches it through free functions that go by the pointer the constructor sets. Window
 * messages arrive through MainWndProc, while timer ticks come straight to TimerProc, which looks
 * up the owner in the table. Forms and timer owners are held as plain pointers, so an object must
 * give up its timers and capture before it is destroyed.
 */
#include "framework/app/application.h"

#include "framework/app/main_window.h"
#include "framework/sys/log_file.h"
#include "framework/ui/form.h"
#include "framework/ui/messages.h"
#include "graphics/canvas.h"

namespace framework {
namespace {

Application* singleton = nullptr;

constexpr std::uint32_t kTimerIdFlag = 0x8000;

// Pen points and arrow keys turned by the input rotation.
LPARAM RotatePoint(LPARAM lParam, std::int32_t rotation) {
  const int x = platform::PointParamX(lParam);
  const int y = platform::PointParamY(lParam);
  const int w = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  const int h = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  // On a 240 by 320 screen the point (10, 20) becomes (299, 10) at 90 and (20, 229) at 270; the -1
  // keeps results within 0 to size - 1.
  switch (rotation) {
    case 90:
      return platform::MakePointParam(h - 1 - y, x);
    case 270:
      return platform::MakePointParam(y, w - 1 - x);
    case 180:
      return platform::MakePointParam(w - 1 - x, h - 1 - y);
    default:
      return lParam;
  }
}

WPARAM RotateArrow(WPARAM key, std::int32_t rotation) {
  if (key < platform::VK_LEFT || key > platform::VK_DOWN) return key;
  const WPARAM steps = static_cast<WPARAM>(rotation / 90);
  // The key codes run left, up, right, down, so each 90 degrees is one step clockwise and down
  // wraps to left. This agrees with RotatePoint, where a move to the right at 90 becomes a move
  // down.
  return platform::VK_LEFT + (key - platform::VK_LEFT + steps) % 4;
}

std::int32_t AngleOfCode(std::int32_t code) {
  if (code == 1) return 90;
  if (code == 2) return 270;
  return 0;
}

}  // namespace

std::uint32_t WidgetTimerId(std::int32_t objectId, std::uint32_t number) {
  // Object 5 with timer 2 gives 0x80050002. Only the low 15 bits of the object id tell owners
  // apart, so objects that run timers of the same number must differ there.
  return ((static_cast<std::uint32_t>(objectId) | kTimerIdFlag) << 16) | (number & 0xFFFF);
}

Application::Application() { singleton = this; }

Application::~Application() {
  // This does not stop the platform's timers; a tick still to come finds no entry and TimerProc
  // kills it. The singleton is cleared last, so the destructors run below can still reach the
  // application.
  widgetTimers_.clear();
  delete currentScreen_;
  currentScreen_ = nullptr;
  delete displayCanvas_;
  displayCanvas_ = nullptr;
  delete log_;
  log_ = nullptr;
  if (singleton == this) singleton = nullptr;
}

bool Application::OnIdle(std::uint32_t) { return false; }

void Application::RunMessageLoop() {
  for (;;) {
    // OnIdle gets 0, 1, 2 and so on until it returns false or a message waits. Once it returns
    // false, GetMessage blocks in PumpMessage; an OnIdle that keeps returning true keeps the
    // thread busy.
    std::uint32_t idleCount = 0;
    bool more = true;
    while (more && !platform::PeekMessage(nullptr, nullptr, 0, 0, platform::PM_NOREMOVE)) {
      more = OnIdle(idleCount);
      ++idleCount;
    }
    do {
      platform::Message message;
      if (!PumpMessage(message)) return;
    } while (platform::PeekMessage(nullptr, nullptr, 0, 0, platform::PM_NOREMOVE));
  }
}

bool Application::PumpMessage(platform::Message& message) {
  if (platform::GetMessage(&message, nullptr, 0, 0) == 0) return false;
  platform::TranslateMessage(&message);
  platform::DispatchMessage(&message);
  return true;
}

Form* Application::SetCurrentScreen(Form* form) {
  Form* previous = currentScreen_;
  // Setting the same screen again keeps its capture but still discards queued input. The previous
  // screen is not deleted here; it passes to the caller.
  if (previous != form) ReleaseCaptureOfDeparting(previous);
  currentScreen_ = form;
  FlushInput();
  return previous;
}

// A departing screen must not leave the pen captured by itself or a form over it.
void Application::ReleaseCaptureOfDeparting(Form* departing) {
  for (Form* form = departing; form != nullptr && captureForm_ != nullptr;
       form = form->GetActiveChild()) {
    if (form == captureForm_) {
      ReleaseCaptureForm();
      return;
    }
  }
}

Canvas* Application::SetDisplayCanvas(Canvas* canvas) {
  Canvas* previous = displayCanvas_;
  displayCanvas_ = canvas;
  return previous;
}

std::int32_t Application::SetOrientation(std::int32_t code) {
  const std::int32_t previous = config_.orientation;
  config_.orientation = code;
  UpdateRotation();
  return previous;
}

void Application::SetCaptureForm(Form* form) {
  if (captureForm_ == form) return;
  captureForm_ = form;
  // The platform captures the pen for the main window as a whole; captureForm_ decides which form
  // Route then hands it to.
  platform::SetCapture(window_);
}

void Application::ReleaseCaptureForm() {
  Form* form = captureForm_;
  // Cleared before the form is told, so that a call back into this method would find no form and
  // could not recurse.
  captureForm_ = nullptr;
  if (form != nullptr && form->GetCapture() != nullptr) form->ReleaseCapture();
  platform::ReleaseCapture();
}

bool Application::SetWidgetTimer(UiObject* object, std::uint32_t number,
                                 std::uint32_t milliseconds) {
  const std::uint32_t id = WidgetTimerId(object->GetId(), number);
  // The latest caller owns the id, so a tick never reaches an object that gave it up.
  widgetTimers_[id] = object;
  return platform::SetTimer(window_, id, milliseconds, &Application::TimerProc);
}

bool Application::KillWidgetTimer(UiObject* object, std::uint32_t number) {
  const auto found = widgetTimers_.find(WidgetTimerId(object->GetId(), number));
  if (found == widgetTimers_.end()) return false;
  // The id is copied because erasing the entry invalidates the iterator.
  const std::uint32_t id = found->first;
  widgetTimers_.erase(found);
  return platform::KillTimer(window_, id);
}

void Application::KillAllWidgetTimers(UiObject* object) {
  for (auto it = widgetTimers_.begin(); it != widgetTimers_.end();) {
    // Matching by pointer finds the object's timers of every number and leaves alone an id that
    // another object has since taken over.
    if (it->second == object) {
      platform::KillTimer(window_, it->first);
      it = widgetTimers_.erase(it);
    } else {
      ++it;
    }
  }
}

void Application::TimerProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t id,
                            std::uint32_t tick) {
  // Ticks bypass MainWndProc, so they are counted here; otherwise DeliveredMessageCount would miss
  // changes made by a timer.
  CountDeliveredMessage();
  if (message != platform::WM_TIMER) return;
  if (Application* app = GetApplication()) {
    const auto found = app->widgetTimers_.find(static_cast<std::uint32_t>(id));
    if (found != app->widgetTimers_.end()) {
      // The low half of the id is the widget's own timer number. The handler may stop its timer
      // and so erase this entry, hence found is not used after the call.
      SendUiMessage(found->second, MSG_TIMER, id & 0xFFFF, tick, nullptr);
      return;
    }
  }
  // A tick without an owner stops its timer, or it would keep firing for nobody.
  platform::KillTimer(window, id);
}

void Application::UpdateRotation() {
  const bool wide = platform::GetSystemMetrics(platform::SM_CXSCREEN) >
                    platform::GetSystemMetrics(platform::SM_CYSCREEN);
  // The system's rotation counts only while the screen is wider than tall.
  const std::int32_t systemAngle = wide ? AngleOfCode(ReadDisplayRotation()) : 0;
  const std::int32_t rotation = AngleOfCode(config_.orientation) - systemAngle;
  // Brings the difference into 0 to 359: orientation code 0 on a system turned by 90 gives -90,
  // kept as 270; code 1 on one turned by 270 gives -180, kept as 180.
  inputRotation_ = rotation < 0 ? rotation + 360 : rotation;
}

void Application::RotateInput(std::uint32_t* message, WPARAM* wParam, LPARAM* lParam) {
  switch (*message) {
    // The screen's shape or rotation may have changed with these messages, so the angle is worked
    // out again before later input is turned by it.
    case platform::WM_CREATE:
    case platform::WM_SIZE:
    case platform::WM_SHOWWINDOW:
    case platform::WM_SETTINGCHANGE:
      UpdateRotation();
      return;
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP:
      *wParam = RotateArrow(*wParam, inputRotation_);
      return;
    default:
      if (platform::IsPenMessage(*message)) *lParam = RotatePoint(*lParam, inputRotation_);
      return;
  }
}

Application* GetApplication() { return singleton; }

platform::WindowHandle GetMainWindow() {
  return singleton != nullptr ? singleton->GetWindow() : nullptr;
}

InstanceHandle GetAppInstance() {
  return singleton != nullptr ? singleton->GetInstance() : nullptr;
}

Canvas* GetAppCanvas() { return singleton != nullptr ? singleton->GetDisplayCanvas() : nullptr; }

bool StartWidgetTimer(UiObject* object, std::uint32_t number, std::uint32_t milliseconds) {
  return singleton != nullptr && singleton->SetWidgetTimer(object, number, milliseconds);
}

bool StopWidgetTimer(UiObject* object, std::uint32_t number) {
  return singleton != nullptr && singleton->KillWidgetTimer(object, number);
}

LRESULT SendUiMessage(UiObject* target, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                      std::int32_t* handled) {
  // Without a target the message goes to the main window, and handled is left untouched.
  if (target == nullptr) return SendAppMessage(message, wParam, lParam);
  std::int32_t local = 0;
  return target->Dispatch(singleton, message, wParam, lParam,
                          handled != nullptr ? handled : &local);
}

// Unlike SendUiMessage, this zeroes the flag before dispatching, so an old value in the caller's
// variable cannot pass for an answer; the target must not be null.
LRESULT SendWidgetMessage(UiObject* target, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                          std::int32_t* handled) {
  std::int32_t local = 0;
  std::int32_t* flag = handled != nullptr ? handled : &local;
  *flag = 0;
  return target->Dispatch(singleton, message, wParam, lParam, flag);
}

LRESULT SendAppMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  return platform::SendMessage(GetMainWindow(), message, wParam, lParam);
}

// Queues the message and returns at once, whereas SendAppMessage returns only after the window
// procedure has run.
bool PostAppMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  return platform::PostMessage(GetMainWindow(), message, wParam, lParam);
}

int FlushInput() {
  platform::WindowHandle window = GetMainWindow();
  // A null window would make PeekMessage match messages of any window of the thread. Below, only
  // the key and mouse ranges are removed; paints and other messages stay queued.
  if (window == nullptr) return 0;
  platform::Message dropped;
  while (platform::PeekMessage(&dropped, window, platform::WM_KEYFIRST, platform::WM_KEYLAST,
                               platform::PM_REMOVE)) {
  }
  while (platform::PeekMessage(&dropped, window, platform::WM_MOUSEFIRST, platform::WM_MOUSELAST,
                               platform::PM_REMOVE)) {
  }
  return 0;
}

void RequestQuit() { SendAppMessage(MSG_CLOSE, 0, 0); }

POINT ToLocalPoint(const UiObject* object, const POINT& point) {
  // With a rectangle starting at (10, 20), the point (15, 50) becomes (5, 30).
  const RECT* rect = object->GetRect();
  return {point.x - rect->left, point.y - rect->top};
}

void GetMemoryStatus(MemoryStatus& status) { status = platform::GetMemoryStatus(); }

bool GetDeviceSerialNumber(char16_t* buffer, std::size_t capacity) {
  // The line device's record holds at most 180 bytes.
  constexpr std::size_t kRecordUnits = 180 / sizeof(char16_t);
  if (buffer == nullptr || capacity < 2) return false;
  // Leaves an empty string in the buffer if no id is found; clearing two units is why the capacity
  // must be at least 2.
  buffer[0] = buffer[1] = 0;
  const std::u16string id = platform::GetDeviceId();
  if (id.empty()) return false;
  // One unit is kept for the closing zero: a capacity of 40 takes up to 39 characters, and a large
  // buffer no more than 89. A longer id is cut and still counts as success.
  const std::size_t count = std::min({id.size(), capacity - 1, kRecordUnits - 1});
  id.copy(buffer, count);
  buffer[count] = 0;
  return true;
}

}  // namespace framework
