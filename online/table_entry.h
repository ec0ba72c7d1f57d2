#pragma once
// One open table of the club as the table-list message describes it in four text fields:
// its key (whose second comma item is the table id), its stake items, the players seated as
// pairs of 1-based seat and name, and one number shown last in its row.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace online {

// The pieces of text between the separator characters, empty pieces included; an empty text
// gives none.
std::vector<std::string> SplitString(std::string_view text, std::string_view separators);

// A decimal integer at the start of a text, as atoi reads it; 0 when there is none.
std::int32_t TextAsInt(std::string_view text);

inline constexpr std::int32_t kTableNameSlots = 20;

struct SeatName {
  std::u16string name;
  bool empty = true;
};

struct TableEntry {
  TableEntry(std::string_view keyField, std::string_view stakeField, std::string_view seatsField,
             std::string_view extraField);

  // The stake type of the first stake item: 1 fixed limit, 2 no limit, 3 pot limit; 0 for none.
  std::int32_t StakeType() const;
  // Players on the eight seats of a table (slots 0 to 7).
  std::int32_t SeatsTaken() const;

  std::string key;
  std::int32_t tableId = 0;
  std::int32_t nameSlots = kTableNameSlots;
  std::vector<std::string> stakeItems;
  std::array<SeatName, kTableNameSlots> seatNames;
  std::string extra;
};

}  // namespace online
