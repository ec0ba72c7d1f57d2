#pragma once
// The chat screen's list of lines. Each speaker writes in the colour of the seat, and some of
// those colours are light and some dark, so no one panel tone suits them all: every glyph
// gets a one-pixel edge, dark around light ink and light around dark ink, which the ink reads
// against wherever the panel's own tone would not do.
#include <string>

#include "game/glow_scroll_view.h"

namespace social {

class ChatLogView : public game::GlowScrollView {
 public:
  using GlowScrollView::GlowScrollView;

  int DrawItem(Canvas* canvas, const CanvasRect& cell, const std::u16string& key, void* value,
               bool selected, bool current) override;
};

}  // namespace social
