#pragma once
// The login screen's single-line entry on the glow panel.
#include "framework/ui/edit_box.h"
#include "game/glow_entry.h"

namespace game {

class GlowEdit : public GlowEntry<framework::EditBox> {
 public:
  using GlowEntry::GlowEntry;
};

}  // namespace game
