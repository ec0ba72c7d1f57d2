#pragma once
// Replacing a file whole: the new contents go to a temporary file beside it, are flushed to
// the disk and then renamed over the old file, so a crash leaves either file, never half.
#include <filesystem>
#include <span>
#include <cstdint>
#include <sys/types.h>

namespace platform {

// Creates the folder above path (mode 0700) when missing. False when any step fails; the
// old file is then untouched.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           mode_t mode);

// The temporary file that ReplaceFileAtomically writes before the rename.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& path);

}  // namespace platform
