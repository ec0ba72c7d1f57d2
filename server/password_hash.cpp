/*
 * Hashes and checks passwords with libsodium. The string from HashPassword carries its own salt
 * and cost settings, so VerifyPassword needs only that string and the password.
 */
#include "server/password_hash.h"

#include <sodium.h>

namespace club {

std::optional<std::string> HashPassword(std::string_view password, HashStrength strength) {
  const bool minimal = strength == HashStrength::Minimal;
  char hash[crypto_pwhash_STRBYTES];
  // This fails when the memory the hash needs cannot be had, so callers must handle an empty
  // result.
  if (crypto_pwhash_str(hash, password.data(), password.size(),
                        minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        minimal ? crypto_pwhash_MEMLIMIT_MIN
                                : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;
  }
  return std::string(hash);
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  // A hash and its NUL fit in crypto_pwhash_STRBYTES, so a longer string cannot be one.
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void VerifyAgainstNothing(std::string_view password) {
  // A hash of random bytes, made once, that no password matches.
  static const std::string nothing = [] {
    unsigned char secret[32];
    randombytes_buf(secret, sizeof secret);
    // The default Interactive strength makes checking this hash cost as much as checking one made
    // at that strength for an account.
    return HashPassword(std::string_view(reinterpret_cast<char*>(secret), sizeof secret))
        .value_or(std::string());
  }();
  VerifyPassword(nothing, password);
}

}  // namespace club
