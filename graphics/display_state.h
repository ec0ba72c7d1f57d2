#pragma once
// What the display canvas needs to know of the application above it. The application
// object implements it; tests supply their own.
#include <cstdint>

class DisplayState {
 public:
  // 0 as the system shows it, 1 turned 90 degrees, 2 turned 270 degrees.
  virtual std::int32_t GetOrientation() const = 0;
  // In the background: nothing is drawn.
  virtual bool IsSuspended() const = 0;
  // False while the display is suspended: nothing is drawn.
  virtual bool IsDisplayActive() const = 0;
  // The logical size of the application window, read once when the canvas is built.
  virtual std::int32_t GetWindowWidth() const = 0;
  virtual std::int32_t GetWindowHeight() const = 0;

 protected:
  ~DisplayState() = default;
};
