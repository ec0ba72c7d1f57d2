/*
 * Decides from the header fields and the total length whether an attachment is well formed, and
 * shortens text to a byte limit. Lengths are tested before the header fields they cover are read,
 * because ReadU32 does no bounds check itself.
 */
#include "server/relay_checks.h"

#include <cstdint>

#include "wire/byte_order.h"

namespace club {
namespace {

constexpr std::uint32_t kPictureKind = 1;
constexpr std::uint32_t kVoiceKind = 2;
constexpr std::size_t kPictureHeader = 40;
constexpr std::size_t kVoiceHeader = 16;
constexpr std::uint64_t kLargestSide = 700;
constexpr std::uint64_t kLongestVoice = 33075;

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return wire::ReadU32(bytes.data() + offset);
}

}  // namespace

bool IsValidAttachment(std::span<const std::uint8_t> attachment) {
  if (attachment.size() < kVoiceHeader) return false;
  const std::uint32_t kind = ReadU32(attachment, 4);
  if (kind == kVoiceKind) {
    // Held in 64 bits so that adding the header size cannot wrap around.
    const std::uint64_t count = ReadU32(attachment, 8);
    return count <= kLongestVoice && kVoiceHeader + count == attachment.size();
  }
  if (kind != kPictureKind || attachment.size() < kPictureHeader) return false;
  const std::uint64_t width = ReadU32(attachment, 8);
  const std::uint64_t height = ReadU32(attachment, 16);
  const std::uint64_t count = ReadU32(attachment, 24);
  if (width < 1 || width > kLargestSide || height < 1 || height > kLargestSide) return false;
  // A 2 by 2 picture must declare 2 * 2 * 3 = 12 bytes and be 40 + 12 = 52 bytes long.
  return count == width * height * 3 && kPictureHeader + count == attachment.size();
}

std::string CutText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[limit] exists because the text is longer than limit. For a two-byte character and a limit
  // of 1, byte 1 is a continuation byte, so end drops to 0 and the result is empty.
  std::size_t end = limit;
  // Back off continuation bytes (10xxxxxx) so the cut lands before a character's start.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace club
