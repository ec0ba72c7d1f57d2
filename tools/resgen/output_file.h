#pragma once
// Writing generated files.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace resgen {

// Writes the bytes to path unless the file already holds exactly them, so that an
// unchanged resource keeps its time stamp. Returns false (and says why) on failure.
bool WriteIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteIfChanged(const std::filesystem::path& path, std::string_view text);

// Writes the bytes to path unconditionally.
bool WriteAlways(const std::filesystem::path& path, std::string_view text);

}  // namespace resgen
