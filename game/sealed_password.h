#pragma once
// The account password is never stored in the clear: it is kept sealed with this user's key
// in a registry value of its own, beside the settings.
#include <span>
#include <string_view>

#include "platform/registry.h"

namespace game {

inline constexpr std::u16string_view kSealedPasswordValue = u"ProtectedPassword";

// Fills field from the sealed value when there is one: with the password, or empty when it
// cannot be unsealed (no key, a damaged key or blob). Without a sealed value field is left as
// it is, as a clear password of an earlier version may stand there.
void LoadSealedPassword(platform::RegKey key, std::span<char16_t> field);

// Seals the field's text into the value; an empty password, or one that cannot be sealed,
// removes the value.
void SaveSealedPassword(platform::RegKey key, std::span<const char16_t> field);

}  // namespace game
