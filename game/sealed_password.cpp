/*
 * Turns the password field into UTF-16LE bytes, seals them and stores them as one binary registry
 * value; loading runs the same path backwards. The two public functions are linked by the blob
 * that LoadSealedPassword returns when unsealing fails: the caller holds it and hands it to
 * SaveSealedPassword as unopened.
 */
#include "game/sealed_password.h"

#include <string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/settings_layout.h"
#include "platform/crypto.h"
#include "platform/file_problems.h"
#include "platform/text_codec.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Clear copies of the password do not outlive their use.
void Wipe(Bytes& bytes) {
  // Unlike a memset just before the buffer is freed, explicit_bzero is not optimised away.
  if (!bytes.empty()) ::explicit_bzero(bytes.data(), bytes.size());
}

Bytes ToUtf16LeBytes(std::u16string_view text) {
  Bytes bytes;
  // With the room taken up front the vector does not reallocate, which would leave an unwiped copy
  // of the password in freed memory.
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

void CopyUtf16LeInto(std::span<char16_t> field, const Bytes& bytes) {
  // An odd last byte is dropped: 5 bytes give 2 units.
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  CopyIntoField(field, text);
  ::explicit_bzero(text.data(), text.size() * sizeof(char16_t));
}

}  // namespace

Bytes LoadSealedPassword(platform::RegKey key, std::span<char16_t> field) {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  // Without a data pointer this query only reports the stored size, which sizes the buffer for the
  // second one.
  if (platform::RegQueryValueEx(key, kSealedPasswordValue, &type, nullptr, &size) !=
      platform::ERROR_SUCCESS) {
    return {};
  }
  Bytes sealed(size);
  // Cleared only once a sealed value is known to exist, so a failure further down leaves the field
  // empty.
  std::fill(field.begin(), field.end(), u'\0');
  if (type != platform::REG_BINARY ||
      platform::RegQueryValueEx(key, kSealedPasswordValue, &type, sealed.data(), &size) !=
          platform::ERROR_SUCCESS) {
    return {};
  }
  sealed.resize(size);
  std::string problem;
  std::optional<Bytes> clear = platform::UnprotectSecret(sealed, &problem);
  if (!clear) {
    platform::ReportFileProblem(platform::Utf8ToUtf16(
        "The saved password cannot be opened: " + problem +
        ". It is kept as it is; type the password again at your next login."));
    return sealed;
  }
  CopyUtf16LeInto(field, *clear);
  Wipe(*clear);
  return {};
}

void SaveSealedPassword(platform::RegKey key, std::span<const char16_t> field,
                        std::span<const std::uint8_t> unopened) {
  Bytes clear = ToUtf16LeBytes(FieldText(field));
  std::optional<Bytes> sealed;
  if (!clear.empty()) {
    sealed = platform::ProtectSecret(clear);
    if (!sealed) {
      platform::ReportFileProblem(
          u"The password cannot be saved, as no key of yours can be kept beside the settings. "
          u"It will be asked again at your next login.");
    }
  } else if (!unopened.empty()) {
    sealed.emplace(unopened.begin(), unopened.end());
  }
  Wipe(clear);
  if (sealed) {
    platform::RegSetValueEx(key, kSealedPasswordValue, platform::REG_BINARY, sealed->data(),
                            static_cast<std::uint32_t>(sealed->size()));
  } else {
    platform::RegDeleteValue(key, kSealedPasswordValue);
  }
}

}  // namespace game
