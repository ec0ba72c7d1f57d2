#pragma once
// The skin entry a help picture names: its content in the device's code page, cut to the 31
// characters that skin entry names hold.
#include <string>
#include <string_view>

namespace help {

inline constexpr std::size_t kLongestSkinEntryName = 31;

std::string SkinEntryName(std::u16string_view content);

}  // namespace help
