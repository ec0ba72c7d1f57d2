#pragma once
// The stored form of the string table: a little-endian u32 count, then per string a u16 id,
// a u16 length and that many UTF-16LE code units. The generator writes it, the program reads it.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

std::vector<std::uint8_t> EncodeStringTable(const std::map<int, std::u16string>& strings);

// Finds one string in a stored table; nothing when the id is absent or the table is damaged.
std::optional<std::u16string> FindInStringTable(std::span<const std::uint8_t> table, int id);

}  // namespace platform
