/*
 * Checks the rows, places, command codes, check box states and disabled rows of the toolbar over
 * the game board, for a standalone and for an online table. The fixture starts the test
 * application, adds a hidden toolbar to its screen and has a callback collect the reported codes
 * in a vector. A test changes the model and the settings first and then calls Show, because the
 * check boxes take their state from the settings on a draw. Taps go through the headless driver in
 * screen coordinates, and the collected codes are compared with what the tapped row should report.
 */
#include "table/in_game_toolbar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/messages.h"
#include "tests/table/table_test_app.h"

namespace table_tests {
namespace {

using table::GameBoardToolbar;

// Rows repeat every 15 pixels while a control is 14 high, which leaves one pixel between
// neighbours.
constexpr int kPitch = 15;

// A row with a check box reports the check box's id from both controls, as DEALER INFO with button
// 11 and box 12 reports 12. A row without one reports the button's own id.
struct ExpectedRow {
  std::int32_t buttonId;
  std::u16string caption;
  std::int32_t checkBoxId;  // 0: none
  std::uint16_t command;
};

// The order is the order on screen from top to bottom: ExpectLayout derives each row's y from its
// index here.
const std::vector<ExpectedRow> kStandaloneRows = {
    {8, u"MAIN   MENU", 0, table::kToolbarMainMenu},
    {10, u"OPTIONS", 0, table::kToolbarOptions},
    {23, u"TABLE   INFO", 0, table::kToolbarTableInfo},
    {13, u"BUY-IN", 0, table::kToolbarBuyIn},
    {20, u"HANDS   HISTORY", 0, table::kToolbarHandsHistory},
    {11, u"DEALER   INFO", 12, table::kToolbarDealerInfo},
    {19, u"SOUND", 18, table::kToolbarSound},
    {22, u"ANIMATION", 21, table::kToolbarAnimation},
};

// Adds five rows to the standalone ones: LEAVE TABLE, TALK, POST BLIND, DEAL OUT and SHOW HAND.
// Shared rows keep their ids, so the same id finds the same control in both toolbars.
const std::vector<ExpectedRow> kOnlineRows = {
    {8, u"MAIN   MENU", 0, 8},       {9, u"LEAVE   TABLE", 0, 9},  {10, u"OPTIONS", 0, 10},
    {23, u"TABLE   INFO", 0, 23},    {13, u"BUY-IN", 0, 13},       {20, u"HANDS   HISTORY", 0, 20},
    {26, u"TALK", 0, 26},            {11, u"DEALER   INFO", 12, 12}, {15, u"POST   BLIND", 14, 14},
    {17, u"DEAL   OUT", 16, 16},     {25, u"SHOW   HAND", 24, 24}, {19, u"SOUND", 18, 18},
    {22, u"ANIMATION", 21, 21},
};

// The codes the table screen would receive.
std::uint8_t RecordCommand(void* commands, framework::Application*, framework::Widget*,
                           std::uint16_t code) {
  // The pointer is the one given to SetCallback, so it must point to a vector of exactly this
  // type.
  static_cast<std::vector<std::uint16_t>*>(commands)->push_back(code);
  return 1;
}

// Kept apart from testing::Test so that both test classes can share it and differ just in the
// online flag, which the application needs at construction.
class ToolbarFixture {
 protected:
  explicit ToolbarFixture(bool online) : app(online) {}

  // The order matters: the players are seated before the start, and the toolbar is made after it
  // because it needs app.screen. A failed assertion leaves only this method, but as it runs within
  // SetUp, GoogleTest then skips the test body.
  void Open() {
    SeatEightPlayers(app.model);
    ASSERT_TRUE(driver.Start(app));
    ASSERT_NE(app.screen, nullptr);
    toolbar = new GameBoardToolbar(GameBoardToolbar::kControlId, app.screen, app);
    toolbar->SetCallback(&commands, &RecordCommand);
    toolbar->SetVisible(false);
    app.screen->AddWidget(8, toolbar);
  }

