// The main window procedure: input rotation, activation, and routing of every message to the
// form that should get it.
#include "framework/app/main_window.h"

#include "framework/app/application.h"
#include "framework/audio/key_click.h"
#include "framework/ui/form.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/display_access.h"
#include "platform/registry.h"

namespace framework {
namespace {

// The application the window procedure received with WM_CREATE.
Application* windowApp = nullptr;
std::int32_t rememberedRotation = 0;

std::uint64_t deliveredMessages = 0;

}  // namespace

std::int32_t ReadDisplayRotation() {
  platform::RegKey key = 0;
  if (platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", &key) !=
      platform::ERROR_SUCCESS)
    return 0;
  std::uint32_t angle = 0;
  const long result = platform::RegQueryDword(key, u"Angle", &angle);
  platform::RegCloseKey(key);
  if (result != platform::ERROR_SUCCESS) return 0;
  if (angle == 90) return 1;
  if (angle == 270) return 2;
  return 0;
}

void ForgetWindowApplication() { windowApp = nullptr; }

std::int32_t RememberedDisplayRotation() { return rememberedRotation; }

bool NoteDisplayRotation(std::int32_t code) {
  const bool changed = code != rememberedRotation;
  rememberedRotation = code;
  return changed;
}

// Walks from the current screen through the active children to the capture form, turning the
// point into the capture form's parent's coordinates. A capture form no longer in the chain
// is dropped, so input never goes to a form that is gone.
Form* Application::FindCaptureRoute(LPARAM* lParam) {
  LPARAM point = *lParam;
  for (Form* form = currentScreen_; form != nullptr; form = form->GetActiveChild()) {
    if (form == captureForm_) {
      *lParam = point;
      return form;
    }
    point = OffsetPenPoint(point, *form->GetRect());
  }
  captureForm_ = nullptr;
  platform::ReleaseCapture();
  return nullptr;
}

LRESULT Application::Route(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (currentScreen_ == nullptr) return platform::DefWindowProc(window_, message, wParam, lParam);
  Form* target = currentScreen_;
  LPARAM routed = lParam;
  if (platform::IsPenMessage(message) && captureForm_ != nullptr) {
    if (Form* captured = FindCaptureRoute(&routed)) target = captured;
  }
  std::int32_t handled = 0;
  const LRESULT result = target->Dispatch(this, message, wParam, routed, &handled);
  if (handled == 1) return result;
  return platform::DefWindowProc(window_, message, wParam, lParam);
}

void Application::SuspendResume(bool suspend) {
  // The minimise that a suspend does reports a focus loss of its own; repeated calls change
  // nothing.
  if (suspend == (suspended_ != 0)) return;
  if (suspend) {
    if (currentScreen_ != nullptr) SendUiMessage(currentScreen_, MSG_FOCUS_OUT, 0, 0, nullptr);
    suspended_ = 1;
    displayActive_ = 0;
    platform::ShowWindow(window_, platform::SW_MINIMIZE);
    return;
  }
  suspended_ = 0;
  if (NoteDisplayRotation(ReadDisplayRotation()))
    SendAppMessage(MSG_ROTATION, static_cast<WPARAM>(RememberedDisplayRotation()), 0);
  displayActive_ = 1;
  platform::ShowWindow(window_, platform::SW_SHOW);
  platform::ShowWindow(window_, platform::SW_RESTORE_DEVICE);
  platform::SetForegroundWindow(window_);
  if (currentScreen_ != nullptr) SendUiMessage(currentScreen_, MSG_FOCUS_IN, 0, 0, nullptr);
}

void CountDeliveredMessage() { ++deliveredMessages; }

std::uint64_t DeliveredMessageCount() { return deliveredMessages; }

LRESULT MainWndProc(platform::WindowHandle window, std::uint32_t message, WPARAM wParam,
                    LPARAM lParam) {
  CountDeliveredMessage();
  Application* app = windowApp;
  if (app != nullptr) app->RotateInput(&message, &wParam, &lParam);
  switch (message) {
    case platform::WM_CREATE:
      app =
          static_cast<Application*>(reinterpret_cast<platform::CreateStruct*>(lParam)->createParam);
      windowApp = app;
      if (app != nullptr) app->SetWindow(window);
      return 0;
    case platform::WM_DESTROY:
      CloseDisplay();
      platform::PostQuitMessage(0);
      // Nothing reaches this procedure after the window is gone; the application may go too.
      windowApp = nullptr;
      return 0;
    case platform::WM_SETFOCUS:
      SetKeyClick(true);
      if (app != nullptr) app->SuspendResume(false);
      return 0;
    case platform::WM_KILLFOCUS:
      SetKeyClick(false);
      if (app != nullptr) app->SuspendResume(true);
      return 0;
    case platform::WM_CLOSE:
      platform::DestroyWindow(window);
      return 0;
    case platform::WM_SETTINGCHANGE:
      if (NoteDisplayRotation(ReadDisplayRotation())) {
        SendAppMessage(MSG_ROTATION, static_cast<WPARAM>(RememberedDisplayRotation()), 0);
        SendAppMessage(platform::WM_PAINT, 0, 0);
      }
      break;
    case platform::WM_CANCELMODE:
      if (app != nullptr && app->GetCaptureForm() != nullptr) app->ReleaseCaptureForm();
      break;
    case MSG_IDLE:
      return app != nullptr && app->OnIdle(static_cast<std::uint32_t>(wParam)) ? 1 : 0;
    default:
      break;
  }
  if (app == nullptr) return platform::DefWindowProc(window, message, wParam, lParam);
  return app->Route(message, wParam, lParam);
}

}  // namespace framework
