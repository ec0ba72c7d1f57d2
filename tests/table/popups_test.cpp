/*
 * Checks the pop-ups with table, player and statistics information: their texts, line places,
 * pictures, legibility and closing. Many checks read the widgets straight after construction,
 * without showing the pop-up. To show one, a test first queues an action with WhenIdle and then
 * calls DoModal, which blocks until that action has closed the pop-up by a tap or a key. The
 * model, settings and picture stores come from the shared test application, so a test must change
 * them before it constructs the pop-up that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine_codes.h"
#include "engine/player.h"
#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "game/settings_layout.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "table/info_line.h"
#include "table/info_popup.h"
#include "table/player_info_popup.h"
#include "table/table_info_popup.h"
#include "table/user_statistics_popup.h"
#include "tests/game/panel_text.h"
#include "tests/table/table_test_app.h"

namespace table_tests {
namespace {

using table::PlayerInfoPopup;
using table::TableInfoPopup;
using table::UserStatisticsPopup;

// The test application's context with a table model of its own, for online tables.
class ModelContext : public table::TableContext {
 public:
  // Keeps references to both arguments, so the base context and the model must outlive this object
  // and any pop-up that uses it.
  ModelContext(table::TableContext& base, engine::GameTable& model) : base_(base), model_(model) {}
  engine::GameTable* GetTableModel() override { return &model_; }
  // From here on everything is forwarded, so settings, skins and fonts are those of the test
  // application and just the model differs.
  game::Settings* GetTableSettings() override { return base_.GetTableSettings(); }
  game::AvatarStore* GetAvatarStore() override { return base_.GetAvatarStore(); }
  SkinBank* GetUiSkins() override { return base_.GetUiSkins(); }
  SkinBank* GetAvatarSkins() override { return base_.GetAvatarSkins(); }
  SkinBank* GetSmileySkins() override { return base_.GetSmileySkins(); }
  SkinBank* GetFirstCardSkins() override { return base_.GetFirstCardSkins(); }
  SkinBank* GetSecondCardSkins() override { return base_.GetSecondCardSkins(); }
  BitmapFont* FindFont(const std::string& name) override { return base_.FindFont(name); }

 private:
  table::TableContext& base_;
  engine::GameTable& model_;
};

// The base fixture supplies the running application and the driver. The helpers below look widgets
// up by id.
class Popups : public TableViewTest {
 protected:
  // An absent widget and one that is no label both give a marker text, so a comparison fails with
  // a readable message instead of following a null pointer.
  static std::u16string TextOf(const game::ScreenBase& popup, std::int32_t id) {
    auto* label = dynamic_cast<framework::Label*>(popup.FindWidget(id));
    return label != nullptr ? label->GetText() : u"<missing>";
  }
  // Widget places are within the pop-up.
  void TapWidget(const game::ScreenBase& popup, const framework::Widget& widget) {
    // The driver taps in screen coordinates, so the pop-up's corner is added to the middle of the
    // widget.
    const framework::RECT* origin = popup.GetRect();
    const framework::RECT* rect = widget.GetRect();
    driver.Tap(origin->left + (rect->left + rect->right) / 2,
               origin->top + (rect->top + rect->bottom) / 2);
  }
  // Runs the pop-up, saves what it shows and closes it with a tap on CLOSE.
  std::int32_t ShowSaveAndClose(game::ScreenBase& popup, const std::string& name) {
    // Must be queued before DoModal, which does not return while the pop-up is open. The
    // references captured here stay valid because DoModal runs within this same call.
    driver.WhenIdle([&] {
      EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen(name)));
      TapWidget(popup, *popup.FindWidget(table::InfoPopup::kCloseId));
    });
    return popup.DoModal();
  }
};

TEST_F(Popups, StakeLineByGameType) {
  struct Case {
    int gameType;
    bool online;
    const char16_t* text;
  };
  // Type 0 matches none of the three limits: a standalone table then shows no stake at all, while
  // an online one falls back to the fixed limit text.
  const Case cases[] = {
      {engine::GAME_FIXED_LIMIT, false, u"Stake:                     5/10"},
      {engine::GAME_NO_LIMIT, false, u"Stake:                     25/NL"},
      {engine::GAME_POT_LIMIT, false, u"Stake:                     25/PL"},
      {0, false, u""},
      {0, true, u"Stake:                     5/10"},
      {engine::GAME_POT_LIMIT, true, u"Stake:                     25/PL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TableInfoPopup::StakeText(c.gameType, c.online), c.text)
        << c.gameType << " " << c.online;
  }
}

TEST_F(Popups, StandaloneTableInfoShowsEightPlayersAndNoOnlineLines) {
  // The third decimal shows that the average pot is rounded, 12.345 to 12.35, unlike the money
  // line of the player pop-up, which is cut.
  app.model.GetHandState().SetAveragePot(12.345);
  TableInfoPopup popup(app.screen, app);
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kStakeLine), u"Stake:                     25/NL");
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kPlayersLine), u"Players:               8");
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kAveragePotLine), u"Average Pot:     $12.35");
  // The online lines must not exist at all, rather than be empty.
  EXPECT_EQ(popup.FindWidget(TableInfoPopup::kTableIdLine), nullptr);
  EXPECT_EQ(popup.FindWidget(TableInfoPopup::kWatchersLine), nullptr);
  EXPECT_EQ(popup.FindWidget(TableInfoPopup::kStakeLine)->GetRect()->top, 27);
  EXPECT_EQ(ShowSaveAndClose(popup, "Popups.tableInfo"), table::InfoPopup::kCloseResult);
}

TEST_F(Popups, OnlineTableInfoShowsIdWatchersAndTheTablesCount) {
  // The model, its context and the pop-up are declared in the order in which they depend on each
  // other, so they are destroyed in the reverse order.
  engine::GameTable online(table::kSeatCount, engine::GAME_FIXED_LIMIT, true);
  online.GetHandState().SetTableId(42);
  // The test seats nobody at this table, so the 5 in the players line has to come from the count
  // set here and not from counting seats.
  online.SetPlayerCount(5);
  online.SetWatchers(3);
  ModelContext context(app, online);
  TableInfoPopup popup(app.screen, context);
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kTableIdLine), u"Table ID:               42");
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kStakeLine), u"Stake:                     5/10");
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kPlayersLine), u"Players:               5");
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kWatchersLine), u"Watchers:            3");
  EXPECT_EQ(TextOf(popup, TableInfoPopup::kAveragePotLine), u"Average Pot:     $0.00");
  EXPECT_EQ(popup.FindWidget(TableInfoPopup::kAveragePotLine)->GetRect()->top, 77);
}

TEST_F(Popups, PlayerInfoShowsNameCutMoneyAndTheStorePicture) {
  // A picture index of zero or more selects from the avatar store, here its large picture 3.
  app.model.GetPlayer(4)->SetPictureIndex(3);
  PlayerInfoPopup popup(4, app.screen, app, *app.screen);
  EXPECT_EQ(TextOf(popup, PlayerInfoPopup::kNameLine), u"Username:                          Dee");
  // 12.3456 is cut, not rounded, to the cent.
  EXPECT_EQ(TextOf(popup, PlayerInfoPopup::kMoneyLine), u"Money on table:            $12.34");
  ASSERT_NE(popup.GetPlayerPicture(), nullptr);
  EXPECT_EQ(popup.GetPlayerPicture()->GetBitmap(), app.GetAvatarStore()->GetLarge(3));
  EXPECT_EQ(ShowSaveAndClose(popup, "Popups.playerInfo"), table::InfoPopup::kCloseResult);
}

TEST_F(Popups, PlayerInfoOfANetworkPictureShowsTheReceivedOne) {
  auto received = std::make_unique<Bitmap>();
  received->Create(68, 50, 3, 0, false);
  // The screen takes over the bitmap and is also passed to the pop-up as its last argument, which
  // is where the pop-up gets a received picture.
  app.screen->SetSeatPicture(std::move(received), 6);
  // Index -1 marks a player whose picture is not in the store.
  app.model.GetPlayer(6)->SetPictureIndex(-1);
  PlayerInfoPopup popup(6, app.screen, app, *app.screen);
  ASSERT_NE(popup.GetPlayerPicture(), nullptr);
  // Checked on its own because two null pointers would pass the comparison that follows.
  EXPECT_NE(popup.GetPlayerPicture()->GetBitmap(), nullptr);
  EXPECT_EQ(popup.GetPlayerPicture()->GetBitmap(), app.screen->GetReceivedSeatPicture(6));
}

TEST_F(Popups, EmptySeatShowsOnlyThePanelAndClose) {
  // Both pop-ups must cope with a seat that has no player: they leave out the lines and the
  // picture but can still be closed.
  app.model.RemovePlayer(5);
  PlayerInfoPopup info(5, app.screen, app, *app.screen);
  EXPECT_EQ(info.GetPlayerPicture(), nullptr);
  EXPECT_EQ(info.FindWidget(PlayerInfoPopup::kNameLine), nullptr);
  UserStatisticsPopup stats(5, app.screen, app);
  EXPECT_EQ(stats.FindWidget(UserStatisticsPopup::kNameLine), nullptr);
  EXPECT_NE(stats.FindWidget(table::InfoPopup::kCloseId), nullptr);
}

TEST_F(Popups, StatisticsShowTheSeatsRecord) {
  // Seat 2 keeps record 2: one hand with a flop seen and played out, one folded pre-flop.
  app.settings.UpdateStatistics(2, 3725, 1, 1, 100.0, 0.0, 0.0, 0.0, 0.0, 100.0);
  // Counters add up and shares are averaged: 3725 seconds are 1 hour, 2 minutes and 5 seconds, and
  // pre-flop folds come to (0 + 100) / 2 = 50 percent. The hand folded pre-flop does not lower the
  // shares of flops seen and hands not folded, which stay at 100.
  app.settings.UpdateStatistics(2, 0, 1, 0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0);
  UserStatisticsPopup popup(2, app.screen, app);
  const char16_t* lines[] = {
      u"Username;                             Bob",
      u"Time Stamp:                          01:02:05",
      u"Hands Played:                   2",
      u"Hands Won:                            1",
      u"Flops Seen:                         100.00%",
      u"Folded on Pre-Flop:   50.00%",
      u"Folded on Flop:               0.00%",
      u"Folded on Turn:               0.00%",
      u"Folded on River:             0.00%",
      u"Not Folded:                         100.00%",
  };
  // The line ids run on from kNameLine without a gap, in the order of the texts above, and the
  // array needs an entry for each of the kLineCount lines. The lines stand 9 pixels apart, so the
  // fourth is at 106 + 27 = 133.
  for (int k = 0; k < UserStatisticsPopup::kLineCount; ++k) {
    EXPECT_EQ(TextOf(popup, UserStatisticsPopup::kNameLine + k), lines[k]) << k;
    EXPECT_EQ(popup.FindWidget(UserStatisticsPopup::kNameLine + k)->GetRect()->top, 106 + 9 * k);
  }
  // Seat 2 holds an aggressive computer player.
  ASSERT_NE(popup.GetPlayerPicture(), nullptr);
  EXPECT_EQ(popup.GetPlayerPicture()->GetBitmap(),
            app.GetAvatarSkins()->GetSkinBitmap("BotAggressiveL"));
  EXPECT_EQ(ShowSaveAndClose(popup, "Popups.statistics"), table::InfoPopup::kCloseResult);
}

// A run means two or more blanks: the single one in "Stake: 5/10" parts nothing and leaves the
// value empty. Only the first run counts, so "Ann  Lee" keeps both of its blanks, and trailing
// blanks give an empty value.
TEST(InfoLineTest, TheFirstRunOfBlanksPartsCaptionAndValue) {
  const std::pair<const char16_t*, std::pair<std::u16string_view, std::u16string_view>> cases[] = {
      {u"Players:               8", {u"Players:", u"8"}},
      {u"Average Pot:     $12.35", {u"Average Pot:", u"$12.35"}},
      {u"Money on table:            $0.00", {u"Money on table:", u"$0.00"}},
      {u"Username:  Ann  Lee", {u"Username:", u"Ann  Lee"}},
      {u"Stake: 5/10", {u"Stake: 5/10", u""}},
      {u"Stake:   ", {u"Stake:", u""}},
      {u"", {u"", u""}},
  };
  for (const auto& [text, parts] : cases) EXPECT_EQ(table::SplitInfoLine(text), parts);
}

// The buy-in and cashier lines keep their own places and blanks ("In  Play").
TEST_F(Popups, ALineThatWasNotLinedUpDrawsAsAPlainLabel) {
  // The text has a double blank after "In", where splitting would cut it. Equal pixels show that
  // an InfoLine whose value column was never set does not split its text.
  Canvas* canvas = framework::GetAppCanvas();
  const BitmapFont* font = app.FindFont("SmallAvatar");
  ASSERT_NE(font, nullptr);
  auto drawn = [&](framework::Label& label) {
    // Clears the strip before each drawing, since both labels use the same place and the first
    // one's ink would otherwise show up in the second sample.
    canvas->FillRect(0, 0, 319, 20, 0, 0, 100);
    label.SetBitmapFont(font);
    label.SetFormat(0);
    label.SetText(u"In  Play          $3.00");
    label.Draw(canvas);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 200; ++x) pixels.push_back(driver.CanvasPixel(x, y));
    return pixels;
  };
  // Same id, place and size as the plain label below, so the class is the one difference between
  // the two drawings.
  table::InfoLine line(1, 2, 2, 190, 12, nullptr);
  framework::Label label(1, 2, 2, 190, 12, nullptr);
  EXPECT_EQ(drawn(line), drawn(label));
}

// The Parts' texts pad their values with blanks for a font of other widths: in ours the values
// would start at a different place on every line.
TEST_F(Popups, EachPopupsValuesStartAtOneColumnPastEveryCaption) {
  app.settings.UpdateStatistics(2, 3725, 1, 1, 100.0, 0.0, 0.0, 0.0, 0.0, 100.0);
  TableInfoPopup tableInfo(app.screen, app);
  PlayerInfoPopup playerInfo(2, app.screen, app, *app.screen);
  UserStatisticsPopup statistics(2, app.screen, app);
  for (const game::ScreenBase* popup :
       std::initializer_list<const game::ScreenBase*>{&tableInfo, &playerInfo, &statistics}) {
    std::vector<const table::InfoLine*> lines;
    // Scans a range of ids instead of naming the lines, so one loop serves all three pop-ups. The
    // cast gives null for unused ids and for other widgets, which are skipped.
    for (std::int32_t id = 0; id < 40; ++id) {
      if (auto* line = dynamic_cast<const table::InfoLine*>(popup->FindWidget(id)))
        lines.push_back(line);
    }
    // With fewer than two lines the comparison with the first line would prove nothing, and with
    // none front() would be invalid.
    ASSERT_GE(lines.size(), 2u);
    for (const table::InfoLine* line : lines) {
      // Copies UTF-16 units into single bytes for the failure message, which is fine for the plain
      // ASCII texts used here.
      SCOPED_TRACE(std::string(line->GetText().begin(), line->GetText().end()));
      ASSERT_TRUE(line->GetValueColumn().has_value());
      // The column is compared within one pop-up; the three may each have a column of their own.
      EXPECT_EQ(line->GetValueColumn(), lines.front()->GetValueColumn());
      // Strictly greater, so that even the longest caption leaves a gap before its value.
      EXPECT_GT(*line->GetValueColumn(), line->CaptionWidth());
    }
  }
}

// The lines sit on the light glow panel: light ink there reads at about 2:1.
TEST_F(Popups, LinesReadOnTheirPanel) {
  app.settings.UpdateStatistics(2, 3725, 1, 1, 100.0, 0.0, 0.0, 0.0, 0.0, 100.0);
  TableInfoPopup tableInfo(app.screen, app);
  PlayerInfoPopup playerInfo(2, app.screen, app, *app.screen);
  UserStatisticsPopup statistics(2, app.screen, app);
  for (game::ScreenBase* popup :
       std::initializer_list<game::ScreenBase*>{&tableInfo, &playerInfo, &statistics}) {
    // Contrast is measured on real screen pixels and so has to be taken while the pop-up is open.
    // The action refers to the loop variable, which is still the same pop-up because DoModal runs
    // in the same pass.
    driver.WhenIdle([&] {
      EXPECT_GE(game_tests::WeakestLabelContrastOnPanels(*popup, driver.Screen()), 4.5);
      TapWidget(*popup, *popup->FindWidget(table::InfoPopup::kCloseId));
    });
    EXPECT_EQ(popup->DoModal(), table::InfoPopup::kCloseResult);
  }
}

TEST_F(Popups, StatisticsPictureByWhoSits) {
  // Seat 0 is the user's own, so its picture follows the avatar setting and not the player's bot
  // type.
  app.settings.SetAvatarIndex(5);
  UserStatisticsPopup mine(0, app.screen, app);
  ASSERT_NE(mine.GetPlayerPicture(), nullptr);
  EXPECT_EQ(mine.GetPlayerPicture()->GetBitmap(), app.GetAvatarStore()->GetLarge(5));

  struct Case {
    int botType;
    const char* skin;
  };
  // Type 0 is no computer player and has no skin: the pop-up must then have no picture widget at
  // all.
  const Case cases[] = {{engine::BOT_PASSIVE, "BotPassiveL"},
                        {engine::BOT_NORMAL, "BotNormalL"},
                        {engine::BOT_AGGRESSIVE, "BotAggressiveL"},
                        {0, nullptr}};
  for (const Case& c : cases) {
    app.model.GetPlayer(1)->SetBotType(c.botType);
    // A new pop-up is made for each type, after the type is set, because the picture is checked
    // right after construction.
    UserStatisticsPopup popup(1, app.screen, app);
    if (c.skin == nullptr) {
      EXPECT_EQ(popup.GetPlayerPicture(), nullptr);
    } else {
      ASSERT_NE(popup.GetPlayerPicture(), nullptr) << c.skin;
      EXPECT_EQ(popup.GetPlayerPicture()->GetBitmap(), app.GetAvatarSkins()->GetSkinBitmap(c.skin));
    }
  }
}

TEST_F(Popups, TheActionKeyClosesEachPopupOnItsRelease) {
  TableInfoPopup table(app.screen, app);
  PlayerInfoPopup player(3, app.screen, app, *app.screen);
  UserStatisticsPopup statistics(0, app.screen, app);
  // The casts give the braced list a single element type, without which the loop could not deduce
  // one.
  for (game::ScreenBase* popup : {static_cast<game::ScreenBase*>(&table),
                                  static_cast<game::ScreenBase*>(&player),
                                  static_cast<game::ScreenBase*>(&statistics)}) {
    // Read between press and release and checked after DoModal: the press alone must leave the
    // pop-up open, and the release ends it.
    bool openAfterPress = false;
    driver.WhenIdle([&] {
      driver.KeyDown(SDLK_RETURN);
      openAfterPress = popup->IsModalRunning();
      driver.KeyUp(SDLK_RETURN);
    });
    // The local variable named table does not get in the way here, because name lookup before ::
    // ignores variables.
    EXPECT_EQ(popup->DoModal(), table::InfoPopup::kCloseResult);
    EXPECT_TRUE(openAfterPress);
  }
}

}  // namespace
}  // namespace table_tests
