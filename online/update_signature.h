#pragma once
// Every update is signed by the club's key (Ed25519 over the whole file, sent as hex); the
// game installs a file only when the signature holds for the public key it was built with.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace online {

using UpdatePublicKey = std::array<std::uint8_t, 32>;

// The key the game was built to trust; nothing when the build was given none that reads.
std::optional<UpdatePublicKey> TrustedUpdateKey();

// True when the hex text is the key's signature of the bytes.
bool VerifyUpdateSignature(std::span<const std::uint8_t> bytes, std::string_view signatureHex,
                           const UpdatePublicKey& key);

// Hex digits to bytes; nothing unless the text is exactly 2 x size digits.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> FromHex(std::string_view hex);

}  // namespace online
