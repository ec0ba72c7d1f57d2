#pragma once
// The seven picture banks: drawn from the layout manifest, written as "SD" files with
// their contact sheets, and added to the resource index.
#include <filesystem>
#include <vector>

#include "tools/resgen/resource_index.h"
#include "tools/resgen/skins/drawn_entry.h"

namespace skins {

inline constexpr const char* kSkinResourceType = "SKINDAT";

// Draws everything, writes out/SKINDAT-<id>.sd and out/contact/<id>.png, and adds each
// bank to the index.
bool GenerateSkinBanks(const std::filesystem::path& sources, const std::filesystem::path& out,
                       std::vector<resgen::GeneratedResource>& index);

}  // namespace skins
