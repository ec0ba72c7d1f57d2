/*
 * Finds a per-user folder, trying the environment first, then the user database, then the root.
 */
#include "platform/linux/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::filesystem::path UserFolder(const char* variable, std::string_view belowHome) {
  // A relative or empty value is passed over, as the XDG rules ask.
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user && user->pw_dir ? user->pw_dir : "/";
  }
  return std::filesystem::path(home) / belowHome;
}

}  // namespace platform
