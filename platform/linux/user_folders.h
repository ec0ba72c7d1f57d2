#pragma once
// The per-user folders of the XDG base directory rules.
#include <filesystem>
#include <string_view>

namespace platform {

// $variable when it holds an absolute path, else the home folder joined with belowHome
// (".config" or ".local/share"); the home comes from HOME or, without it, the user database.
std::filesystem::path UserFolder(const char* variable, std::string_view belowHome);

}  // namespace platform
