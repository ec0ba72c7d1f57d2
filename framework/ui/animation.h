#pragma once
// A picture that cycles through its frames on widget timer 1. Each tick asks for a full
// repaint of the current screen, unless a subclass shows the new frame itself.
#include <cstdint>
#include <vector>

#include "framework/ui/widget.h"
#include "graphics/bitmap.h"

namespace framework {

class Animation : public Widget {
 public:
  Animation(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, UiObject* parent);
  // Stops the timer.
  ~Animation() override;

  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;

  // The frames belong to their skin bank.
  void AddFrame(Bitmap* frame) { frames_.push_back(frame); }
  std::size_t GetFrameCount() const { return frames_.size(); }
  void SetInterval(std::uint32_t milliseconds) { interval_ = milliseconds; }
  std::uint32_t GetInterval() const { return interval_; }
  void SetColorKey(std::int32_t key) { colorKey_ = key; }
  void SetOpacity(std::int32_t percent) { opacity_ = percent; }
  // -1 before the first tick.
  std::int32_t GetCurrentFrame() const { return current_; }
  bool IsRunning() const { return running_ != 0; }

  bool Start();
  bool Stop();

 protected:
  // Shows the frame a tick moved to.
  virtual void RepaintFrame();

 private:
  std::int32_t colorKey_ = -1;
  std::int32_t opacity_ = 100;
  std::vector<Bitmap*> frames_;
  std::int32_t current_ = -1;
  std::uint32_t running_ = 0;
  std::uint32_t interval_ = 250;
};

}  // namespace framework
