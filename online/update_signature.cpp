/*
 * Checks a detached signature over a file's bytes with libsodium, and supplies the public key
 * compiled into the program. Key and signature pass through the same strict hex reader, so a wrong
 * length or a stray character yields no value.
 */
#include "online/update_signature.h"

#include <sodium.h>

namespace online {
namespace {

// The build's public key as hex (made by the build when none was configured).
constexpr std::string_view kTrustedKeyHex =
#include "update_public_key.inc"
    ;

std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

}  // namespace

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> FromHex(std::string_view hex) {
  if (hex.size() != 2 * N) return std::nullopt;
  std::array<std::uint8_t, N> bytes{};
  for (std::size_t i = 0; i < N; ++i) {
    const auto high = HexDigit(hex[2 * i]);
    const auto low = HexDigit(hex[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    // The first digit is the high half: "4f" gives 4 << 4 | 15 = 79.
    bytes[i] = static_cast<std::uint8_t>(*high << 4 | *low);
  }
  return bytes;
}

// The template's body is visible only in this source file, so other sources can link only to the
// sizes instantiated here.
template std::optional<std::array<std::uint8_t, 32>> FromHex<32>(std::string_view);
template std::optional<std::array<std::uint8_t, 64>> FromHex<64>(std::string_view);

std::optional<UpdatePublicKey> TrustedUpdateKey() { return FromHex<32>(kTrustedKeyHex); }

bool VerifyUpdateSignature(std::span<const std::uint8_t> bytes, std::string_view signatureHex,
                           const UpdatePublicKey& key) {
  const auto signature = FromHex<crypto_sign_BYTES>(signatureHex);
  // sodium_init returns 1 when already initialised, so only a negative result is a failure.
  if (!signature || sodium_init() < 0) return false;
  return crypto_sign_verify_detached(signature->data(), bytes.data(), bytes.size(), key.data()) ==
         0;
}

}  // namespace online
