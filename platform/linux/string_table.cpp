/*
 * Packs numbered UTF-16 strings into one byte block and finds a single string in it by walking the
 * entries from the start. The layout is a 32-bit count, then for each entry a 16-bit id, a 16-bit
 * length in code units and the text, all low byte first. {7: "Hi"} becomes 01 00 00 00 07 00 02 00
 * 48 00 69 00.
 */
#include "platform/string_table.h"

namespace platform {
namespace {

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

unsigned GetU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

}  // namespace

std::vector<std::uint8_t> EncodeStringTable(const std::map<int, std::u16string>& strings) {
  std::vector<std::uint8_t> out;
  const auto count = static_cast<std::uint32_t>(strings.size());
  PutU16(out, count & 0xFFFF);
  PutU16(out, count >> 16);
  for (const auto& [id, text] : strings) {
    PutU16(out, static_cast<unsigned>(id));
    PutU16(out, static_cast<unsigned>(text.size()));
    for (char16_t c : text) PutU16(out, c);
  }
  return out;
}

std::optional<std::u16string> FindInStringTable(std::span<const std::uint8_t> table, int id) {
  if (table.size() < 4) return std::nullopt;
  const std::uint32_t count = GetU16(table, 0) | (GetU16(table, 2) << 16);
  std::size_t at = 4;
  for (std::uint32_t k = 0; k < count; ++k) {
    // GetU16 does no bounds check, so the entry header, and below it the text, must be shown to
    // fit before being read.
    if (at + 4 > table.size()) return std::nullopt;
    const unsigned entryId = GetU16(table, at);
    const std::size_t length = GetU16(table, at + 2);
    at += 4;
    if (at + length * 2 > table.size()) return std::nullopt;
    if (static_cast<int>(entryId) == id) {
      std::u16string text(length, u'\0');
      for (std::size_t c = 0; c < length; ++c) text[c] = static_cast<char16_t>(GetU16(table, at + c * 2));
      return text;
    }
    at += length * 2;
  }
  return std::nullopt;
}

}  // namespace platform
