/*
 * Translates device paths, with either kind of slash, into host paths below one root folder, and
 * refuses those that lead out of it. MapDevicePath splits the path into names, appends them to the
 * root and checks the resolved result. DevicePathBelow works on text alone: it joins a folder and
 * a relative name into a device path that still has to go through MapDevicePath before use.
 */
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

#include "platform/files.h"
#include "platform/linux/device_paths.h"
#include "platform/linux/user_folders.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The names of a path, "." dropped; empty when a name is ".." or holds a NUL.
std::optional<std::vector<std::u16string_view>> SplitPath(std::u16string_view path) {
  std::vector<std::u16string_view> names;
  std::size_t start = 0;
  // The index runs one step past the end so that the last name is closed like the others: "a/./b"
  // gives "a" and "b".
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) {
      if (path[i] == 0) return std::nullopt;
      continue;
    }
    std::u16string_view name = path.substr(start, i - start);
    start = i + 1;
    if (name.empty() || name == u".") continue;
    if (name == u"..") return std::nullopt;
    names.push_back(name);
  }
  return names;
}

std::filesystem::path ConfiguredRoot() {
  if (const char* overridden = std::getenv("POKER_DEVICE_ROOT"); overridden && *overridden) {
    return overridden;
  }
  return UserFolder("XDG_DATA_HOME", ".local/share") / "zentaro-poker" / "device";
}

}  // namespace

std::filesystem::path DeviceRoot() {
  std::filesystem::path root = ConfiguredRoot();
  std::error_code error;
  // The mode is set only on a root made here; an existing folder keeps its own.
  if (!std::filesystem::exists(root, error)) {
    std::filesystem::create_directories(root, error);
    ::chmod(root.c_str(), 0700);
  }
  for (const char* folder : {"My Documents", "Temp"}) {
    std::filesystem::create_directory(root / folder, error);
  }
  // IsInsideFolder compares name by name, so a root reached through a link must be resolved first
  // or nothing below it would match.
  std::filesystem::path canonical = std::filesystem::canonical(root, error);
  return error ? root : canonical;
}

std::optional<std::filesystem::path> MapDevicePath(std::u16string_view devicePath) {
  auto names = SplitPath(devicePath);
  if (!names) return std::nullopt;
  std::filesystem::path root = DeviceRoot();
  std::filesystem::path path = root;
  for (std::u16string_view name : *names) path /= Utf16ToUtf8(name);
  // Links are resolved here, so what is opened later is what was checked.
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist yet, which files about to be
  // created need.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error || !IsInsideFolder(resolved, root)) return std::nullopt;
  return resolved;
}

std::optional<std::u16string> DevicePathBelow(std::u16string_view folder, std::u16string_view name) {
  if (name.empty() || IsSeparator(name.front())) return std::nullopt;
  for (char16_t c : name) {
    if (c < 0x20 || c == u':') return std::nullopt;
  }
  auto names = SplitPath(name);
  // The split serves as a check only; the name is appended below as it was written. A name such as
  // "." leaves no parts and is refused.
  if (!names || names->empty()) return std::nullopt;
  while (!folder.empty() && IsSeparator(folder.back())) folder.remove_suffix(1);
  std::u16string path(folder);
  path += u'\\';
  path += name;
  return path;
}

}  // namespace platform
