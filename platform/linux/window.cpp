// The main window on SDL2: creation, the window procedure, activation and capture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/linux/presenter.h"
#include "platform/linux/window_internal.h"
#include "platform/text_codec.h"

namespace platform {
namespace detail {

// Built on first use, so callers need not care about the order in which globals are initialised.
WindowSystem& System() {
  static WindowSystem system;
  return system;
}

void PumpSdlEvents() {
  WindowSystem& system = System();
  if (system.window == nullptr) return;
  std::vector<InputAction> actions;
  SDL_Event event;
  // A handled message can destroy the window, so the pointer is tested before each poll and again
  // before each action; what is left of the batch is then dropped.
  while (system.window != nullptr && SDL_PollEvent(&event)) {
    actions.clear();
    TranslateSdlEvent(event, system.input, actions);
    for (const InputAction& action : actions) {
      if (system.window == nullptr) break;
      if (action.send)
        SendMessage(system.window, action.message, action.wParam, action.lParam);
      else
        PostMessage(system.window, action.message, action.wParam, action.lParam);
    }
  }
}

bool VideoDriverShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // Before video has started SDL reports no driver, and the environment's choice stands in for it.
  if (driver == nullptr) driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace detail

namespace {

using detail::System;

// The screen the game sees: the portrait panel turned by the system.
constexpr int kScreenWidth = kPanelHeight;
constexpr int kScreenHeight = kPanelWidth;
// Used when the display's bounds cannot be read, and reported while there is no window.
constexpr int kDefaultScale = 3;
constexpr int kLargestScale = 8;

bool DriverWaitsForEvents(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

bool EnvironmentFlag(const char* name) {
  const char* value = std::getenv(name);
  // Only the exact text 1 counts; 0, true or an empty value leave the flag off.
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// Machines without a display still run the game, on SDL's offscreen driver.
bool StartVideo() {
  const bool noDisplay = std::getenv("DISPLAY") == nullptr &&
                         std::getenv("WAYLAND_DISPLAY") == nullptr &&
                         std::getenv("SDL_VIDEODRIVER") == nullptr;
  // A driver named in SDL_VIDEODRIVER is left to decide, even without a display.
  if (noDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  // A display variable can be set with nothing answering behind it, so a failed start gets one
  // more try with the offscreen hint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// The largest whole enlargement whose window, with a desktop's title bar, fits the usable part
// of the first display.
int FittingScale() {
  constexpr int kTitleBarAllowance = 40;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kDefaultScale;
  // If the screen were 320 by 240, a usable area of 1920 by 1040 would give the smaller of 1920 /
  // 320 = 6 and 1000 / 240 = 4. The clamp lifts 0 to 1 on a display too small for the plain size.
  const int scale =
      std::min(usable.w / kScreenWidth, (usable.h - kTitleBarAllowance) / kScreenHeight);
  return std::clamp(scale, 1, kLargestScale);
}

// POKER_SCALE's whole number from 1 to 8; nothing for anything else.
std::optional<int> RequestedScale(const char* value) {
  // The tests run left to right, so an empty string fails at its terminator before value[1] is
  // read. 3 passes; 0, 9, 10 and 3x do not.
  if (value == nullptr || value[0] < '1' || value[0] > '8' || value[1] != 0) return std::nullopt;
  return value[0] - '0';
}

// The enlargement of a new window: POKER_SCALE when it fits the display, else the largest that
// does; a value that cannot be used is reported on standard error. A window nobody sees is
// not enlarged unless asked to be: that would only cost every frame.
int ChooseScale() {
  // Video must have started by now, since SDL supplies the display's bounds.
  const int fitting = FittingScale();
  const char* value = std::getenv("POKER_SCALE");
  if (value == nullptr) return detail::VideoDriverShowsNothing() ? 1 : fitting;
  const std::optional<int> requested = RequestedScale(value);
  if (!requested) {
    std::fprintf(stderr, "poker: POKER_SCALE=%s is not a whole number from 1 to 8; using %d.\n",
                 value, fitting);
    return fitting;
  }
  if (*requested > fitting) {
    std::fprintf(stderr, "poker: POKER_SCALE=%d makes a window larger than the screen; using %d.\n",
                 *requested, fitting);
    return fitting;
  }
  return *requested;
}

}  // namespace

int WindowScale() {
  detail::WindowSystem& system = System();
  return system.window != nullptr ? system.input.scale : kDefaultScale;
}

bool RegisterWindowClass(std::u16string_view className, WindowProc procedure) {
  if (className.empty() || procedure == nullptr) return false;
  // emplace keeps the first procedure under a name, so registering the name again returns false.
  return System().classes.emplace(std::u16string(className), procedure).second;
}

void UnregisterWindowClass(std::u16string_view className) {
  // A window already open keeps working: it took its procedure when it was created.
  System().classes.erase(std::u16string(className));
}

// Opens the single window the system holds. An unknown class, a window already open or a failure
// in SDL gives null. A coordinate of 0 means centred, and the two size arguments are ignored
// because the scale decides the size.
WindowHandle CreateMainWindow(std::u16string_view className, std::u16string_view title,
                              std::uint32_t style, int x, int y, int, int, void* createParam) {
  detail::WindowSystem& system = System();
  const auto found = system.classes.find(std::u16string(className));
  if (found == system.classes.end() || system.window != nullptr) return nullptr;
  if (!StartVideo()) return nullptr;

  const int scale = ChooseScale();
  const Uint32 flags = (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  SDL_Window* sdl = SDL_CreateWindow(
      Utf16ToUtf8(title).c_str(), x == 0 ? SDL_WINDOWPOS_CENTERED : x,
      y == 0 ? SDL_WINDOWPOS_CENTERED : y, kScreenWidth * scale, kScreenHeight * scale, flags);
  if (sdl == nullptr) {
    // Gives back the start made by StartVideo, as SDL counts them; DestroyWindow does the same for
    // a window that opened.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto* window = new Window{sdl, found->second, std::u16string(className)};
  detail::ResetQueue();
  // A fresh state, so that input held in an earlier window does not carry over.
  system.input = detail::InputState{};
  system.input.scale = scale;
  system.input.width = kScreenWidth;
  system.input.height = kScreenHeight;
  system.input.focusLossDeactivates = !EnvironmentFlag("POKER_KEEP_ACTIVE");
  system.captured = false;
  system.foreground = true;
  system.sdlWaits = DriverWaitsForEvents(SDL_GetCurrentVideoDriver());
  system.guiThread = std::this_thread::get_id();
  // SDL does not take event numbers back, so the first one is kept for later windows.
  if (system.wakeEvent == 0) system.wakeEvent = SDL_RegisterEvents(1);
  {
    std::lock_guard guard(system.lock);
    system.window = window;
  }
  detail::OpenPresenter(sdl, scale);
  SDL_StartTextInput();

  // WM_CREATE goes out last, when the handle already passes IsWindow and the handler can use the
  // functions here. The structure lives on this stack frame, so the handler must not keep its
  // address.
  CreateStruct create{createParam};
  window->procedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
  return window;
}

bool DestroyWindow(WindowHandle window) {
  detail::WindowSystem& system = System();
  if (window == nullptr || window != system.window || window->destroying) return false;
  // Turns away a second call made from inside the WM_DESTROY handler, which still sees a valid
  // window.
  window->destroying = true;
  window->procedure(window, WM_DESTROY, 0, 0);
  {
    // Pointer and queue are cleared under one lock, so a thread holding it never finds messages
    // left over from a window that is gone.
    std::lock_guard guard(system.lock);
    system.window = nullptr;
    system.queue.clear();
  }
  system.timers.clear();
  if (system.captured) SDL_CaptureMouse(SDL_FALSE);
  system.captured = false;
  SDL_StopTextInput();
  // The presenter was opened on this SDL window, so it is closed first.
  detail::ClosePresenter();
  SDL_DestroyWindow(window->sdl);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  delete window;
  return true;
}

bool IsWindow(WindowHandle window) { return window != nullptr && window == System().window; }

WindowHandle GetMainWindowHandle() { return System().window; }

LRESULT SendMessage(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  // The procedure runs at once on the calling thread, past the queue; a null or outdated handle
  // gives 0.
  if (!IsWindow(window)) return 0;
  return window->procedure(window, message, wParam, lParam);
}

LRESULT DefWindowProc(WindowHandle window, std::uint32_t message, WPARAM, LPARAM) {
  // A procedure that wants to stay open has to handle WM_CLOSE itself and not pass it on to here.
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

WindowHandle SetCapture(WindowHandle window) {
  detail::WindowSystem& system = System();
  if (!IsWindow(window)) return nullptr;
  // With a single window, the previous holder is either this window or none. SDL is told only when
  // the state changes.
  WindowHandle previous = system.captured ? system.window : nullptr;
  if (!system.captured) SDL_CaptureMouse(SDL_TRUE);
  system.captured = true;
  return previous;
}

bool ReleaseCapture() {
  detail::WindowSystem& system = System();
  if (system.captured) SDL_CaptureMouse(SDL_FALSE);
  system.captured = false;
  return true;
}

WindowHandle GetCapture() { return System().captured ? System().window : nullptr; }

bool ShowWindow(WindowHandle window, int command) {
  if (!IsWindow(window)) return false;
  switch (command) {
    case SW_SHOW:
      SDL_ShowWindow(window->sdl);
      return true;
    case SW_MINIMIZE:
      SDL_MinimizeWindow(window->sdl);
      System().foreground = false;
      // Whether or not the desktop minimises the window, input from now on is not the game's.
      System().input.paused = true;
      detail::DropQueuedInput();
      return true;
    case SW_RESTORE_DEVICE:
      // This alone does not undo what minimising set: SetForegroundWindow marks the window as
      // foreground again and ends the input pause.
      SDL_RestoreWindow(window->sdl);
      return true;
    default:
      return false;
  }
}

bool SetForegroundWindow(WindowHandle window) {
  if (!IsWindow(window)) return false;
  SDL_RaiseWindow(window->sdl);
  System().foreground = true;
  System().input.paused = false;
  return true;
}

WindowHandle GetForegroundWindow() {
  detail::WindowSystem& system = System();
  return system.foreground ? system.window : nullptr;
}

bool UpdateWindow(WindowHandle window) {
  if (!IsWindow(window)) return false;
  detail::PresentPendingFrame();
  return true;
}

void PresentBeforeWait() {
  detail::WindowSystem& system = System();
  // The thread test comes first: other threads must not read the window pointer.
  if (std::this_thread::get_id() == system.guiThread.load() && system.window != nullptr) {
    detail::PresentPendingFrame();
  }
}

// Sizes are in the game's own pixels, without the window's enlargement; an unknown index gives 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return kScreenWidth;
    case SM_CYSCREEN:
      return kScreenHeight;
    default:
      return 0;
  }
}

}  // namespace platform
