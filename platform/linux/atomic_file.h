#pragma once
// Replacing a file whole: the new contents go to a fresh temporary file beside it, are flushed
// to the disk and then renamed over the old file, so a crash leaves either file, never half,
// and two writers never share a temporary file.
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <sys/types.h>

namespace platform {

// Creates the folder above path (mode 0700) when missing. The reason when any step fails; the
// old file is then untouched.
std::error_code ReplaceFileAtomically(const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes, mode_t mode);

// Whether a file could be written in folder now: a fresh temporary file is made there and
// removed again. The reason when it cannot.
std::error_code ProbeWritableFolder(const std::filesystem::path& folder);

// Whether name is one of the temporary files that ReplaceFileAtomically makes for target.
bool IsTemporaryFileFor(const std::filesystem::path& target, const std::filesystem::path& name);

// Removes the temporary files that saves cut off by a crash left in folder. Only for a folder
// that no other program writes at the same time.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

}  // namespace platform
