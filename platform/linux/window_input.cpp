// SDL events as the handheld's window messages: the left button is the pen, keys become
// virtual-key codes, typed text becomes WM_CHAR.
#include <algorithm>

#include "platform/linux/window_internal.h"
#include "platform/text_codec.h"

namespace platform::detail {
namespace {

// Turns one SDL event into an ordered list of actions, each to be posted or sent at once, and
// appends them to the caller's vector without calling a window procedure itself. TranslateSdlEvent
// is the way in: the paused-game check sees the event first and may use it up, and what is left
// goes to the pen, key, text or window branch. InputState carries what must outlast one event,
// such as whether the pen is down and which key woke the game.
void Post(std::vector<InputAction>& actions, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  actions.push_back({false, message, wParam, lParam});
}

void Send(std::vector<InputAction>& actions, std::uint32_t message) {
  actions.push_back({true, message, 0, 0});
}

// Window pixels to panel points, clamped so that a captured pen left of the window never
// wraps to a huge unsigned coordinate.
LPARAM PenPoint(const InputState& state, int x, int y) {
  // At scale 2 and width 320, x = 641 divides to 320 and is clamped to 319, and x = -50 becomes 0.
  // The scale must not be 0, and width and height must be at least 1, or std::clamp gets its
  // bounds the wrong way round.
  const int px = std::clamp(x / state.scale, 0, state.width - 1);
  const int py = std::clamp(y / state.scale, 0, state.height - 1);
  return MakePointParam(px, py);
}

// The key messages that carry a character without a text event.
std::uint32_t CharacterOfKey(std::uint32_t vk) {
  switch (vk) {
    case VK_BACK:
    case VK_RETURN:
    case VK_ESCAPE:
      return vk;
    default:
      return 0;
  }
}

void TranslateKey(const SDL_KeyboardEvent& key, std::vector<InputAction>& actions) {
  const std::uint32_t vk = VirtualKeyFromSdl(key.keysym.sym);
  if (vk == 0) return;
  if (key.type == SDL_KEYDOWN) {
    // A repeat count of 1, with bit 30 set when the key was already down: 1 for the first press,
    // 0x40000001 for a repeat.
    const LPARAM flags = 1 | (key.repeat ? (LPARAM{1} << 30) : 0);
    Post(actions, WM_KEYDOWN, vk, flags);
    if (const std::uint32_t ch = CharacterOfKey(vk)) Post(actions, WM_CHAR, ch, flags);
  } else {
    // Bits 30 and 31 say that the key was down and is now released, which with the count gives
    // 0xC0000001.
    Post(actions, WM_KEYUP, vk, 1 | (LPARAM{3} << 30));
  }
}

void TranslateText(const char* utf8, std::vector<InputAction>& actions) {
  // A character outside the basic plane is two UTF-16 units and so makes two WM_CHAR messages.
  for (const char16_t unit : Utf8ToUtf16(utf8)) Post(actions, WM_CHAR, unit, 1);
}

void TranslateWindowEvent(const SDL_WindowEvent& window, const InputState& state,
                          std::vector<InputAction>& actions) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      Send(actions, WM_SETFOCUS);
      Post(actions, WM_PAINT, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (state.focusLossDeactivates) Send(actions, WM_KILLFOCUS);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Post(actions, WM_PAINT, 0, 0);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_HIDDEN:
      Post(actions, WM_SHOWWINDOW, window.event == SDL_WINDOWEVENT_SHOWN ? 1 : 0, 0);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The size reported is the one held in the state, whatever size the window has taken.
      Post(actions, WM_SIZE, 0, MakePointParam(state.width, state.height));
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Post(actions, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

bool IsPress(const SDL_Event& event) {
  // Only presses that map to a message count, so a right click or an unmapped key does not wake a
  // paused game.
  return (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) ||
         (event.type == SDL_KEYDOWN && VirtualKeyFromSdl(event.key.keysym.sym) != 0);
}

bool IsInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return true;
    default:
      return false;
  }
}

// While the game is paused, a press wakes it as a focus change would and is dropped with
// everything else; the text and the release of the waking key follow it. True when the event
// is used up here.
bool TranslatePausedInput(const SDL_Event& event, InputState& state,
                          std::vector<InputAction>& actions) {
  // Tested apart from paused, which the waking press has already cleared. Until that key is
  // released, its repeats and all typed text are used up here.
  if (state.wakingKey != SDLK_UNKNOWN) {
    const bool wakingKey = (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
                           event.key.keysym.sym == state.wakingKey;
    // The match is worked out before this reset, so the release that clears the key is itself
    // still dropped.
    if (wakingKey && event.type == SDL_KEYUP) state.wakingKey = SDLK_UNKNOWN;
    if (wakingKey || event.type == SDL_TEXTINPUT) return true;
  }
  // Window and quit events go on to the normal translation even while paused.
  if (!state.paused || !IsInput(event)) return false;
  if (IsPress(event)) {
    state.paused = false;
    if (event.type == SDL_KEYDOWN) state.wakingKey = event.key.keysym.sym;
    Send(actions, WM_SETFOCUS);
    Post(actions, WM_PAINT, 0, 0);
  }
  return true;
}

}  // namespace

std::uint32_t VirtualKeyFromSdl(SDL_Keycode key) {
  // SDL numbers letters by their lower-case characters, virtual keys by the upper-case ones:
  // SDLK_c gives 'A' + 2 = 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>('0' + (key - SDLK_0));
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_F1:
      return VK_F1;
    case SDLK_F2:
      return VK_F2;
    case SDLK_F3:
      return VK_F3;
    case SDLK_F4:
      return VK_F4;
    case SDLK_F6:
    case SDLK_VOLUMEUP:
      return VK_F6;
    case SDLK_F7:
    case SDLK_VOLUMEDOWN:
      return VK_F7;
    case SDLK_F18:
      return VK_F18;
    case SDLK_LGUI:
    case SDLK_HOME:
      return VK_LWIN;
    default:
      // Zero means no counterpart, as for F5: TranslateKey then posts nothing and IsPress does not
      // count the key.
      return 0;
  }
}

void TranslateSdlEvent(const SDL_Event& event, InputState& state,
                       std::vector<InputAction>& actions) {
  if (TranslatePausedInput(event, state, actions)) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      state.penDown = true;
      Post(actions, WM_LBUTTONDOWN, MK_LBUTTON, PenPoint(state, event.button.x, event.button.y));
      return;
    case SDL_MOUSEBUTTONUP:
      // A release is passed on only after a press that was, so the release of a pen press made
      // outside the translation stays unseen.
      if (event.button.button != SDL_BUTTON_LEFT || !state.penDown) return;
      state.penDown = false;
      Post(actions, WM_LBUTTONUP, 0, PenPoint(state, event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION:
      // A stylus has no hover: moves count only while the pen is down.
      if (!state.penDown) return;
      Post(actions, WM_MOUSEMOVE, MK_LBUTTON, PenPoint(state, event.motion.x, event.motion.y));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key, actions);
      return;
    case SDL_TEXTINPUT:
      TranslateText(event.text.text, actions);
      return;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, state, actions);
      return;
    case SDL_QUIT:
      Post(actions, WM_CLOSE, 0, 0);
      return;
    default:
      return;
  }
}

}  // namespace platform::detail
