#pragma once
// The system sounds the program plays by name, made here rather than stored.
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// 16-bit mono PCM at 44,100 Hz of the named sound; empty for an unknown name.
std::span<std::uint8_t> SystemSoundPcm(std::u16string_view name);

}  // namespace platform
