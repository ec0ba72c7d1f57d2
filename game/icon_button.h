#pragma once
// A button with a state icon drawn over its state image.
#include <cstdint>

#include "framework/ui/button.h"

namespace game {

class IconButton : public framework::Button {
 public:
  IconButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height, framework::UiObject* parent);
  int Draw(Canvas* canvas) override;
  // The icons stay with their owner.
  void SetIcon(Bitmap* icon) { icon_ = icon; }
  void SetPushedIcon(Bitmap* icon) { pushedIcon_ = icon; }
  void SetDisabledIcon(Bitmap* icon) { disabledIcon_ = icon; }
  void SetIconOffset(std::int32_t x, std::int32_t y);
  // -1: none.
  void SetIconColourKey(std::int32_t key) { iconColourKey_ = key; }

 private:
  // The state's look with its icon; a focused button with an image of its own shows none.
  Look StateLook(Bitmap** icon) const;

  std::int32_t iconX_ = 0;
  std::int32_t iconY_ = 0;
  Bitmap* icon_ = nullptr;
  Bitmap* pushedIcon_ = nullptr;
  Bitmap* disabledIcon_ = nullptr;
  std::int32_t iconColourKey_ = -1;
};

}  // namespace game
