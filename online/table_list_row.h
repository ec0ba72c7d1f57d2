#pragma once
// One row of the lobby's table list: the table's id, stake, seats taken and last number over
// the row picture, and a JOIN button, whose tap the row reports to its parent.
#include <cstdint>

#include "framework/ui/container.h"
#include "online/table_entry.h"

namespace framework {
class Button;
class Label;
class Picture;
}  // namespace framework

namespace online {

// The code a row notifies its parent with when its JOIN button is tapped.
inline constexpr std::uint16_t kJoinTableCode = 1001;

class TableListRow : public framework::Container {
 public:
  static constexpr std::int32_t kBackgroundId = 120;
  static constexpr std::int32_t kJoinId = 122;
  static constexpr std::int32_t kTableIdLabel = 126;
  static constexpr std::int32_t kStakeLabel = 127;
  static constexpr std::int32_t kSeatsLabel = 128;
  static constexpr std::int32_t kLastLabel = 129;

  TableListRow(std::int32_t id, const framework::RECT& rect, framework::UiObject* parent);

  // Copies the entry and shows it.
  void SetEntry(const TableEntry& entry);
  const TableEntry& GetEntry() const { return entry_; }

 private:
  framework::Label* AddLabel(std::int32_t id, std::int32_t x, std::int32_t width);
  void SetLabel(std::int32_t id, std::u16string_view text);
  void ResetJoinButton();

  static std::uint8_t OnJoinTap(void* row, framework::Application* app, framework::Widget* control,
                                std::uint16_t code);

  TableEntry entry_{"0,0", "", "", ""};
  framework::Picture* background_ = nullptr;
  framework::Button* join_ = nullptr;
};

// How a stake type reads in the lobby: "5/10", "25/NL" or "25/PL".
std::u16string_view StakeCaption(std::int32_t stakeType);

}  // namespace online
