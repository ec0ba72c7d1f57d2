#pragma once
// The account password is never stored in the clear: it is kept sealed with this user's key
// in a registry value of its own, beside the settings.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace game {

inline constexpr std::u16string_view kSealedPasswordValue = u"ProtectedPassword";

// Fills field from the sealed value when there is one: with the password, or empty when it
// cannot be unsealed (no key, a key not trusted, a damaged blob); the user is then told, and
// the sealed value is returned for the caller to keep. Without a sealed value field is left as
// it is, as a clear password of an earlier version may stand there.
std::vector<std::uint8_t> LoadSealedPassword(platform::RegKey key, std::span<char16_t> field);

// Seals the field's text into the value. An empty field stores unopened, a sealed value that
// could not be opened, unchanged (so a key that is only mistrusted loses nothing), or removes
// the value when there is none. A password that cannot be sealed removes the value, and the
// user is told.
void SaveSealedPassword(platform::RegKey key, std::span<const char16_t> field,
                        std::span<const std::uint8_t> unopened);

}  // namespace game
