/*
 * Switches the registry's key click value on and off, keeping what stood there before so that it
 * can be put back. The key is opened anew for each call, while SetKeyClick's static object carries
 * the saved value from one call to the next.
 */
#include "framework/audio/key_click.h"

#include "platform/registry.h"

namespace framework {
namespace {

constexpr std::u16string_view kKeypressKey = u"\\ControlPanel\\Sounds\\Keypress";
constexpr std::u16string_view kBeepMode = u"BeepMode";

}  // namespace

void KeyClick::Set(bool on) {
  platform::RegKey key = 0;
  if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, kKeypressKey, &key) !=
      platform::ERROR_SUCCESS)
    return;
  std::uint32_t current = 0;
  const bool present = platform::RegQueryDword(key, kBeepMode, &current) == platform::ERROR_SUCCESS;
  const bool ours = present && current == kKeyClickOn;
  if (on) {
    // Saved unless the value is our own: a second Set(true) in a row finds 7 while engaged and
    // keeps the value saved first.
    if (!(engaged_ && ours)) userValue_ = present ? std::optional(current) : std::nullopt;
    if (platform::RegSetDword(key, kBeepMode, kKeyClickOn) == platform::ERROR_SUCCESS)
      engaged_ = true;
  } else if (engaged_) {
    // A value the user set meanwhile stays.
    if (ours) {
      if (userValue_)
        platform::RegSetDword(key, kBeepMode, *userValue_);
      else
        platform::RegDeleteValue(key, kBeepMode);
    }
    engaged_ = false;
  }
  platform::RegCloseKey(key);
}

void SetKeyClick(bool on) {
  static KeyClick keyClick;
  keyClick.Set(on);
}

}  // namespace framework