  // Also serves as a redraw when the toolbar is already visible, which is how a test brings later
  // changes of the settings into the check boxes.
  void Show() {
    toolbar->SetVisible(true);
    app.screen->Draw(framework::GetAppCanvas());
    driver.RunUntilIdle();
  }

  // Null both for an id that is absent and for a child of another type, so a null check covers the
  // two cases.
  framework::Button* ButtonAt(std::int32_t id) const {
    return dynamic_cast<framework::Button*>(toolbar->FindChild(id));
  }
  framework::CheckBox* CheckBoxAt(std::int32_t id) const {
    return dynamic_cast<framework::CheckBox*>(toolbar->FindChild(id));
  }

  // Taps a child in its middle, in screen coordinates.
  void TapChild(std::int32_t id) {
    // Child rectangles are relative to the toolbar, so its corner is added. In the standalone
    // toolbar at 210, 86 the first button, 106 by 14 at 2, 2, is tapped near 264, 94.
    const framework::RECT* rect = toolbar->FindChild(id)->GetRect();
    const framework::RECT* panel = toolbar->GetRect();
    driver.Tap(panel->left + (rect->left + rect->right) / 2,
               panel->top + (rect->top + rect->bottom) / 2);
    driver.RunUntilIdle();
  }

  void ExpectLayout(const std::vector<ExpectedRow>& rows) {
    ASSERT_EQ(toolbar->GetRowCount(), static_cast<int>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const ExpectedRow& row = rows[k];
      SCOPED_TRACE(testing::Message() << "row " << k);
      framework::Button* button = ButtonAt(row.buttonId);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->GetText(), row.caption);
      // Row 3 starts at 2 + 3 * 15 = 47. A check box of 16 at x 92 takes its width from the
      // button, 106 - 16 = 90, so both kinds of row end at the same x.
      const int top = 2 + static_cast<int>(k) * kPitch;
      const int width = row.checkBoxId != 0 ? 90 : 106;
      EXPECT_EQ(*button->GetRect(), framework::BoxRect(2, top, width, 14));
      if (row.checkBoxId == 0) continue;
      framework::CheckBox* checkBox = CheckBoxAt(row.checkBoxId);
      ASSERT_NE(checkBox, nullptr);
      EXPECT_EQ(*checkBox->GetRect(), framework::BoxRect(92, top, 16, 14));
    }
    // Background cells: one per row, the last one a line taller.
    const int last = 45 - static_cast<int>(rows.size()) + 1;
    // Cell ids count down from 45 as the rows go down: eight rows use 45 to 38, thirteen use 45 to
    // 33. Each cell is higher than the pitch and so overlaps the next one.
    for (int id = 45; id >= last; --id) {
      SCOPED_TRACE(testing::Message() << "cell " << id);
      framework::Widget* cell = toolbar->FindChild(id);
      ASSERT_NE(cell, nullptr);
      const int height = id == last ? 18 : 17;
      EXPECT_EQ(*cell->GetRect(), framework::BoxRect(0, (45 - id) * kPitch, 110, height));
    }
  }

