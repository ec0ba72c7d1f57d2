/*
 * Turns a social packet into a chat line, or into nothing when it is of another kind or its two
 * seat fields disagree.
 */
#include "online/table_chat_line.h"

#include "engine/engine_codes.h"
#include "online/field_readers.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "platform/text_codec.h"

namespace online {
namespace {

constexpr std::size_t kNickLimit = 20;
constexpr std::size_t kTextLimit = 80;
constexpr int kWatcher = -1;

// The limit counts UTF-16 units, so the cut comes after the conversion.
std::u16string Widened(const std::string& text, std::size_t limit) {
  std::u16string wide = platform::CodePageToUtf16(text);
  if (wide.size() > limit) wide.resize(limit);
  return wide;
}

}  // namespace

std::optional<TableChatLine> ReadTableChatLine(const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  if (packet.GetType() != PACKET_SOCIAL || FieldInt(body, 1) != SOCIAL_CHAT_LINE)
    return std::nullopt;
  // The club counts from 1 and the line from 0: a sender of 3 becomes seat 2 and needs a 2 in
  // field 2.
  const int sender = FieldText(body, 0).empty() ? kWatcher : FieldInt(body, 0) - 1;
  const int seat = FieldInt(body, 2);
  if (FieldText(body, 2).empty() || seat != sender) return std::nullopt;
  if (seat != kWatcher && !engine::IsValidSeat(seat)) return std::nullopt;
  return TableChatLine{seat, Widened(FieldText(body, 3), kNickLimit),
                       Widened(FieldText(body, 4), kTextLimit)};
}

}  // namespace online
