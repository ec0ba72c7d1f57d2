#pragma once
// Signs test updates with the secret key of the build's own update key pair, so that the
// game accepts them; nothing when the build trusts a configured key instead.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace online_tests {

std::optional<std::string> SignUpdate(std::span<const std::uint8_t> bytes);

}  // namespace online_tests
