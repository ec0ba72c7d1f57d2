#pragma once
// Settings, pictures and the single-instance lock of a benchmark go to a folder of the run's
// own, so a benchmark never touches the user's files.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

// Empty when no folder could be made.
inline std::filesystem::path MakeScratchFolder(const char* prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path folder = pattern;
  setenv("POKER_REGISTRY", (folder / "registry").c_str(), 1);
  setenv("POKER_DEVICE_ROOT", (folder / "device").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return folder;
}

}  // namespace bench
