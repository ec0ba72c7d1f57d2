#pragma once
// Hands a verified update file to the desktop's installer: the program named by the
// environment variable POKER_UPDATE_INSTALLER, else `xdg-open`, started with the file as its
// only argument, never through a shell.
#include <filesystem>
#include <optional>
#include <string>

namespace online {

// The installer program's path; nothing when there is none.
std::optional<std::filesystem::path> FindUpdateInstaller();

// True when the installer was started.
bool StartUpdateInstaller(const std::filesystem::path& file);

}  // namespace online
