#include "game/sealed_password.h"

#include <string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/settings_layout.h"
#include "platform/crypto.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Clear copies of the password do not outlive their use.
void Wipe(Bytes& bytes) {
  if (!bytes.empty()) ::explicit_bzero(bytes.data(), bytes.size());
}

Bytes ToUtf16LeBytes(std::u16string_view text) {
  Bytes bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

void CopyUtf16LeInto(std::span<char16_t> field, const Bytes& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  CopyIntoField(field, text);
  ::explicit_bzero(text.data(), text.size() * sizeof(char16_t));
}

}  // namespace

void LoadSealedPassword(platform::RegKey key, std::span<char16_t> field) {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  if (platform::RegQueryValueEx(key, kSealedPasswordValue, &type, nullptr, &size) !=
      platform::ERROR_SUCCESS) {
    return;
  }
  Bytes sealed(size);
  std::fill(field.begin(), field.end(), u'\0');
  if (type != platform::REG_BINARY ||
      platform::RegQueryValueEx(key, kSealedPasswordValue, &type, sealed.data(), &size) !=
          platform::ERROR_SUCCESS) {
    return;
  }
  sealed.resize(size);
  std::optional<Bytes> clear = platform::UnprotectSecret(sealed);
  if (clear) {
    CopyUtf16LeInto(field, *clear);
    Wipe(*clear);
  }
}

void SaveSealedPassword(platform::RegKey key, std::span<const char16_t> field) {
  Bytes clear = ToUtf16LeBytes(FieldText(field));
  std::optional<Bytes> sealed;
  if (!clear.empty()) sealed = platform::ProtectSecret(clear);
  Wipe(clear);
  if (sealed) {
    platform::RegSetValueEx(key, kSealedPasswordValue, platform::REG_BINARY, sealed->data(),
                            static_cast<std::uint32_t>(sealed->size()));
  } else {
    platform::RegDeleteValue(key, kSealedPasswordValue);
  }
}

}  // namespace game
