#pragma once
// State shared by the window's source files. Only the queue and the window pointer are touched
// from other threads (PostMessage); they are guarded by WindowSystem::lock.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/window.h"

namespace platform {

struct Window {
  SDL_Window* sdl = nullptr;
  WindowProc procedure = nullptr;
  std::u16string className;
  bool destroying = false;
};

namespace detail {

struct Timer {
  std::uint32_t period = 0;
  std::uint32_t due = 0;
  TimerProc procedure = nullptr;
};

// What one SDL event becomes: messages to post and messages to send at once.
struct InputAction {
  bool send = false;
  std::uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

struct InputState {
  bool penDown = false;
  bool focusLossDeactivates = true;
  // The game deactivated itself, and the window may well still show (no window manager, or
  // one that refuses to minimise): the next press wakes it, and nothing of that press, nor of
  // what came while it was paused, reaches the game.
  bool paused = false;
  // The key whose press woke the game: its typed text and its release are dropped too.
  SDL_Keycode wakingKey = SDLK_UNKNOWN;
  int scale = 1;
  int width = 320;
  int height = 240;
};

struct WindowSystem {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Message> queue;  // guarded by lock
  Window* window = nullptr;   // guarded by lock for PostMessage
  bool quit = false;
  std::map<std::uintptr_t, Timer> timers;
  std::map<std::u16string, WindowProc> classes;
  InputState input;
  bool captured = false;
  bool foreground = true;
  bool sdlWaits = false;  // the video driver can block in SDL_WaitEventTimeout
  std::uint32_t wakeEvent = 0;
  std::function<bool()> idleWaitHook;
  std::atomic<std::thread::id> guiThread;  // the thread that created the window
};

WindowSystem& System();

// Moves every pending SDL event into the queue (sending the synchronous ones).
void PumpSdlEvents();
// Blocks until a message may be queued or the next timer is due.
void WaitForWork();
// Clears queue, timers and the quit flag for a new window.
void ResetQueue();
// Removes every queued key, character and pen message.
void DropQueuedInput();

// Whether SDL's video driver is one that shows the window to nobody (offscreen, dummy); before
// SDL chooses one, the driver SDL_VIDEODRIVER names.
bool VideoDriverShowsNothing();

// Maps one SDL event to window messages.
void TranslateSdlEvent(const SDL_Event& event, InputState& state,
                       std::vector<InputAction>& actions);
std::uint32_t VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace detail
}  // namespace platform
