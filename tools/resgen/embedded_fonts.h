#pragma once
// The font files of the text service, copied into the resources so that the program
// never looks for a system font.
#include <filesystem>
#include <vector>

#include "tools/resgen/resource_index.h"

namespace resgen {

// Copies the regular and bold sans serif from font_dir into out and lists them.
bool EmbedFonts(const std::filesystem::path& font_dir, const std::filesystem::path& out,
                std::vector<GeneratedResource>& index);

}  // namespace resgen