  // Members are destroyed in reverse order, so the driver goes before the application it was
  // started with.
  TableTestApp app;
  test_support::HeadlessDriver driver;
  GameBoardToolbar* toolbar = nullptr;
  std::vector<std::uint16_t> commands;
};

class StandaloneToolbarTest : public ToolbarFixture, public testing::Test {
 protected:
  StandaloneToolbarTest() : ToolbarFixture(false) {}
  void SetUp() override { Open(); }
};

class OnlineToolbarTest : public ToolbarFixture, public testing::Test {
 protected:
  OnlineToolbarTest() : ToolbarFixture(true) {}
  void SetUp() override { Open(); }
};

TEST_F(StandaloneToolbarTest, HasEightRowsOverThePanelAboveTheToggle) {
  EXPECT_FALSE(toolbar->IsOnline());
  // The bottom follows from the cells: the eighth starts at 7 * 15 = 105 and is 18 high, giving
  // 123 lines, 86 to 208 with both ends counted. The extra parentheses keep the commas in the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(*toolbar->GetRect(), (framework::RECT{210, 86, 319, 208}));
  ExpectLayout(kStandaloneRows);
  // The buttons and check boxes of the five online rows, and 33, the background cell of a
  // thirteenth row.
  for (std::int32_t onlineOnly : {9, 26, 15, 14, 17, 16, 25, 24, 33}) {
    EXPECT_EQ(toolbar->FindChild(onlineOnly), nullptr) << onlineOnly;
  }
}

TEST_F(OnlineToolbarTest, HasThirteenRowsReachingHigher) {
  EXPECT_TRUE(toolbar->IsOnline());
  // Thirteen rows need 12 * 15 + 18 = 198 lines, 10 to 207.
  EXPECT_EQ(*toolbar->GetRect(), (framework::RECT{210, 10, 319, 207}));
  ExpectLayout(kOnlineRows);
}

// The point 220, 95 lies on the first row's button, so the last tap would report a command if the
// hidden toolbar still took it. The vector is not cleared on the way, so a report made by showing
// or hiding would fail the test too.
TEST_F(StandaloneToolbarTest, OpensAndClosesWithoutReportingOnItsOwn) {
  const auto before = driver.Screen();
  Show();
  const auto shown = driver.Screen();
  EXPECT_NE(shown.At(220, 95), before.At(220, 95)) << "the panel is drawn when shown";
  const auto path = driver.SaveScreen("toolbar_standalone_open");
  EXPECT_TRUE(std::filesystem::exists(path));

  toolbar->SetVisible(false);
  app.screen->Draw(framework::GetAppCanvas());
  driver.RunUntilIdle();
  driver.Tap(220, 95);
  EXPECT_TRUE(commands.empty()) << "a hidden toolbar takes no taps";
}

TEST_F(StandaloneToolbarTest, EveryButtonAndCheckBoxReportsItsRowCommand) {
  Show();
  for (const ExpectedRow& row : kStandaloneRows) {
    SCOPED_TRACE(testing::Message() << "button " << row.buttonId);
    commands.clear();
    TapChild(row.buttonId);
    // Comparing the whole vector also catches a tap that reports twice.
    EXPECT_EQ(commands, std::vector<std::uint16_t>{row.command});
    if (row.checkBoxId == 0) continue;
    commands.clear();
    TapChild(row.checkBoxId);
    EXPECT_EQ(commands, std::vector<std::uint16_t>{row.command});
  }
}

TEST_F(StandaloneToolbarTest, CheckBoxesFollowTheSettingsEachTimeItIsDrawn) {
  app.settings.SetSoundOn(true);
  app.settings.SetAnimationOn(false);
  app.settings.SetDealerInfoOn(true);
  Show();
  EXPECT_TRUE(CheckBoxAt(table::kToolbarSound)->IsChecked());
  EXPECT_FALSE(CheckBoxAt(table::kToolbarAnimation)->IsChecked());
  EXPECT_TRUE(CheckBoxAt(table::kToolbarDealerInfo)->IsChecked());

  // A tap shows the new state at once; the screen changes the option.
  TapChild(table::kToolbarAnimation);
  // The callback here just records the code, so the setting is still off while the box is checked.
  // The next draw must bring the box back to the setting.
  EXPECT_TRUE(CheckBoxAt(table::kToolbarAnimation)->IsChecked());

  // Options changed elsewhere show on the next draw.
  app.settings.SetSoundOn(false);
  app.settings.SetAnimationOn(false);
  app.settings.SetDealerInfoOn(false);
  Show();
  EXPECT_FALSE(CheckBoxAt(table::kToolbarSound)->IsChecked());
  EXPECT_FALSE(CheckBoxAt(table::kToolbarAnimation)->IsChecked());
  EXPECT_FALSE(CheckBoxAt(table::kToolbarDealerInfo)->IsChecked());
  driver.SaveScreen("toolbar_standalone_options_off");
}

TEST_F(StandaloneToolbarTest, BuyInAndHistoryStayEnabledWithoutASeat) {
  // Seat -1 stands for no seat. Online the same state disables both of these rows.
  app.model.SetMySeat(-1);
  Show();
  EXPECT_FALSE(ButtonAt(table::kToolbarBuyIn)->IsDisabled());
  EXPECT_FALSE(ButtonAt(table::kToolbarHandsHistory)->IsDisabled());
}

TEST_F(StandaloneToolbarTest, SwallowsFocusMessagesOnly) {
  std::int32_t handled = 0;
  for (std::uint32_t message : {framework::MSG_FOCUS_IN, framework::MSG_FOCUS_OUT}) {
    toolbar->OnMessage(nullptr, message, 0, 0, &handled);
    EXPECT_EQ(handled, 1);
  }
  // The loop left handled at 1, so a 0 here shows that the toolbar itself cleared it for a message
  // it does not take.
  toolbar->OnMessage(nullptr, platform::WM_KEYDOWN, 0, 0, &handled);
  EXPECT_EQ(handled, 0);
}

TEST_F(OnlineToolbarTest, WatchingWithoutASeatGreysOutTheSeatRows) {
  app.model.SetMySeat(-1);
  app.settings.SetVoiceShared(false);
  Show();
  // This list and the next one together hold every button and check box of the online rows. A
  // row's button and its check box must be disabled together.
  for (std::int32_t id : {13, 20, 26, 15, 14, 17, 16, 25, 24}) {
    SCOPED_TRACE(testing::Message() << "control " << id);
    EXPECT_TRUE(toolbar->FindChild(id)->IsDisabled());
  }
  for (std::int32_t id : {8, 9, 10, 23, 11, 12, 19, 18, 22, 21}) {
    SCOPED_TRACE(testing::Message() << "control " << id);
    EXPECT_FALSE(toolbar->FindChild(id)->IsDisabled());
  }
  driver.SaveScreen("toolbar_online_watching");
  TapChild(table::kToolbarBuyIn);
  EXPECT_TRUE(commands.empty()) << "a greyed-out row reports nothing";
}

TEST_F(OnlineToolbarTest, SeatedRowsShowThePlayerAndTheSettings) {
  app.model.SetMySeat(0);
  // The three check boxes get differing states from three sources: sitting out checks DEAL OUT,
  // the hand setting leaves SHOW HAND clear and the blind setting checks POST BLIND.
  app.model.GetPlayer(0)->SetSittingOut(true);
  app.settings.SetAutoShowHand(false);
  app.settings.SetAutoPostBlind(true);
  app.settings.SetVoiceShared(true);
  app.model.GetHandState().ResetForNewHand();
  app.model.GetHandState().ResetForNewHand();
  // Makes sure that a finished hand is stored before the history row, 20, is expected to be
  // enabled.
  ASSERT_GT(app.model.GetHandState().GetStoredHandLogCount(), 0);
  Show();
  for (std::int32_t id : {13, 20, 26, 15, 14, 17, 16, 25, 24}) {
    SCOPED_TRACE(testing::Message() << "control " << id);
    EXPECT_FALSE(toolbar->FindChild(id)->IsDisabled());
  }
  EXPECT_TRUE(CheckBoxAt(table::kToolbarDealOut)->IsChecked());
  EXPECT_FALSE(CheckBoxAt(table::kToolbarShowHand)->IsChecked());
  EXPECT_TRUE(CheckBoxAt(table::kToolbarPostBlind)->IsChecked());

  commands.clear();
  // Button 15 and its check box 14 must both report 14.
  TapChild(15);
  TapChild(table::kToolbarPostBlind);
  EXPECT_EQ(commands, (std::vector<std::uint16_t>{14, 14}));
  driver.SaveScreen("toolbar_online_seated");
}

}  // namespace
}  // namespace table_tests
