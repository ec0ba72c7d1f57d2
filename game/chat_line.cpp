/*
 * Checks a social packet field by field and builds the ChatLine last, so a packet that fails a
 * test yields nothing rather than a half-filled line.
 */
#include "game/chat_line.h"

#include "platform/text_codec.h"

namespace game {

namespace {

constexpr std::size_t kChatFieldCount = 5;
constexpr std::int32_t kSeatCount = 8;

// A plain decimal number below 1000; nothing for anything else.
std::optional<std::int32_t> SmallNumber(std::string_view field) {
  // At most three digits keep the sum far from overflow; leading zeros pass, so "007" reads as 7.
  if (field.empty() || field.size() > 3) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<ChatLine> ReadChatLine(std::uint32_t packetType,
                                     std::span<const std::string_view> fields) {
  // The count is tested first because fields up to index 4 are read below without another check.
  if (packetType != kSocialPacketType || fields.size() < kChatFieldCount) return std::nullopt;
  if (SmallNumber(fields[1]) != 1) return std::nullopt;
  const std::optional<std::int32_t> seat = SmallNumber(fields[2]);
  if (!seat || *seat >= kSeatCount) return std::nullopt;
  std::u16string text = platform::CodePageToUtf16(fields[4]);
  if (text.size() > kChatTextLimit) text.resize(kChatTextLimit);
  return ChatLine{*seat, std::move(text)};
}

}  // namespace game
