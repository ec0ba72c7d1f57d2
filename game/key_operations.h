#pragma once
// The hardware keys as operations: screens and message boxes override the ones they use.
// Each receives 1 for a press and 0 for a release and returns 1 when it handled the key.
#include <cstdint>

namespace framework {
class Application;
}

namespace game {

class KeyOperations {
 public:
  virtual ~KeyOperations() = default;

  virtual std::uint8_t OnKeyRight(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnKeyLeft(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnKeyUp(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnKeyDown(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnKeyEnter(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnSoftKey1(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnSoftKey2(framework::Application* app, std::uint8_t press);
  // Minimises the game when the key is let go; takes the press too.
  virtual std::uint8_t OnKeyWindows(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnKeyEscape(framework::Application* app, std::uint8_t press);
  // A press steps the volume and ticks; the release is left to the window.
  virtual std::uint8_t OnVolumeUp(framework::Application* app, std::uint8_t press);
  virtual std::uint8_t OnVolumeDown(framework::Application* app, std::uint8_t press);

  // Runs the operation of a key of the table and stores its result in handled; false, with
  // handled untouched, for any other key (the minimise keys included).
  bool DispatchKey(framework::Application* app, std::uint32_t key, bool press,
                   std::int32_t* handled);

  // The keys of a pop-up box: a minimise key minimises on its press (the talk key brings
  // the phone forward first), every other key goes through the table.
  void DispatchPopupKey(framework::Application* app, std::uint32_t key, bool press,
                        std::int32_t* handled);
};

// The talk key, the end key and F18: they minimise the game.
bool IsMinimiseKey(std::uint32_t key);

}  // namespace game
