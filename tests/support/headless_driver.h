#pragma once
// Runs the real application headless for screen tests: a virtual clock, a private registry
// and device folder, input fed through SDL's event queue, and the picture read back from the
// emulated panel.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app/win_main.h"

namespace test_support {

// RGB565 pixels of the 320 x 240 picture the window shows, row by row.
struct Picture {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  std::vector<std::uint16_t> pixels;

  std::uint16_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kWidth + x]; }
};

// A colour of the program (red in the low byte) as the panel stores it.
std::uint16_t Rgb565(std::uint32_t colour);
bool SavePng(const Picture& picture, const std::filesystem::path& path);

class HeadlessDriver {
 public:
  // Switches to the virtual clock, a registry file and a device folder of its own.
  HeadlessDriver();
  // Quits the application if it still runs, then restores the real clock.
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // The application's start-up up to OnInit; then runs until idle.
  bool Start(framework::Application& app);
  // RequestQuit, then runs until the message loop would end and calls OnExit.
  void Quit();
  bool Running() const { return run_ != nullptr; }

  // Pen input in the 320 x 240 picture's coordinates.
  void PenDown(int x, int y);
  void PenMove(int x, int y);
  void PenUp(int x, int y);
  void Tap(int x, int y);
  void Drag(int fromX, int fromY, int toX, int toY, int steps);
  // A key press and release; Return, Escape and Backspace also type their character.
  void PressKey(SDL_Keycode key);
  void KeyDown(SDL_Keycode key);
  void KeyUp(SDL_Keycode key);
  void TypeText(std::string_view utf8);

  // Dispatches every queued message and due timer without letting time pass.
  void RunUntilIdle();
  // Lets virtual time pass, delivering timer ticks as they come due.
  void RunFor(std::uint32_t milliseconds);
  // A step to run when a nested (modal) loop has nothing left to do; steps run in order.
  void WhenIdle(std::function<void()> step);
  // Lets a loop with nothing left to do wait in real time for messages that other threads
  // post (the network's), until the time is up; until then such a loop ends the program.
  void AllowRealTimeWaits(std::chrono::milliseconds limit);

  // The raw 240 x 320 portrait panel and the picture the window shows.
  std::vector<std::uint16_t> Panel() const;
  Picture Screen() const;
  // The 24-bit colour (red in the low byte) of the display canvas's logical back buffer;
  // 0 without a canvas.
  std::uint32_t CanvasPixel(int x, int y) const;
  // Saves the picture below the test output folder; returns the path written.
  std::filesystem::path SaveScreen(std::string_view name) const;

 private:
  void Push(SDL_Event event);
  void PushPen(std::uint32_t type, int x, int y);
  void PushKey(std::uint32_t type, SDL_Keycode key);
  bool OnBlockedWait();
  static void RunNextStep(platform::WindowHandle window, std::uint32_t message, std::uintptr_t id,
                          std::uint32_t tick);

  std::filesystem::path folder_;
  framework::Application* app_ = nullptr;
  std::unique_ptr<framework::ApplicationRun> run_;
  std::deque<std::function<void()>> idleSteps_;
  std::optional<std::chrono::steady_clock::time_point> realTimeWaitsUntil_;
};

}  // namespace test_support
