#pragma once
// An X server of the test's own (Xvfb on a free display that it picks itself), and a window on
// it that the test reads through Xlib and drives through xdotool, as a player's mouse would.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/child_process.h"

namespace app_tests {

class VirtualDisplay {
 public:
  // Starts the server with one screen of the size; check Name() before use.
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when the server did not come up.
  const std::string& Name() const { return name_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

// The window's picture sampled back to the game's 320 x 240 points, colours as 0xRRGGBB.
struct WindowPicture {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  std::vector<std::uint32_t> points;

  bool Empty() const { return points.empty(); }
  std::uint32_t At(int x, int y) const { return points[y * kWidth + x]; }
};

class DisplayWindow {
 public:
  // The first top-level window of the title that shows within the time, or none.
  static std::optional<DisplayWindow> Find(const std::string& display, const std::string& title,
                                           Milliseconds limit);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whole enlargement of the 320 x 240 picture in the window.
  int Scale() const { return width_ / WindowPicture::kWidth; }

  // Empty when the window is gone.
  WindowPicture Capture() const;
  // A press and release of the left button at a point of the game's picture.
  bool Click(int x, int y) const;
  bool PressKey(const std::string& keyName) const;

 private:
  DisplayWindow(std::string display, std::string id, int width, int height);
  bool Xdotool(std::vector<std::string> arguments) const;

  std::string display_;
  std::string id_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace app_tests
