#pragma once
// The local name of a downloaded update. The name the club announces never becomes a path:
// the file is "update-<version>" in the private update folder, keeping the announced name's
// extension only when it is a plain one, so that the desktop knows what to open it with.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace online {

// `CacheFolder()/update`.
std::filesystem::path UpdateFolder();

std::string LocalUpdateName(std::int32_t version, std::string_view announcedName);
// True only for names LocalUpdateName makes: the only files the downloader opens or deletes.
bool IsLocalUpdateName(std::string_view name);

}  // namespace online
