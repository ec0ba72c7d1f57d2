#pragma once
// Protection of a secret (the account password) kept in the settings store. The secret is
// sealed with a random key of this user's, kept in the file "protect.key" (mode 0600) beside
// the registry file; no key is built into the program. Without that key, or with a damaged
// key or blob, nothing comes back: never the clear text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The sealed form of secret; empty when no key could be made or read.
std::optional<std::vector<std::uint8_t>> ProtectSecret(std::span<const std::uint8_t> secret);

// The secret back; empty when the key is missing, damaged or not trusted, or the blob was
// altered. problem (when given) then says why, in words for the user.
std::optional<std::vector<std::uint8_t>> UnprotectSecret(std::span<const std::uint8_t> sealed,
                                                         std::string* problem = nullptr);

std::filesystem::path ProtectionKeyPath();

}  // namespace platform
