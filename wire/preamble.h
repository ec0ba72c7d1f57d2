#pragma once
// The 8 bytes each side sends before any frame, the client first: magic "RVNP", major and
// minor version, two reserved bytes. A peer of another major version speaks another format.
#include <array>
#include <cstdint>
#include <span>

namespace wire {

inline constexpr std::size_t kPreambleSize = 8;
inline constexpr std::uint8_t kMajorVersion = 1;
inline constexpr std::uint8_t kMinorVersion = 0;

enum class PreambleCheck { kOk, kBadMagic, kWrongMajor };

std::array<std::uint8_t, kPreambleSize> MakePreamble();
// The reserved bytes and the minor version are not checked, so later minor versions connect.
PreambleCheck CheckPreamble(std::span<const std::uint8_t, kPreambleSize> bytes);

}  // namespace wire
