#pragma once
// Where the embedded font files are kept among the program's resources.
#include <string_view>

namespace platform {

inline constexpr std::string_view kFontResourceType = "FONT";
inline constexpr int kRegularFontId = 1;
inline constexpr int kBoldFontId = 2;

}  // namespace platform
