/*
 * Builds the local name of an update from its version number and the announced extension, and
 * recognises such names again. Both directions share one prefix and one extension check, so a
 * format change must reach both.
 */
#include "online/update_file_name.h"

#include <algorithm>

#include "platform/private_files.h"

namespace online {
namespace {

constexpr std::string_view kPrefix = "update-";
constexpr std::string_view kDefaultExtension = ".bin";
constexpr std::size_t kMaxExtension = 16;
constexpr std::size_t kMaxVersionDigits = 10;

// Explicit ASCII ranges do not depend on the locale and, unlike std::isdigit, take negative char
// values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphanumeric(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ".ext" of one to sixteen letters and digits.
bool IsPlainExtension(std::string_view extension) {
  return extension.size() >= 2 && extension.size() <= kMaxExtension + 1 && extension[0] == '.' &&
         std::all_of(extension.begin() + 1, extension.end(), IsAlphanumeric);
}

}  // namespace

std::filesystem::path UpdateFolder() { return platform::CacheFolder() / "update"; }

std::string LocalUpdateName(std::int32_t version, std::string_view announcedName) {
  const std::size_t dot = announcedName.rfind('.');
  // A name without a dot, or with its only dot in front, counts as having no extension.
  std::string_view extension = dot == std::string_view::npos || dot == 0
                                   ? kDefaultExtension
                                   : announcedName.substr(dot);
  if (!IsPlainExtension(extension)) extension = kDefaultExtension;
  // A negative version becomes 0, since IsLocalUpdateName accepts no minus sign: -3 with
  // "setup.deb" gives "update-0.deb".
  return std::string(kPrefix) + std::to_string(std::max(version, 0)) + std::string(extension);
}

bool IsLocalUpdateName(std::string_view name) {
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  const std::size_t digits = std::find_if_not(name.begin(), name.end(), IsDigit) - name.begin();
  if (digits == 0 || digits > kMaxVersionDigits) return false;
  return IsPlainExtension(name.substr(digits));
}

}  // namespace online
