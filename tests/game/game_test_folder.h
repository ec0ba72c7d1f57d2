/*
 * Gives a test its own registry and device root through environment variables, for as long as the
 * object lives.
 */
#pragma once
// Points the registry and the device file system at a fresh folder for one test.
#include <cstdlib>

#include "platform/file_problems.h"
#include "platform/registry.h"
#include "tests/platform/temp_folder.h"

class GameTestFolder {
 public:
  GameTestFolder() {
    ::setenv("POKER_REGISTRY", (folder_.path() / "config" / "registry").c_str(), 1);
    ::setenv("POKER_DEVICE_ROOT", (folder_.path() / "device").c_str(), 1);
    // The registry must be read again after its path changes, or the old content would stay in
    // use.
    platform::ReloadRegistry();
  }
  ~GameTestFolder() {
    ::unsetenv("POKER_REGISTRY");
    ::unsetenv("POKER_DEVICE_ROOT");
    platform::ReloadRegistry();
    // Clears messages a test left uncollected, so that the next one starts with none. The folder
    // itself goes afterwards, with folder_.
    platform::ResetFileProblems();
  }
  GameTestFolder(const GameTestFolder&) = delete;
  GameTestFolder& operator=(const GameTestFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};
