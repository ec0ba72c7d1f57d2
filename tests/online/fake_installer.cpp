#include "tests/online/fake_installer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace online_tests {

namespace fs = std::filesystem;

FakeInstaller::FakeInstaller(const fs::path& folder) : log_(folder / "installed.txt") {
  const fs::path script = folder / "installer";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << log_.string()
                        << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  ::setenv("POKER_UPDATE_INSTALLER", script.c_str(), 1);
}

FakeInstaller::~FakeInstaller() { ::unsetenv("POKER_UPDATE_INSTALLER"); }

std::vector<std::string> FakeInstaller::Lines(bool expectRun) const {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(expectRun ? 5000 : 200);
  while (std::chrono::steady_clock::now() < deadline && !(expectRun && fs::exists(log_))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace online_tests
