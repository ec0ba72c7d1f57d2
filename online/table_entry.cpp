/*
 * Parses the comma-separated fields of one table-list entry. The constructor splits them, takes
 * the table id from the key and files each seated name under its seat; the two queries then work
 * on the stored pieces without parsing the message again.
 */
#include "online/table_entry.h"

#include <span>

#include "online/text_cut.h"
#include "platform/text_codec.h"
#include "wire/fields.h"

namespace online {
namespace {

constexpr std::size_t kMaxNameLength = 80;
constexpr std::int32_t kTableSeats = 8;

}  // namespace

std::vector<std::string> SplitString(std::string_view text, std::string_view separators) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = text.find_first_of(separators, start);
    // At the last piece cut is npos, and substr stops at the end of the text. A trailing separator
    // gives a last empty piece: "a," becomes "a" and "".
    items.emplace_back(text.substr(start, cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  return items;
}

std::int32_t TextAsInt(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return wire::FieldInt(std::span<const std::uint8_t>(bytes, text.size()));
}

TableEntry::TableEntry(std::string_view keyField, std::string_view stakeField,
                       std::string_view seatsField, std::string_view extraField)
    : key(keyField), stakeItems(SplitString(stakeField, ",")), extra(extraField) {
  const std::vector<std::string> keyItems = SplitString(keyField, ",");
  if (keyItems.size() > 1) tableId = TextAsInt(keyItems[1]);
  const std::vector<std::string> seats = SplitString(seatsField, ",");
  // Items go in pairs, so a last item without a partner is ignored: "3,Ann,5,Bob" fills slots 2
  // and 4.
  for (std::size_t i = 0; i + 1 < seats.size(); i += 2) {
    const std::int32_t seat = TextAsInt(seats[i]);
    if (seat < 1 || seat > kTableNameSlots) continue;
    SeatName& slot = seatNames[static_cast<std::size_t>(seat - 1)];
    slot.name = CutText(platform::Utf8ToUtf16(seats[i + 1]), kMaxNameLength);
    slot.empty = false;
  }
}

std::int32_t TableEntry::StakeType() const {
  return stakeItems.empty() ? 0 : TextAsInt(stakeItems.front());
}

std::int32_t TableEntry::SeatsTaken() const {
  std::int32_t taken = 0;
  // Names are kept for 20 slots, but only the first eight count as seats here.
  for (std::int32_t slot = 0; slot < kTableSeats; ++slot) {
    if (!seatNames[static_cast<std::size_t>(slot)].empty) ++taken;
  }
  return taken;
}

}  // namespace online
