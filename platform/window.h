#pragma once
// The program's one main window on SDL2: its message queue, window procedure, timers, pen
// capture and activation. Only PostMessage may be called from threads other than the GUI
// thread (the one that created the window).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/window_messages.h"

namespace platform {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct Window;
using WindowHandle = Window*;

using WindowProc = LRESULT (*)(WindowHandle, std::uint32_t message, WPARAM, LPARAM);
using TimerProc = void (*)(WindowHandle, std::uint32_t message, std::uintptr_t id,
                           std::uint32_t tick);

struct Message {
  WindowHandle window = nullptr;
  std::uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t time = 0;
};

// WM_CREATE's lParam points at this record; its first field is the creation parameter.
struct CreateStruct {
  void* createParam = nullptr;
};

// Registers the window procedure under a class name; false when the name is empty or taken.
bool RegisterWindowClass(std::u16string_view className, WindowProc procedure);
void UnregisterWindowClass(std::u16string_view className);

// Creates the main window of a registered class; WM_CREATE reaches the procedure before this
// returns. The window shows the device panel, so the size arguments are not used. Null when
// the class is unknown, a main window already exists or SDL cannot open a window.
WindowHandle CreateMainWindow(std::u16string_view className, std::u16string_view title,
                              std::uint32_t style, int x, int y, int width, int height,
                              void* createParam);
// Sends WM_DESTROY, then closes the window. Timers and queued messages go with it; the quit
// flag stays until the next CreateMainWindow.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
WindowHandle GetMainWindowHandle();

// Queue. PostMessage is safe from any thread and wakes a blocked GetMessage.
bool PostMessage(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
// Runs the window procedure at once (GUI thread); 0 when the window is gone.
LRESULT SendMessage(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
// First message in [first, last] (0, 0: any); a due timer counts as a queued WM_TIMER.
bool PeekMessage(Message* out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                 std::uint32_t removal);
// Blocks until a message arrives; 0 once the quit flag is set, which stays set.
int GetMessage(Message* out, WindowHandle window, std::uint32_t first, std::uint32_t last);
bool TranslateMessage(const Message* message);
LRESULT DispatchMessage(const Message* message);
void PostQuitMessage(int exitCode);
bool IsQuitPosted();
LRESULT DefWindowProc(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

// Timers: a tick is made only when the queue is otherwise empty, one per timer at a time, and
// a late tick is never caught up. Setting an existing id restarts it with the new period;
// periods below 10 ms count as 10 ms, as on the handheld.
bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds,
              TimerProc procedure);
bool KillTimer(WindowHandle window, std::uintptr_t id);
// How long until the next timer tick is due (0: due now); UINT32_MAX without timers.
std::uint32_t MillisecondsToNextTimer();

// Pen capture: pen moves keep coming while the pen is held outside the window.
WindowHandle SetCapture(WindowHandle window);
bool ReleaseCapture();
WindowHandle GetCapture();

// Activation and window state. Losing the input focus sends WM_KILLFOCUS (the game then
// minimises itself) unless POKER_KEEP_ACTIVE=1 is set for a desktop that moves focus freely.
// From SW_MINIMIZE on, input is not the program's: queued input is dropped, and where the
// window still shows, the next pen or key press sends WM_SETFOCUS instead of itself.
bool ShowWindow(WindowHandle window, int command);
bool SetForegroundWindow(WindowHandle window);
WindowHandle GetForegroundWindow();
// Shows a frame drawn but not shown yet.
bool UpdateWindow(WindowHandle window);
// Shows a changed frame now, before the caller blocks; does nothing off the GUI thread.
void PresentBeforeWait();

// One running instance per name: a lock file in the runtime folder ($XDG_RUNTIME_DIR, else a
// private folder under /tmp), and one per settings folder: a lock on the folder of the
// registry file, so that two copies with different runtime folders still never share their
// settings. Both are held until released or the process ends.
enum class InstanceLockResult { kAcquired, kAlreadyRunning, kUnavailable };
struct InstanceLock {
  int fd = -1;
  int settingsFolderFd = -1;
};
InstanceLockResult AcquireInstanceLock(std::u16string_view name, InstanceLock* lock);
void ReleaseInstanceLock(InstanceLock* lock);
// Whether this process found the program running already. Such a second start has nothing of
// its own to save, so a request to terminate it is met at once. Safe from any thread.
bool IsSecondInstance();
// Ends a second start as the signal's default action would, and the notice box it may have
// open with it.
[[noreturn]] void EndSecondInstance(int signal);

// The emulated device's screen: 320 x 240 (a 240 x 320 panel turned by the system).
int GetSystemMetrics(int index);

// Test hook: called whenever GetMessage is about to wait. Returning true means the hook gave
// the queue something to do and the wait is checked again.
void SetIdleWaitHook(std::function<bool()> hook);

// The panel is a 240 x 320 RGB565 portrait frame buffer; the window shows it turned 90
// degrees clockwise as the 320 x 240 landscape picture.
inline constexpr int kPanelWidth = 240;
inline constexpr int kPanelHeight = 320;
void PanelToLandscape(const std::uint16_t* panel, std::uint16_t* landscape);
// The frame buffer the window shows (null: none), and the mark that it changed.
void AttachPanel(const std::uint16_t* pixels);
const std::uint16_t* AttachedPanel();
void MarkPanelDirty();
// How many frames the window has shown, for tests of the pacing.
std::uint32_t PresentedFrameCount();

// The open window's enlargement of the panel: POKER_SCALE (a whole number from 1 to 8) when
// the window then fits the display, else the largest whole factor that fits, which is also
// the choice without the variable (1 for a headless window, which nobody sees); an unusable
// value is reported on standard error. 3 while no window is open.
int WindowScale();

}  // namespace platform
