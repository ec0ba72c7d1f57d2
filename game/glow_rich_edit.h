#pragma once
// The chat line and phrase editor: a rich entry with smileys on the glow panel.
#include "framework/ui/rich_edit_box.h"
#include "game/glow_entry.h"

namespace game {

class GlowRichEdit : public GlowEntry<framework::RichEditBox> {
 public:
  using GlowEntry::GlowEntry;
};

}  // namespace game
