#pragma once
// A table chat line read from the fields of a social packet. Packets come from the network,
// so every field is checked before use.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::uint32_t kSocialPacketType = 6;
inline constexpr std::size_t kChatTextLimit = 80;

struct ChatLine {
  std::int32_t seat;
  std::u16string text;
  bool operator==(const ChatLine&) const = default;
};

// Fields: [1] "1" for a chat line, [2] the sender's seat 0 to 7, [3] nick, [4] text (in the
// device code page, kept to 80 characters). Nothing for any other packet, for missing fields
// or for a seat that is not a plain number in range.
std::optional<ChatLine> ReadChatLine(std::uint32_t packetType,
                                     std::span<const std::string_view> fields);

}  // namespace game
