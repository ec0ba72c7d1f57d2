/*
 * Looks up a program that can open an update file and starts it on that file. The lookup runs anew
 * at each call. A set, non-empty variable decides alone: if its program is not found, the default
 * opener is not tried.
 */
#include "online/update_installer.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "online/table_entry.h"
#include "platform/device.h"

namespace online {
namespace {

constexpr const char* kInstallerVariable = "POKER_UPDATE_INSTALLER";
constexpr const char* kDesktopOpener = "xdg-open";

bool IsExecutable(const std::filesystem::path& program) {
  // Directories usually carry the execute bit too, so access() alone would accept them.
  return ::access(program.c_str(), X_OK) == 0 && !std::filesystem::is_directory(program);
}

// A name with a slash is taken as it stands; a bare name is looked for along PATH.
std::optional<std::filesystem::path> FindProgram(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    if (IsExecutable(name)) return std::filesystem::path(name);
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  for (const std::string& folder : SplitString(path != nullptr ? path : "", ":")) {
    // An empty PATH entry means the current directory to a shell; here it is skipped.
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (IsExecutable(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FindUpdateInstaller() {
  if (const char* chosen = std::getenv(kInstallerVariable); chosen != nullptr && *chosen != 0) {
    return FindProgram(chosen);
  }
  return FindProgram(kDesktopOpener);
}

bool StartUpdateInstaller(const std::filesystem::path& file) {
  const std::optional<std::filesystem::path> installer = FindUpdateInstaller();
  // Without an installer the && stops before anything is dereferenced or started.
  return installer && platform::StartProgram({installer->string(), file.string()});
}

}  // namespace online
