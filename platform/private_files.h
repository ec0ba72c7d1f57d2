#pragma once
// Files the program keeps for the user alone, such as a downloaded update: a folder of mode
// 0700 that must be a real folder owned by the user, and files of mode 0600 in it that are
// never reached through a symbolic link.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// `$XDG_CACHE_HOME/zentaro-poker` (default ~/.cache/zentaro-poker).
std::filesystem::path CacheFolder();

// Makes the folder and those above it when missing. True when it is afterwards a folder of
// this user (not a link) with mode 0700.
bool MakePrivateFolder(const std::filesystem::path& folder);

// Appends the bytes to the file, which is made with mode 0600 when missing. False when the
// file is a link or not a regular file, or not every byte was written.
bool AppendPrivateFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// The size of a regular file; nothing when it is missing, a link or anything else.
std::optional<std::uint64_t> PrivateFileSize(const std::filesystem::path& file);
// The whole file when it is a regular file of at most maxBytes bytes.
std::optional<std::vector<std::uint8_t>> ReadPrivateFile(const std::filesystem::path& file,
                                                         std::uint64_t maxBytes);
// Removes the file (a link itself, never what it points to); true when it is gone.
bool RemovePrivateFile(const std::filesystem::path& file);

}  // namespace platform
