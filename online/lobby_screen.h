#pragma once
// The club's open tables, five rows at a time: the user filters them by stake, creates a
// table of a stake, joins a listed one to watch it, or asks for a seat anywhere (PLAY NOW).
// Entering a table makes the online table model and screen and ends the lobby; so do BACK
// (to the main menu) and a lost connection.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/screen_base.h"
#include "online/table_entry.h"

namespace framework {
class Button;
class CheckBox;
class RadioButton;
}  // namespace framework

namespace game {
class App;
class MessageBoxDialog;
}  // namespace game

namespace online {

class ChunkList;
class GameNetClient;
class TableListRow;

// Wait-box results of the lobby.
inline constexpr std::int32_t kLobbyLost = 0;
inline constexpr std::int32_t kLobbyEntered = 1;
inline constexpr std::int32_t kLobbyDone = 2;
inline constexpr std::int32_t kLobbyNoTable = 50;

// A set of stake types written as the digits of the types in it, ascending: 0, 1, 2, 3, 12,
// 13, 23 or 123. Toggling a type adds it to the set or takes it out.
std::int32_t ToggleStakeFilter(std::int32_t filter, std::int32_t stakeType);
// The body of the table-list request: the types asked for, "|" between them; an empty
// filter asks for all three.
std::string StakeFilterRequest(std::int32_t filter);

class LobbyScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 4;
  static constexpr std::int32_t kPlayNowId = 3;
  static constexpr std::int32_t kScrollUpId = 5;
  static constexpr std::int32_t kScrollDownId = 6;
  static constexpr std::int32_t kFilterId = 7;
  static constexpr std::int32_t kCreateId = 8;
  static constexpr std::int32_t kRefreshId = 9;
  static constexpr std::int32_t kBackId = 10;
  static constexpr std::int32_t kCountLabelId = 12;
  static constexpr std::int32_t kHeadingsId = 14;
  static constexpr std::int32_t kPanelId = 15;
  static constexpr std::int32_t kFirstRowId = 120;
  static constexpr std::int32_t kRows = 5;
  static constexpr std::int32_t kFilterDoneId = 71;
  static constexpr std::int32_t kFilterFirstStakeId = 72;
  static constexpr std::int32_t kCreateDoneId = 81;
  static constexpr std::int32_t kCreateFirstStakeId = 82;
  static constexpr std::uint32_t kFilterLayers[2] = {13, 14};
  static constexpr std::uint32_t kCreateLayers[2] = {17, 18};
  // The dialog ids of the lobby's boxes.
  static constexpr std::int32_t kWaitDialogId = 20;
  static constexpr std::int32_t kNoticeDialogId = 21;

  explicit LobbyScreen(game::App& app);
  ~LobbyScreen() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  // Asks for the table list and waits for it. Returns 1.
  virtual std::int32_t RefreshTableList();
  void FillRows();
  void UpdateTableCount();
  void AddTableEntry(const TableEntry& entry);

  std::int32_t OnNetMessage(NetSession* session, const Packet& packet) override;
  std::int32_t OnConnectionEvent(NetSession* session, std::int32_t status) override;
  std::int32_t OnLobbyMessage(NetSession* session, const Packet& packet);

  // The buttons and panels; each returns 1 unless said otherwise.
  std::int32_t OnJoinRow(TableListRow* row, std::uint16_t code);
  // 0 when the wait ended in a way that leaves the user in the lobby.
  std::int32_t OnPlayNow();
  std::int32_t OnScrollUp();
  std::int32_t OnScrollDown();
  std::int32_t OnFilterToggle();
  std::int32_t OnCreateToggle();
  std::int32_t OnFilterPanel(std::int32_t id);
  std::int32_t OnCreatePanel(std::int32_t id);
  std::int32_t OnBack();

  const std::vector<TableEntry>& GetTables() const { return tables_; }
  std::int32_t GetFirstRow() const { return firstRow_; }
  std::int32_t GetStakeFilter() const { return stakeFilter_; }
  std::int32_t GetCreateStakeType() const { return createStakeType_; }
  game::MessageBoxDialog* GetWaitBox() const { return waitBox_.get(); }

 private:
  // The request a wait box is open for; only its own answer ends the box.
  enum class Request { kNone, kList, kCreate, kJoin, kPlayNow };

  void AddControls();
  void AddPanels();
  framework::Button* Control(std::int32_t id) const;
  TableListRow* Row(std::int32_t index) const;
  void ShowLayers(const std::uint32_t (&layers)[2], bool show);
  void ShowPanel(const std::uint32_t (&layers)[2], bool show);
  // The panel of the FILTER or CREATE box.
  void ClosePanel(std::int32_t boxId);
  std::int32_t TogglePanel(std::int32_t boxId);
  void Repaint();
  std::int32_t RunWaitBox(std::u16string_view text, Request request);
  void OnTableList(const ChunkList& body);
  void OnCreateAnswer(const ChunkList& body);
  void OnJoinAnswer(const ChunkList& body);
  void EnterTable(std::int32_t stakeType, bool creator);
  void ConnectionLost();
  GameNetClient* Session() const;

  static std::uint8_t OnControl(void* lobby, framework::Application* app,
                                framework::Widget* control, std::uint16_t code);

  game::App& app_;
  std::int32_t joinedStakeType_ = 0;
  std::int32_t createStakeType_ = 1;
  std::vector<TableEntry> tables_;
  std::int32_t firstRow_ = 0;
  std::int32_t stakeFilter_ = 0;
  std::unique_ptr<game::MessageBoxDialog> waitBox_;
  Request pending_ = Request::kNone;
  bool signedInElsewhere_ = false;
};

}  // namespace online
