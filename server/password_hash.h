#pragma once
// Passwords are kept as Argon2id hashes (libsodium's crypto_pwhash_str); a password itself
// is never stored or logged.
#include <optional>
#include <string>
#include <string_view>

namespace club {

// Interactive is what accounts use; Minimal (still Argon2id) keeps tests fast.
enum class HashStrength { Interactive, Minimal };

std::optional<std::string> HashPassword(std::string_view password,
                                        HashStrength strength = HashStrength::Interactive);

bool VerifyPassword(const std::string& hash, std::string_view password);

// Spends the time of a verification without an account, so that a refused login takes as
// long for an unknown name as for a wrong password.
void VerifyAgainstNothing(std::string_view password);

}  // namespace club
