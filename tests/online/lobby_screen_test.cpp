// The lobby of the real game against a scripted club: the list and its rows, scrolling, the
// filter and create panels, joining, PLAY NOW, leaving and a lost connection.
#include "online/lobby_screen.h"

#include <gtest/gtest.h>

#include <variant>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/ui/check_box.h"
#include "framework/ui/label.h"
#include "framework/ui/widget_support.h"
#include "game/message_box_dialog.h"
#include "online/login_screen.h"
#include "online/table_list_row.h"
#include "platform/resources.h"
#include "tests/online/online_app_test.h"
#include "tests/support/scripted_club_server.h"

namespace online_tests {
namespace {

using online::LobbyScreen;
using test_support::ScriptedClubServer;
using test_support::SendPacket;

// The table list of n tables: ids 11, 12, ..., stakes 1, 2, 3 in turn, seat 1 taken.
std::vector<std::string> TableList(int n) {
  // Each table takes four fields, and one empty field closes the list. TableList(1) is "k,11",
  // "1", "1,Host0", "0", "". With no tables only the empty field is left, which is how the club
  // says it has none.
  std::vector<std::string> fields;
  for (int i = 0; i < n; ++i) {
    fields.push_back("k," + std::to_string(11 + i));
    fields.push_back(std::to_string(1 + i % 3));
    fields.push_back("1,Host" + std::to_string(i));
    fields.push_back(std::to_string(i));
  }
  fields.push_back("");
  return fields;
}

// Drives the real game against a ScriptedClubServer. EnterLobby scripts the replies needed to get
// in; a test then adds replies for its own taps and checks both the screen and, through Sent, what
// the club was asked.
class LobbyTest : public OnlineAppTest {
 protected:
  // Logs in as a guest at a club listing `tables` tables, up to the lobby.
  void EnterLobby(int tables) {
    club.OnLogin({SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
    // Answers the promotion request, the packet RequestPromo(1) sends.
    club.OnPacket(20, {"1", "1"}, {SendPacket(20, {"0"})});
    // No fields are named, so the reply serves a table request whatever stakes it asks for.
    club.OnPacket(2, {}, {SendPacket(2, TableList(tables))});
    UseClubAt(club.Port());
    ASSERT_NE(OpenLogin(), nullptr);
    TapWidget(*Login(), online::LoginScreen::kGuestId);
    ASSERT_TRUE(RunUntil([&] { return Lobby() != nullptr && app->GetCurrentScreen() == Lobby(); }));
  }
  // The fields of every packet of the type the club received, in order.
  std::vector<std::vector<std::string>> Sent(std::int32_t type) const {
    std::vector<std::vector<std::string>> sent;
    for (const wire::Message& message : club.Received()) {
      const auto* packet = std::get_if<wire::Packet>(&message);
      // The login and packets of other types are skipped, so an index into the result counts
      // requests of this type alone.
      if (packet == nullptr || packet->type != type) continue;
      std::vector<std::string> fields;
      for (const wire::Field& field : packet->fields) fields.push_back(wire::FieldText(field));
      sent.push_back(fields);
    }
    return sent;
  }
  bool RowShown(int row) const {
    return Lobby()->FindWidget(LobbyScreen::kFirstRowId + row)->IsVisible();
  }
  std::int32_t RowTableId(int row) const {
    // The cast relies on the row ids belonging to TableListRow widgets, so pass only rows 0 to 4
    // here.
    return static_cast<online::TableListRow*>(Lobby()->FindWidget(LobbyScreen::kFirstRowId + row))
        ->GetEntry()
        .tableId;
  }
  bool Disabled(std::int32_t id) const { return Lobby()->FindWidget(id)->IsDisabled(); }
  bool Shown(std::int32_t id) const { return Lobby()->FindWidget(id)->IsVisible(); }
  bool Checked(std::int32_t id) const {
    return static_cast<framework::CheckBox*>(Lobby()->FindWidget(id))->IsChecked();
  }
  bool AtTheTable() const {
    return app->GetTableScreen() != nullptr && app->GetCurrentScreen() == app->GetTableScreen();
  }

  ScriptedClubServer club;
};

TEST_F(LobbyTest, SixTablesShowFiveRowsAtATimeAndScrollByOne) {
  EnterLobby(6);
  // Six tables in five rows leave one step of scrolling: rows show 11 to 15 at first and 12 to 16
  // after it, and the arrow that has nowhere left to go is disabled.
  for (int row = 0; row < 5; ++row) {
    EXPECT_TRUE(RowShown(row));
    EXPECT_EQ(RowTableId(row), 11 + row);
  }
  EXPECT_TRUE(Shown(LobbyScreen::kScrollUpId) && Shown(LobbyScreen::kScrollDownId));
  EXPECT_TRUE(Disabled(LobbyScreen::kScrollUpId));
  EXPECT_FALSE(Disabled(LobbyScreen::kScrollDownId));
  // Each row shows its table's id, stake, the seats taken of eight and its last number.
  using online::TableListRow;
  const auto* second = static_cast<const TableListRow*>(Lobby()->FindWidget(LobbyScreen::kFirstRowId + 1));
  std::vector<std::u16string> texts;
  for (const std::int32_t label : {TableListRow::kTableIdLabel, TableListRow::kStakeLabel,
                                   TableListRow::kSeatsLabel, TableListRow::kLastLabel}) {
    texts.push_back(static_cast<const framework::Label*>(second->FindChild(label))->GetText());
  }
  // The second table has i = 1, so its id is 12 and its stake 1 + 1 % 3 = 2, shown as 25/NL. One
  // seat is listed as taken, and the last number is i itself.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"12", u"25/NL", u"1/8", u"1"}));
  Picture("rows");
  TapWidget(*Lobby(), LobbyScreen::kScrollDownId);
  EXPECT_EQ(RowTableId(0), 12);
  EXPECT_EQ(RowTableId(4), 16);
  EXPECT_TRUE(Disabled(LobbyScreen::kScrollDownId));
  EXPECT_FALSE(Disabled(LobbyScreen::kScrollUpId));
  TapWidget(*Lobby(), LobbyScreen::kScrollUpId);
  EXPECT_EQ(RowTableId(0), 11);
  EXPECT_TRUE(Disabled(LobbyScreen::kScrollUpId));
  // On entry no stake is chosen yet, so the first request names all three.
  EXPECT_EQ(Sent(2).front(), std::vector<std::string>{"1|2|3"});
}

TEST_F(LobbyTest, AShortListHidesTheRowsLeftOverAndAnEmptyOneSaysSo) {
  // Scripted ahead of the general reply in EnterLobby. The request on entry is "1|2|3", so this
  // empty list is kept for the filter on stake 3.
  club.OnPacket(2, {"3"}, {SendPacket(2, {""})});
  EnterLobby(3);
  EXPECT_TRUE(RowShown(2));
  EXPECT_FALSE(RowShown(3));
  EXPECT_FALSE(RowShown(4));
  EXPECT_FALSE(Shown(LobbyScreen::kScrollUpId));
  EXPECT_FALSE(Disabled(LobbyScreen::kPlayNowId));

  TapWidget(*Lobby(), LobbyScreen::kFilterId);
  // Two past the first box is stake 3.
  TapWidget(*Lobby(), LobbyScreen::kFilterFirstStakeId + 2);
  AnswerBox([this] { return Lobby(); }, platform::LoadString(24), game::IDOK, "no-table");
  TapWidget(*Lobby(), LobbyScreen::kFilterDoneId);
  EXPECT_EQ(shownText, platform::LoadString(24));
  EXPECT_FALSE(RowShown(0));
  // With nothing listed PLAY NOW is disabled, though it was enabled with three tables.
  EXPECT_TRUE(Disabled(LobbyScreen::kPlayNowId));
}

TEST_F(LobbyTest, TheFilterIsASetOfStakesAndOnePanelIsOpenAtATime) {
  EnterLobby(2);
  TapWidget(*Lobby(), LobbyScreen::kCreateId);
  EXPECT_TRUE(Lobby()->FindLayer(LobbyScreen::kCreateLayers[1])->IsVisible());
  // Opening the filter has to close the create panel and also uncheck its button, while the shared
  // panel behind them stays visible.
  TapWidget(*Lobby(), LobbyScreen::kFilterId);
  EXPECT_FALSE(Lobby()->FindLayer(LobbyScreen::kCreateLayers[1])->IsVisible());
  EXPECT_FALSE(Checked(LobbyScreen::kCreateId));
  EXPECT_TRUE(Lobby()->FindLayer(LobbyScreen::kFilterLayers[1])->IsVisible());
  EXPECT_TRUE(Shown(LobbyScreen::kPanelId));
  // The set goes from 0 to 1, then 13, then 3, as the second tap on stake 1 takes it out again.
  for (const int stake : {1, 3, 1}) TapWidget(*Lobby(), LobbyScreen::kFilterFirstStakeId + stake - 1);
  Picture("filter");
  EXPECT_EQ(Lobby()->GetStakeFilter(), 3);
  TapWidget(*Lobby(), LobbyScreen::kFilterDoneId);
  EXPECT_FALSE(Lobby()->FindLayer(LobbyScreen::kFilterLayers[1])->IsVisible());
  // The boxes keep their state while the panel is closed; none checked asks for all.
  TapWidget(*Lobby(), LobbyScreen::kFilterId);
  // Stake 3 was still checked, so this tap empties the set.
  TapWidget(*Lobby(), LobbyScreen::kFilterFirstStakeId + 2);
  TapWidget(*Lobby(), LobbyScreen::kFilterDoneId);
  const auto requests = Sent(2);
  // The first request was made on entering the lobby, and each Done added one.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1], std::vector<std::string>{"3"});
  EXPECT_EQ(requests[2], std::vector<std::string>{"1|2|3"});

}

TEST_F(LobbyTest, ACreatedTableIsEnteredAsItsFirstPlayer) {
  EnterLobby(1);
  // The club answers only with "1" for success, so the game type 2 checked below comes from the
  // stake chosen in the panel.
  club.OnPacket(3, {"2"}, {SendPacket(3, {"1"})});
  TapWidget(*Lobby(), LobbyScreen::kCreateId);
  TapWidget(*Lobby(), LobbyScreen::kCreateFirstStakeId + 1);
  Picture("create");
  TapWidget(*Lobby(), LobbyScreen::kCreateDoneId);
  ASSERT_TRUE(RunUntil([&] { return AtTheTable(); }));
  // The lobby is gone once the table opens, so Lobby() must not be used from here on.
  EXPECT_EQ(app->GetLobby(), nullptr);
  engine::GameTable* table = app->GetTableModel();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetHandState().GetGameType(), 2);
  EXPECT_EQ(table->GetMySeat(), 0);
  ASSERT_NE(table->GetPlayer(0), nullptr);
  EXPECT_EQ(table->GetPlayer(0)->GetName(), app->GetSettings().GetNickname());
  EXPECT_NE(app->GetChatLog(), nullptr);
  Picture("table");
}

TEST_F(LobbyTest, ARefusedCreateIsShownUntilCancelled) {
  EnterLobby(1);
  // No stake is tapped in this test, so the request for "1" shows that the panel starts on the
  // first stake. The "0" is the refusal.
  club.OnPacket(3, {"1"}, {SendPacket(3, {"0"})});
  AnswerBox([this] { return Lobby(); }, platform::LoadString(26), game::IDCANCEL, "create-refused");
  TapWidget(*Lobby(), LobbyScreen::kCreateId);
  TapWidget(*Lobby(), LobbyScreen::kCreateDoneId);
  EXPECT_EQ(shownText, platform::LoadString(26));
  EXPECT_EQ(app->GetCurrentScreen(), Lobby());
  EXPECT_EQ(app->GetTableModel(), nullptr);
}

TEST_F(LobbyTest, JoiningARowWatchesItsTableAndAFullTableIsSaid) {
  EnterLobby(3);
  // Row 1 is the second table, id 12. A first field of "2" says the table is full, and "1" below
  // lets the player in.
  club.OnPacket(4, {"k,12"}, {SendPacket(4, {"2"})});
  AnswerBox([this] { return Lobby(); }, platform::LoadString(21), game::IDCANCEL, "table-full");
  TapJoin(1);
  EXPECT_EQ(shownText, platform::LoadString(21));
  EXPECT_EQ(app->GetCurrentScreen(), Lobby());

  // The last field becomes the game type of the table, 3 here.
  club.OnPacket(4, {"k,13"}, {SendPacket(4, {"1", "", "", "", "", "3"})});
  TapJoin(2);
  ASSERT_TRUE(RunUntil([&] { return AtTheTable(); }));
  EXPECT_EQ(app->GetTableModel()->GetHandState().GetGameType(), 3);
  // A listed table is entered without a seat, hence -1.
  EXPECT_EQ(app->GetTableModel()->GetMySeat(), -1);
  const auto joins = Sent(4);
  ASSERT_EQ(joins.size(), 2u);
  // The join request repeats the table's key exactly as the list gave it, followed by "15".
  EXPECT_EQ(joins[1], (std::vector<std::string>{"k,13", "15"}));
}

TEST_F(LobbyTest, PlayNowSeatsAtTheTableTheClubChoosesAndCancelWithdraws) {
  EnterLobby(1);
  // The club holds back its answer for 5 s, so the waiting box is still up when Cancel is pressed.
  club.OnPacket(11, {}, {test_support::Pause(std::chrono::milliseconds(5000))});
  AnswerBox([this] { return Lobby(); }, platform::LoadString(43), game::IDCANCEL, "play-now");
  TapWidget(*Lobby(), LobbyScreen::kPlayNowId);
  EXPECT_EQ(app->GetCurrentScreen(), Lobby());
  // Cancelling sends a leave packet, type 5, which reaches the club on another path than the
  // screen's, so the test waits for it before reading it.
  ASSERT_TRUE(club.WaitFor([](const std::vector<wire::Message>& received) {
    for (const wire::Message& message : received) {
      const auto* packet = std::get_if<wire::Packet>(&message);
      if (packet != nullptr && packet->type == 5) return true;
    }
    return false;
  }));
  EXPECT_EQ(Sent(5).front(), std::vector<std::string>{"1"});
}

TEST_F(LobbyTest, PlayNowEntersAPotLimitTableAsAWatcher) {
  EnterLobby(1);
  // PLAY NOW is answered with a type 4 packet, the same reply a join gets, so the game enters the
  // table in the same way.
  club.OnPacket(11, {}, {SendPacket(4, {"1", "", "", "", "", "3"})});
  TapWidget(*Lobby(), LobbyScreen::kPlayNowId);
  ASSERT_TRUE(RunUntil([&] { return AtTheTable(); }));
  EXPECT_EQ(app->GetTableModel()->GetHandState().GetGameType(), 3);
  EXPECT_EQ(app->GetTableModel()->GetMySeat(), -1);
}

TEST_F(LobbyTest, BackLeavesTheSessionUnheardAndOnlineAgainStartsAFreshOne) {
  EnterLobby(1);
  TapWidget(*Lobby(), LobbyScreen::kBackId);
  EXPECT_EQ(app->GetCurrentScreen(), app->GetMainMenu());
  EXPECT_EQ(app->GetLobby(), nullptr);
  // A message for nobody, then the club goes: nothing is delivered to the gone lobby.
  club.Run({SendPacket(2, TableList(1)), test_support::CloseAbruptly()});
  // Waits until the first connection is really over, then runs the game a little longer so that
  // anything still queued would be delivered now.
  ASSERT_TRUE(club.WaitForEnded(1));
  driver.RunFor(100);
  ASSERT_NE(OpenLogin(), nullptr);
  TapWidget(*Login(), online::LoginScreen::kGuestId);
  ASSERT_TRUE(RunUntil([&] { return Lobby() != nullptr && app->GetCurrentScreen() == Lobby(); }));
  // A second accepted connection shows that the old session was not used again.
  EXPECT_EQ(club.Accepted(), 2);
}

TEST_F(LobbyTest, ALostConnectionReturnsToTheMainMenuAndEndsTheSession) {
  // The connection is lost once while the lobby is idle and once while it waits for a reply. The
  // second pass enters the lobby again at the same club, so it also shows that a new session works
  // after a loss.
  for (const bool waiting : {false, true}) {
    EnterLobby(1);
    if (waiting) {
      // The club goes while the lobby waits for a new table.
      club.OnPacket(3, {}, {test_support::CloseAbruptly()});
      AnswerBox([this] { return Lobby(); }, platform::LoadString(13), game::IDOK, "lost");
      TapWidget(*Lobby(), LobbyScreen::kCreateId);
      TapWidget(*Lobby(), LobbyScreen::kCreateDoneId);
    } else {
      // The answer is arranged before the connection closes, since the box can come up as soon as
      // the game runs.
      AnswerBox([this] { return Lobby(); }, platform::LoadString(13), game::IDOK);
      club.Run({test_support::CloseAbruptly()});
    }
    ASSERT_TRUE(RunUntil([&] { return app->GetCurrentScreen() == app->GetMainMenu(); }));
    EXPECT_EQ(shownText, platform::LoadString(13));
    EXPECT_EQ(app->GetLobby(), nullptr);
    EXPECT_EQ(app->GetNetSession().Get(), nullptr);
    EXPECT_EQ(app->GetTableModel(), nullptr);
    // Otherwise the second pass could succeed on the text left over from the first.
    shownText.clear();
  }
}

TEST_F(LobbyTest, ASecondLoginElsewhereIsToldAndLeavesOnlinePlay) {
  EnterLobby(1);
  AnswerBox([this] { return Lobby(); }, u"You  have  signed  in  on  another  device.", game::IDOK,
            "kicked");
  // The status goes out before the close, so the player is told of the other login and not of a
  // lost connection.
  club.Run({test_support::SendStatus(4), test_support::CloseAbruptly()});
  ASSERT_TRUE(RunUntil([&] { return app->GetCurrentScreen() == app->GetMainMenu(); }));
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
}

}  // namespace
}  // namespace online_tests
