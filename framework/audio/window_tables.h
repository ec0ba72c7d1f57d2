#pragma once
// The program's own curve for the rising halves of the decoder's Vorbis windows. Debian's
// decoder keeps its exact built-in windows, so the curve is computed here for whichever
// decoder takes writable tables.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace framework {

// Half lengths of the windows of block sizes 64 to 8192.
inline constexpr std::array<int, 8> kWindowHalfLengths{32, 64, 128, 256, 512, 1024, 2048, 4096};

// Writes the curve of length table.size() into table.
void FillWindowTable(std::span<std::int32_t> table);

// Fills the table of halfLength entries that tableFor gives for each half length, in order;
// stops at the first length it has no such table for and returns false.
bool InitWindowTables(const std::function<std::span<std::int32_t>(int halfLength)>& tableFor);

}  // namespace framework
