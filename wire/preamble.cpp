/*
 * Builds the opening bytes of a connection and judges the peer's, magic before major version, so a
 * peer with the wrong magic gets kBadMagic whatever version byte it sent.
 */
#include "wire/preamble.h"

namespace wire {

namespace {
constexpr std::array<std::uint8_t, 4> kMagic = {'R', 'V', 'N', 'P'};
}

std::array<std::uint8_t, kPreambleSize> MakePreamble() {
  return {kMagic[0], kMagic[1], kMagic[2], kMagic[3], kMajorVersion, kMinorVersion, 0, 0};
}

PreambleCheck CheckPreamble(std::span<const std::uint8_t, kPreambleSize> bytes) {
  for (std::size_t i = 0; i < kMagic.size(); ++i) {
    if (bytes[i] != kMagic[i]) return PreambleCheck::kBadMagic;
  }
  return bytes[4] == kMajorVersion ? PreambleCheck::kOk : PreambleCheck::kWrongMajor;
}

}  // namespace wire
