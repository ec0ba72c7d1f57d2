#pragma once
// The user's own small files (the settings) read whole without ever waiting on what stands at
// their path, and set aside when damaged, so that nothing the user had is overwritten.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

struct UserFileRead {
  enum Kind { kMissing, kRead, kUnreadable } kind = kMissing;
  std::string bytes;
  std::string problem;  // why it is unreadable, in words for the user
};

// The file's bytes. A folder, a pipe, a device or a file of more than maxBytes is unreadable;
// a path whose folder is missing (or a file) is missing.
UserFileRead ReadUserFile(const std::filesystem::path& path, std::size_t maxBytes);

// Moves the file to the first free name of path.bad.1, path.bad.2, ...; earlier ones are
// kept. The new name, or the reason it could not be moved.
std::optional<std::filesystem::path> SetAsideNumbered(const std::filesystem::path& path,
                                                      std::error_code* error);

}  // namespace platform
