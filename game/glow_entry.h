#pragma once
// An entry box drawn on the glow panel: the box's own input and text, with the panel in place
// of its filled frame.
#include <cstdint>

#include "framework/ui/text_entry.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"
#include "game/glow_panel.h"

namespace game {

template <typename Box>
class GlowEntry : public Box {
 public:
  using Box::Box;

  int Draw(Canvas* canvas) override {
    if (!framework::IsOnScreen(*this)) return 0;
    const CanvasRect box = this->AbsoluteRect();
    CanvasRect savedClip;
    canvas->BeginUpdate(&box, &savedClip);
    DrawGlowPanel(canvas, box.left, box.top, this->GetWidth(), this->GetHeight(), glow_,
                  this->GetColorKey(), this->GetOpacity());
    this->NudgeOffsetToCaret();
    this->DrawContent(canvas, this->TextRect());
    this->DrawCaret(canvas);
    canvas->EndUpdate(&savedClip);
    return 1;
  }

 private:
  GlowParameters glow_;
};

}  // namespace game
