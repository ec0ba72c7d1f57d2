#pragma once
// A stand-in for the desktop's installer: a script, named to the game by
// POKER_UPDATE_INSTALLER, that writes down its arguments each time it is started.
#include <filesystem>
#include <string>
#include <vector>

namespace online_tests {

class FakeInstaller {
 public:
  explicit FakeInstaller(const std::filesystem::path& folder);
  ~FakeInstaller();
  FakeInstaller(const FakeInstaller&) = delete;
  FakeInstaller& operator=(const FakeInstaller&) = delete;

  // One line with the argument count, then one per argument, for each start. The program
  // is not waited for: with expectRun, up to 15 s for a whole start; else 200 ms to make sure none.
  std::vector<std::string> Lines(bool expectRun) const;

 private:
  std::filesystem::path log_;
};

}  // namespace online_tests
