#pragma once
// An entry box drawn on the glow panel: the box's own input and text, with the panel in place
// of its filled frame.
#include <cstdint>

#include "framework/ui/text_entry.h"
#include "graphics/canvas.h"
#include "game/glow_panel.h"

namespace game {

template <typename Box>
class GlowEntry : public Box {
 public:
  using Box::Box;

  // The panel takes the place of the filled frame; text and caret are the box's own.
  void DrawBackground(Canvas* canvas, const CanvasRect& box) override {
    DrawGlowPanel(canvas, box.left, box.top, this->GetWidth(), this->GetHeight(), glow_,
                  this->GetColorKey(), this->GetOpacity());
  }

 private:
  GlowParameters glow_;
};

}  // namespace game
