#pragma once
// The one application object: the main window, the current screen, the display canvas, the
// pen capture, input rotation and the widget timers. The game derives its own from it.
#include <cstdint>
#include <map>

#include "framework/app/window_config.h"
#include "framework/ui/ui_object.h"
#include "graphics/display_access.h"
#include "graphics/display_state.h"
#include "platform/device.h"
#include "platform/window.h"

namespace framework {

class Form;
class LogFile;

using InstanceHandle = void*;
using MemoryStatus = platform::MemoryStatus;

class Application : public DisplayState {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  virtual void GetWindowInfo(WindowConfig& config) = 0;
  virtual void OnInit(GXDisplayProperties* display) = 0;
  virtual void OnExit() = 0;
  // More idle work wanted; by default none.
  virtual bool OnIdle(std::uint32_t idleCount);
  virtual void RunMessageLoop();
  // False when the quit message came.
  virtual bool PumpMessage(platform::Message& message);

  platform::WindowHandle GetWindow() const { return window_; }
  void SetWindow(platform::WindowHandle window) { window_ = window; }
  InstanceHandle GetInstance() const { return instance_; }
  void SetInstance(InstanceHandle instance) { instance_ = instance; }
  Form* GetCurrentScreen() const { return currentScreen_; }
  // Returns the previous screen; input queued for it is discarded.
  Form* SetCurrentScreen(Form* form);
  Canvas* GetDisplayCanvas() const { return displayCanvas_; }
  // Returns the previous canvas; the application owns the new one.
  Canvas* SetDisplayCanvas(Canvas* canvas);
  LogFile* GetLog() const { return log_; }
  const WindowConfig& GetConfig() const { return config_; }
  void SetConfig(const WindowConfig& config) { config_ = config; }
  std::int32_t GetOrientation() const override { return config_.orientation; }
  std::int32_t SetOrientation(std::int32_t code);
  bool IsSuspended() const override { return suspended_ != 0; }
  bool IsDisplayActive() const override { return displayActive_ != 0; }
  std::int32_t GetWindowWidth() const override { return config_.width; }
  std::int32_t GetWindowHeight() const override { return config_.height; }
  Form* GetCaptureForm() const { return captureForm_; }
  void SetCaptureForm(Form* form);
  void ReleaseCaptureForm();
  std::int32_t GetInputRotation() const { return inputRotation_; }

  bool SetWidgetTimer(UiObject* object, std::uint32_t number, std::uint32_t milliseconds);
  bool KillWidgetTimer(UiObject* object, std::uint32_t number);
  // Kills every timer registered for an object that is going away.
  void KillAllWidgetTimers(UiObject* object);
  bool HasWidgetTimer(std::uint32_t id) const { return widgetTimers_.count(id) != 0; }

  void SuspendResume(bool suspend);
  void UpdateRotation();
  void RotateInput(std::uint32_t* message, WPARAM* wParam, LPARAM* lParam);

  // Delivers a widget timer tick (the window's timer procedure).
  static void TimerProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t id,
                        std::uint32_t tick);

 private:
  friend LRESULT MainWndProc(platform::WindowHandle, std::uint32_t, WPARAM, LPARAM);
  friend class ApplicationRun;

  LRESULT Route(std::uint32_t message, WPARAM wParam, LPARAM lParam);
  Form* FindCaptureRoute(LPARAM* lParam);
  void ReleaseCaptureOfDeparting(Form* departing);

  WindowConfig config_;
  platform::WindowHandle window_ = nullptr;
  InstanceHandle instance_ = nullptr;
  Form* currentScreen_ = nullptr;
  Canvas* displayCanvas_ = nullptr;
  LogFile* log_ = nullptr;
  std::uint8_t suspended_ = 0;
  std::uint8_t displayActive_ = 1;
  Form* captureForm_ = nullptr;
  std::int32_t inputRotation_ = 0;
  std::map<std::uint32_t, UiObject*> widgetTimers_;
};

// The widget timer id: ((object id | 0x8000) << 16) | (number & 0xFFFF).
std::uint32_t WidgetTimerId(std::int32_t objectId, std::uint32_t number);

Application* GetApplication();
platform::WindowHandle GetMainWindow();
InstanceHandle GetAppInstance();
Canvas* GetAppCanvas();
bool StartWidgetTimer(UiObject* object, std::uint32_t number, std::uint32_t milliseconds);
bool StopWidgetTimer(UiObject* object, std::uint32_t number);
LRESULT SendUiMessage(UiObject* target, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                      std::int32_t* handled);
LRESULT SendWidgetMessage(UiObject* target, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                          std::int32_t* handled);
LRESULT SendAppMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam);
bool PostAppMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam);
int FlushInput();
void RequestQuit();
POINT ToLocalPoint(const UiObject* object, const POINT& point);
void GetMemoryStatus(MemoryStatus& status);
// HKLM "\System\GDI\Rotation" "Angle": 90 gives 1, 270 gives 2, anything else 0.
std::int32_t ReadDisplayRotation();
// The device's serial number (our per-installation id), at most 180 bytes; true on success.
bool GetDeviceSerialNumber(char16_t* buffer, std::size_t capacity);

LRESULT MainWndProc(platform::WindowHandle window, std::uint32_t message, WPARAM wParam,
                    LPARAM lParam);

// How many messages have reached the main window's procedure or a widget timer so far. All
// that runs on the GUI thread runs for one of them: a screen that finds the count moved on by
// only its own message since it last painted knows that nothing else has changed meanwhile.
std::uint64_t DeliveredMessageCount();

}  // namespace framework
