/*
 * Gives screens their common handling of window messages, keys and network events. OnMessage only
 * forwards to OnScreenEvent, so a derived screen can filter messages first and then pass on the
 * rest, as the options screen does. From there painting, keys and showing go to methods of their
 * own, and a network event makes the shell pump its session. The outcome is reported through
 * handled, as the returned value is always 0.
 */
#include "game/screen_base.h"

#include "framework/app/application.h"
#include "framework/audio/key_click.h"
#include "framework/ui/messages.h"
#include "game/game_shell.h"

namespace game {

ScreenBase::ScreenBase(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, framework::Form* parent)
    : Form(id, x, y, width, height, parent) {}

// A screen that is gone must never receive another network event.
ScreenBase::~ScreenBase() {
  if (GameShell* shell = GetGameShell()) shell->ForgetNetListener(this);
}

framework::LRESULT ScreenBase::OnMessage(framework::Application* app, std::uint32_t message,
                                         framework::WPARAM wParam, framework::LPARAM lParam,
                                         std::int32_t* handled) {
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

framework::LRESULT ScreenBase::OnScreenEvent(framework::Application* app, std::uint32_t message,
                                             framework::WPARAM wParam, framework::LPARAM,
                                             std::int32_t* handled) {
  switch (message) {
    case platform::WM_PAINT:
    // Erasing draws the whole screen too, so no blank background is painted in between.
    case platform::WM_ERASEBKGND:
      Paint(app, handled);
      break;
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP:
      OnKey(app, static_cast<std::uint32_t>(wParam), message == platform::WM_KEYDOWN, handled);
      break;
    case MSG_REQUEST_QUIT:
      framework::RequestQuit();
      break;
    case framework::MSG_SHOW:
      *handled = OnShow(app);
      break;
    case framework::MSG_FOCUS_IN:
      framework::SetKeyClick(true);
      break;
    case framework::MSG_FOCUS_OUT:
      StopIntroMusic();
      framework::SetKeyClick(false);
      break;
    case framework::MSG_NET_EVENT:
      // Marked as handled even when there is no shell to pump.
      if (GameShell* shell = GetGameShell()) shell->PumpNetEvent();
      *handled = 1;
      break;
    case framework::MSG_ROTATION:
      // Zero stands for orientation 1; other values pass unchanged, so 2 stays 2.
      if (app != nullptr) app->SetOrientation(wParam != 0 ? static_cast<std::int32_t>(wParam) : 1);
      break;
    default:
      break;
  }
  return 0;
}

void ScreenBase::Paint(framework::Application* app, std::int32_t* handled) {
  Canvas* canvas = app != nullptr ? app->GetDisplayCanvas() : nullptr;
  // Without a canvas, handled keeps the value the caller gave it.
  if (canvas == nullptr) return;
  *handled = Draw(canvas);
  // The window's invalid region is not kept on this platform, so there is nothing to
  // validate once the screen is drawn.
}

void ScreenBase::OnKey(framework::Application* app, std::uint32_t key, bool press,
                       std::int32_t* handled) {
  // Returns before DispatchKey, so the minimise key is not dispatched any further.
  if (IsMinimiseKey(key)) {
    StopIntroMusic();
    *handled = 1;
    if (app != nullptr) app->SuspendResume(true);
    return;
  }
  // These two keys silence the music but are still dispatched like the others.
  if (key == platform::VK_ESCAPE || key == platform::VK_LWIN) StopIntroMusic();
  DispatchKey(app, key, press, handled);
}

// Zero leaves the show message unhandled.
std::int32_t ScreenBase::OnShow(framework::Application*) { return 0; }

std::int32_t ScreenBase::OnNetMessage(online::NetSession*, const online::Packet& packet) {
  // By default a packet is offered to the shell's chat, so a screen that overrides this must do so
  // itself to keep that.
  if (GameShell* shell = GetGameShell()) shell->AddChatFromPacket(packet);
  return 0;
}

std::int32_t ScreenBase::OnConnectionEvent(online::NetSession*, std::int32_t) { return 0; }

std::int32_t ScreenBase::OnNetNotify(online::NetSession*, std::uintptr_t) { return 0; }

}  // namespace game
