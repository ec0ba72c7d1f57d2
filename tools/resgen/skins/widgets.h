#pragma once
// The button family and the small icons, shared by several painters.
#include <string>

#include "tools/resgen/skins/draw.h"
#include "tools/resgen/skins/painters.h"

namespace skins {

enum class ButtonState { kNormal, kPushed, kDisabled };

// "", "normal" -> normal; "Pushed", "Active", "pushed", "active", "on" -> pushed;
// "Disabled", "Disable", "disabled" -> disabled.
ButtonState ParseState(const std::string& word);

// The rounded body of a button filling (x, y, w, h), in the given state.
void DrawButtonBody(cairo_t* cr, double x, double y, double w, double h, ButtonState state);
// A rounded plate: a one-pixel outline round a top-to-bottom gradient.
void DrawPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Colour outline, Colour top,
               Colour bottom);
// The colour behind rounded corners of pictures that may not be clear.
Colour CornerFill();
// Ink for icons and baked words in a state.
Colour InkFor(ButtonState state);

// A named icon centred in the box: up down left right first last close menu microphone
// phrases edit smiley play stop record. False for an unknown name.
bool DrawIcon(cairo_t* cr, const std::string& name, double x, double y, double w, double h, Colour ink);

// A whole button: body, then an optional icon or word, pushed content one pixel lower.
void DrawButton(Surface& s, const Assets& assets, ButtonState state, bool clear_corners,
                const std::string& icon, const std::string& word);

}  // namespace skins
