#pragma once
// Checks shared by the file services.
#include <algorithm>
#include <filesystem>

namespace platform {

// Whether path is root or below it; both must be canonical.
inline bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

}  // namespace platform
