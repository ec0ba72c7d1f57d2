/*
 * Shortens text to a limit, moving the cut back when it would split a character, so the result can
 * be shorter than the limit.
 */
#include "online/text_cut.h"

namespace online {
namespace {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::u16string CutText(std::u16string_view text, std::size_t maxUnits) {
  if (text.size() <= maxUnits) return std::u16string(text);
  std::size_t length = maxUnits;
  // Three letters and a surrogate pair cut to 4 units end on the pair's first half, so 3 units
  // remain.
  if (length > 0 && IsHighSurrogate(text[length - 1])) --length;
  return std::u16string(text.substr(0, length));
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // The byte at this index exists, since the text is longer than the limit.
  std::size_t length = maxBytes;
  // Back off to the first byte of the character the cut falls in.
  while (length > 0 && IsContinuationByte(text[length])) --length;
  return std::string(text.substr(0, length));
}

}  // namespace online
