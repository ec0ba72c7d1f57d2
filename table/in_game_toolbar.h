#pragma once
// The drop-up command panel of the table screens: a column of command buttons, some with an
// option check box. It acts on nothing itself: a tap on a row reports the row's command code to
// the table screen through its callback. Its check and enabled states are read again from the
// settings and the table each time it is drawn.
#include <cstdint>

#include "framework/ui/container.h"

namespace framework {
class CheckBox;
}

namespace table {

class TableContext;
struct ToolbarRow;

// The codes a toolbar reports. A row with a check box reports the check box's id.
enum ToolbarCommand : std::uint16_t {
  kToolbarMainMenu = 8,
  kToolbarLeaveTable = 9,
  kToolbarOptions = 10,
  kToolbarDealerInfo = 12,
  kToolbarBuyIn = 13,
  kToolbarPostBlind = 14,
  kToolbarDealOut = 16,
  kToolbarSound = 18,
  kToolbarHandsHistory = 20,
  kToolbarAnimation = 21,
  kToolbarTableInfo = 23,
  kToolbarShowHand = 24,
  kToolbarTalk = 26,
};

class GameBoardToolbar : public framework::Container {
 public:
  static constexpr std::int32_t kControlId = 58;
  static constexpr std::uint32_t kRowLayer = 58;
  static constexpr int kStandaloneRows = 8;
  static constexpr int kOnlineRows = 13;

  // The layout follows the table's online flag at construction.
  GameBoardToolbar(std::int32_t id, framework::UiObject* parent, TableContext& context);
  ~GameBoardToolbar() override;

  // Refreshes the rows' states, then draws.
  int Draw(Canvas* canvas) override;
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  // Sets the check boxes and enabled states from the settings and the table model.
  void RefreshToolbar();

  bool IsOnline() const { return online_; }
  int GetRowCount() const { return online_ ? kOnlineRows : kStandaloneRows; }

 private:
  void BuildRows();
  void AddCells(int rowCount, int pitch, int width, int height);
  void AddButton(const ToolbarRow& row, int index);
  void AddCheckBox(const ToolbarRow& row, int index);
  void RefreshSeatRows();
  void SetChecked(std::int32_t checkBoxId, bool checked);
  void SetEnabled(std::int32_t id, bool enabled);

  static std::uint8_t OnRowTapped(void* toolbar, framework::Application* app,
                                  framework::Widget* widget, std::uint16_t code);

  TableContext& context_;
  bool online_ = false;
};

}  // namespace table
