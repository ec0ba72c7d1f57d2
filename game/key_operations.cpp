/*
 * Maps virtual key codes to overridable operations. DispatchKey finds the key in a table of member
 * pointers and calls the match virtually, so an override in a derived class is reached without a
 * change to the table. DispatchPopupKey takes out the minimise keys first and hands the rest to
 * DispatchKey. The base operations for arrows, enter, soft keys and escape do nothing and report
 * the key as unhandled.
 */
#include "game/key_operations.h"

#include "framework/app/application.h"
#include "framework/audio/system_volume.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/window_messages.h"

namespace game {

namespace {

// 0xFFFF / 6: six steps from silence to full volume.
constexpr std::uint32_t kVolumeStep = 10922;

// The short tick that does not cut a sound already playing.
void PlayVolumeTick() {
  // SND_ASYNC returns at once, so the key handler does not wait for the sound to end.
  platform::PlaySystemSound(u"Empty", platform::SND_ASYNC | platform::SND_NOSTOP);
}

}  // namespace

std::uint8_t KeyOperations::OnKeyRight(framework::Application*, std::uint8_t) { return 0; }
std::uint8_t KeyOperations::OnKeyLeft(framework::Application*, std::uint8_t) { return 0; }
std::uint8_t KeyOperations::OnKeyUp(framework::Application*, std::uint8_t) { return 0; }
std::uint8_t KeyOperations::OnKeyDown(framework::Application*, std::uint8_t) { return 0; }
std::uint8_t KeyOperations::OnKeyEnter(framework::Application*, std::uint8_t) { return 0; }
std::uint8_t KeyOperations::OnSoftKey1(framework::Application*, std::uint8_t) { return 0; }
std::uint8_t KeyOperations::OnSoftKey2(framework::Application*, std::uint8_t) { return 0; }
std::uint8_t KeyOperations::OnKeyEscape(framework::Application*, std::uint8_t) { return 0; }

// A null app skips the minimising, yet the key still counts as handled.
std::uint8_t KeyOperations::OnKeyWindows(framework::Application* app, std::uint8_t press) {
  if (press == 0 && app != nullptr) app->SuspendResume(true);
  return 1;
}

std::uint8_t KeyOperations::OnVolumeUp(framework::Application*, std::uint8_t press) {
  if (press == 0) return 0;
  // The step is a whole number: 65535 / 6 is 10922.5, cut to 10922, so six steps add up to 65532.
  framework::VolumeUp(kVolumeStep);
  PlayVolumeTick();
  return 1;
}

std::uint8_t KeyOperations::OnVolumeDown(framework::Application*, std::uint8_t press) {
  if (press == 0) return 0;
  framework::VolumeDown(kVolumeStep);
  PlayVolumeTick();
  return 1;
}

// The two results differ: true means that the key has a binding, while handled tells what the
// operation did with it. Releasing F6 returns true but stores 0, because OnVolumeUp ignores
// releases.
bool KeyOperations::DispatchKey(framework::Application* app, std::uint32_t key, bool press,
                                std::int32_t* handled) {
  using Operation = std::uint8_t (KeyOperations::*)(framework::Application*, std::uint8_t);
  struct Binding {
    std::uint32_t key;
    Operation operation;
  };
  // Keep one entry per key: the search stops at the first match.
  static constexpr Binding kTable[] = {
      {platform::VK_RIGHT, &KeyOperations::OnKeyRight},
      {platform::VK_LEFT, &KeyOperations::OnKeyLeft},
      {platform::VK_UP, &KeyOperations::OnKeyUp},
      {platform::VK_DOWN, &KeyOperations::OnKeyDown},
      {platform::VK_RETURN, &KeyOperations::OnKeyEnter},
      {platform::VK_F1, &KeyOperations::OnSoftKey1},
      {platform::VK_F2, &KeyOperations::OnSoftKey2},
      {platform::VK_LWIN, &KeyOperations::OnKeyWindows},
      {platform::VK_ESCAPE, &KeyOperations::OnKeyEscape},
      {platform::VK_F6, &KeyOperations::OnVolumeUp},
      {platform::VK_F7, &KeyOperations::OnVolumeDown},
  };
  for (const Binding& binding : kTable) {
    if (binding.key != key) continue;
    const std::uint8_t result = (this->*binding.operation)(app, press ? 1 : 0);
    if (handled != nullptr) *handled = result;
    return true;
  }
  return false;
}

void KeyOperations::DispatchPopupKey(framework::Application* app, std::uint32_t key,
                                     bool press, std::int32_t* handled) {
  if (!IsMinimiseKey(key)) {
    DispatchKey(app, key, press, handled);
    return;
  }
  // A release leaves handled as the caller set it. A press writes to it, so unlike DispatchKey
  // this path needs a valid pointer.
  if (!press) return;
  *handled = 1;
  if (key == platform::VK_F3) platform::BringPhoneWindowToFront();
  if (app != nullptr) app->SuspendResume(true);
}

bool IsMinimiseKey(std::uint32_t key) {
  return key == platform::VK_F3 || key == platform::VK_F4 || key == platform::VK_F18;
}

}  // namespace game
