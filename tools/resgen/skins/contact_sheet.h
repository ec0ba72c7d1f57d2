#pragma once
// A review picture of one bank: every entry enlarged, with its name, clear pixels shown
// as a checkerboard.
#include <string>
#include <vector>

#include "tools/resgen/skins/drawn_entry.h"
#include "tools/resgen/skins/typeface.h"

namespace skins {

// The PNG bytes of the sheet, or an empty string when Cairo could not encode it.
std::string ContactSheetPng(const std::vector<const DrawnEntry*>& entries, const Typefaces& type);

}  // namespace skins
