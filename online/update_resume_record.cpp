/*
 * Copies the resume record to and from one binary registry value as raw bytes. The struct's layout
 * is therefore the stored format, and a stored value of another size is ignored on load.
 */
#include "online/update_resume_record.h"

#include <algorithm>
#include <cstring>

#include "platform/registry.h"

namespace online {
namespace {

constexpr std::u16string_view kSettingsKey = u"Software\\Zentaro\\Poker";
constexpr std::u16string_view kUpdateValue = u"Update";

}  // namespace

std::string UpdateResumeRecord::FileName() const {
  // The length is bounded by the field, so a missing NUL cannot lead past its end.
  return std::string(fileName, strnlen(fileName, sizeof fileName));
}

void UpdateResumeRecord::SetFileName(std::string_view name) {
  // Clearing first removes the tail of a longer old name and supplies the NUL: of 300 bytes, 259
  // are kept.
  std::memset(fileName, 0, sizeof fileName);
  std::memcpy(fileName, name.data(), std::min(name.size(), sizeof fileName - 1));
}

bool LoadSaveResumeRecord(UpdateResumeRecord& record, bool save) {
  platform::RegKey key = 0;
  if (platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, kSettingsKey, &key) !=
          platform::ERROR_SUCCESS &&
      platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, kSettingsKey, &key) !=
          platform::ERROR_SUCCESS) {
    return false;
  }
  if (save) {
    platform::RegSetValueEx(key, kUpdateValue, platform::REG_BINARY, &record, sizeof record);
  } else {
    // Read into a copy, so a failed read leaves the caller's record untouched.
    UpdateResumeRecord loaded;
    std::uint32_t type = 0;
    std::uint32_t size = sizeof loaded;
    if (platform::RegQueryValueEx(key, kUpdateValue, &type, &loaded, &size) ==
            platform::ERROR_SUCCESS &&
        type == platform::REG_BINARY && size == sizeof loaded) {
      loaded.fileName[sizeof loaded.fileName - 1] = '\0';
      record = loaded;
    }
  }
  platform::RegCloseKey(key);
  return true;
}

}  // namespace online
