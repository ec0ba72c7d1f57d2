#pragma once
// A chat line as the club relays it to a table: [0] the sender's seat + 1 (empty for a
// watcher), written by the club; [1] "1"; [2] the seat the line says it comes from; [3] the
// nick (at most 20 characters kept); [4] the text (at most 80). A line whose own seat is not
// its sender's speaks for somebody else and reads as nothing.
#include <optional>
#include <string>

namespace online {

class Packet;

struct TableChatLine {
  int seat = -1;  // -1: a watcher
  std::u16string nick;
  std::u16string text;
};

std::optional<TableChatLine> ReadTableChatLine(const Packet& packet);

}  // namespace online
