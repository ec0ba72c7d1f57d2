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

namespace {

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The log holds at least one whole start: its count line and that many arguments. The log
// exists from the moment the script opens it, before anything is written.
bool HoldsAWholeStart(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  const long count = std::strtol(lines[0].c_str(), nullptr, 10);
  return count >= 0 && lines.size() >= static_cast<std::size_t>(count) + 1;
}

}  // namespace

std::vector<std::string> FakeInstaller::Lines(bool expectRun) const {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(expectRun ? 15000 : 200);
  std::vector<std::string> lines = ReadLines(log_);
  while (std::chrono::steady_clock::now() < deadline && !(expectRun && HoldsAWholeStart(lines))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    lines = ReadLines(log_);
  }
  return lines;
}

}  // namespace online_tests
