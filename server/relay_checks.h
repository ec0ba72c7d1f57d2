#pragma once
// Checks on what one member of a table sends to the others: pictures and voice messages
// must be what their header says, and chat texts are cut to what the game keeps.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace club {

// A picture (40-byte header, 1..700 by 1..700 pixels of 3 bytes) or a voice message
// (16-byte header, at most 3 seconds of 8-bit sound) whose sizes agree with its length.
bool IsValidAttachment(std::span<const std::uint8_t> attachment);

// The text cut to at most `limit` bytes without splitting a UTF-8 character.
std::string CutText(std::string_view text, std::size_t limit);

}  // namespace club
