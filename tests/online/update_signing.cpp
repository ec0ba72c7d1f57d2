/*
 * Signs bytes with the secret key read from a hex file and returns the detached signature as hex,
 * or nullopt when the key cannot be read or decoded.
 */
#include "tests/online/update_signing.h"

#include <sodium.h>

#include <fstream>

#include "online/update_signature.h"

namespace online_tests {

std::optional<std::string> SignUpdate(std::span<const std::uint8_t> bytes) {
  std::ifstream keyFile(POKER_UPDATE_SIGNING_KEY);
  std::string keyHex;
  if (!(keyFile >> keyHex) || sodium_init() < 0) return std::nullopt;
  const auto secret = online::FromHex<crypto_sign_SECRETKEYBYTES>(keyHex);
  if (!secret) return std::nullopt;
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, bytes.data(), bytes.size(), secret->data());
  // sodium_bin2hex ends its text with a zero, so 64 signature bytes need 129 characters; pop_back
  // then drops that zero from the string.
  std::string hex(2 * crypto_sign_BYTES + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), signature, sizeof signature);
  hex.pop_back();
  return hex;
}

}  // namespace online_tests
