/*
 * Checks the table view against a model whose contents are known: texts, bitmaps and visibility of
 * its controls, and in some tests the pixels of the 320 by 240 canvas. A typical test changes the
 * model, calls one update method of the screen and then looks the controls up by id. Ids of
 * repeated controls are a base plus the seat, board card or pot number. The fixture supplies a
 * started offline table with eight players, while the online test builds its own app, because the
 * mode is fixed in the constructor.
 */
#include <gtest/gtest.h>

#include "engine/engine_codes.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/animation.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "framework/ui/progress_bar.h"
#include "framework/ui/text_list_view.h"
#include "game/settings_layout.h"
#include "graphics/canvas.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "tests/table/table_test_app.h"

namespace table_tests {
namespace {

using namespace table::ids;

// Looks controls up by id and turns a missing or differently typed one into a value a test can
// compare, so a wrong id fails an expectation on text instead of dereferencing null.
class TableView : public TableViewTest {
 protected:
  framework::Widget* Control(std::int32_t id) const { return app.screen->FindWidget(id); }
  std::u16string TextOf(std::int32_t id) const {
    auto* label = dynamic_cast<framework::Label*>(Control(id));
    return label != nullptr ? label->GetText() : u"<missing>";
  }
  Bitmap* BitmapOf(std::int32_t id) const {
    auto* picture = dynamic_cast<framework::Picture*>(Control(id));
    return picture != nullptr ? picture->GetBitmap() : nullptr;
  }
  // An absent control counts as hidden here, just like one that exists but is not visible.
  bool Shown(std::int32_t id) const { return Control(id) != nullptr && Control(id)->IsVisible(); }
  Bitmap* Skin(const char* name) { return app.GetUiSkins()->GetSkinBitmap(name); }
  // Pixels are stored row by row, so (x, y) is at y * 320 + x. Tests that compare two snapshots by
  // index depend on this order.
  std::vector<std::uint32_t> CanvasPixels() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) pixels.push_back(driver.CanvasPixel(x, y));
    return pixels;
  }
};

// ShowModel is not called, so this is the state the screen has right after the start. Board and
// hole cards are hidden although the model is on the flop, and 12.3456 is rounded to $12.35, where
// an update later cuts it to $12.34. The third pot is empty because the pot count is 2.
TEST_F(TableView, ConstructionShowsTheModelWithPlainAmountsAndHidesCards) {
  EXPECT_EQ(BitmapOf(kSeatPanel + 0), Skin("wndGBPlayerMy"));
  EXPECT_EQ(BitmapOf(kSeatPanel + 1), Skin("wndGBPlayer"));
  EXPECT_EQ(TextOf(kName + 1), u"Ann");
  EXPECT_EQ(TextOf(kStack + 4), u"$12.35");  // cut to cents only on update
  EXPECT_EQ(TextOf(kBetAmount + 6), u"$4.00");
  EXPECT_TRUE(Shown(kBetChips + 6));
  EXPECT_EQ(TextOf(kBetAmount + 1), u" ");
  EXPECT_FALSE(Shown(kBetChips + 1));
  EXPECT_EQ(TextOf(kPot + 0), u"POT#1  $12.50");
  EXPECT_EQ(TextOf(kPot + 1), u"POT#2  $3.00");
  EXPECT_EQ(TextOf(kPot + 2), u"");
  for (int b = 0; b < table::kBoardCardCount; ++b) EXPECT_FALSE(Shown(kBoardCard + b));
  for (int s = 0; s < table::kSeatCount; ++s) EXPECT_FALSE(Shown(kFirstHoleCard + s));
  EXPECT_FALSE(Shown(kDealerButton));
  EXPECT_FALSE(Shown(kTurnMarker));
  EXPECT_TRUE(Shown(kChatBox));
}

// Fold and out are the two states that bring a mark and hide the cards. An all-in player keeps the
// cards and shows words in place of the amount, while seat 5 has 0.005 left and is still active,
// so its stack reads $0.00 without a mark.
TEST_F(TableView, SeatUpdateShowsStatusStackAndCardsByPlayerState) {
  ShowModel();
  struct Case {
    int seat;
    const char16_t* stack;
    const char* mark;  // null: hidden
    bool cards;
  };
  const Case cases[] = {
      {0, u"$87.25", nullptr, true},      {1, u"$40.00", "wndGBPlStatusFold", false},
      {2, u"A LL     IN", nullptr, true}, {3, u"$0.00", "wndGBPlStatusOut", false},
      {4, u"$12.34", nullptr, true},      {5, u"$0.00", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    EXPECT_EQ(TextOf(kStack + c.seat), c.stack);
    EXPECT_EQ(Shown(kStatusMark + c.seat), c.mark != nullptr);
    if (c.mark != nullptr) {
      EXPECT_EQ(BitmapOf(kStatusMark + c.seat), Skin(c.mark));
    }
    EXPECT_EQ(Shown(kFirstHoleCard + c.seat), c.cards);
    EXPECT_EQ(Shown(kSecondHoleCard + c.seat), c.cards);
  }
  SkinBank* cards = app.GetFirstCardSkins();
  EXPECT_EQ(BitmapOf(kFirstHoleCard + 0), cards->GetSkinBitmap("heartsace"));
  EXPECT_EQ(BitmapOf(kSecondHoleCard + 0), cards->GetSkinBitmap("heartsking"));
  // Only seat 0 has its cards shown in the model, so seat 4 gets the card back although its cards
  // are known.
  EXPECT_EQ(BitmapOf(kFirstHoleCard + 4), cards->GetSkinBitmap("cardsskin1"));
  // Computer players show the picture of their style.
  EXPECT_NE(BitmapOf(kSeatPicture + 1), nullptr);
  EXPECT_NE(BitmapOf(kSeatPicture + 3), nullptr);
  EXPECT_NE(BitmapOf(kSeatPicture + 1), BitmapOf(kSeatPicture + 3));
}

// The left bet is kept per seat in the hand state, not on a player, so it shows at seat 1 although
// Ann has no round bet of her own. An offline table cuts 1.999 to $1.99, where rounding would give
// $2.00.
TEST_F(TableView, BetLeftByADepartedPlayerShowsAtTheSeat) {
  app.model.GetHandState().SetLeftBet(1, 1.999);
  app.screen->UpdateSeat(1, false);
  EXPECT_EQ(TextOf(kBetAmount + 1), u"$1.99");
  EXPECT_TRUE(Shown(kBetChips + 1));
}

// The street constants run ahead of their names: STREET_PREFLOP already shows three cards, and
// STREET_TURN all five. The fixture fills only board cards 0 to 2, so cards 3 and 4 are set first
// for the later streets to have something to show.
TEST_F(TableView, BoardShowsTheCardsOfTheStreet) {
  engine::HandState& hand = app.model.GetHandState();
  hand.SetBoardCard(3, {2, 1});
  hand.SetBoardCard(4, {3, 1});
  const struct {
    int street;
    int shown;
  } cases[] = {{engine::STREET_DEAL, 0},
               {engine::STREET_PREFLOP, 3},
               {engine::STREET_FLOP, 4},
               {engine::STREET_TURN, 5}};
  for (const auto& c : cases) {
    hand.SetStreet(c.street);
    app.screen->UpdateBoard(false);
    for (int b = 0; b < table::kBoardCardCount; ++b)
      EXPECT_EQ(Shown(kBoardCard + b), b < c.shown) << c.street << " " << b;
  }
  EXPECT_EQ(BitmapOf(kBoardCard + 4), app.GetSecondCardSkins()->GetSkinBitmap("spadesthree"));
  // The loop leaves the street at STREET_TURN, which shows five cards, so only the missing rank
  // can hide the last one.
  hand.SetBoardCard(4, {0, 4});
  app.screen->UpdateBoard(false);
  EXPECT_FALSE(Shown(kBoardCard + 4));
}

TEST_F(TableView, TableDrawnWithEveryPieceInPlace) {
  ShowModel();
  const std::filesystem::path png = driver.SaveScreen("TableView.eightSeats");
  EXPECT_TRUE(std::filesystem::exists(png));
  // Felt in the middle, a board card's face over it, a seat panel, the dealer button.
  const std::uint32_t felt = driver.CanvasPixel(160, 135);
  EXPECT_NE(driver.CanvasPixel(98 + 15, 86 + 20), felt);
  EXPECT_NE(driver.CanvasPixel(56 + 30, 3 + 30), felt);
  // Seat 3 for the dealer button and the marker at seat 0 are the positions ShowModel asks for, so
  // these checks change along with it.
  const table::SeatPoint dealer = table::LayoutOfSeat(3).dealerButton;
  const platform::RECT* at = Control(kDealerButton)->GetRect();
  EXPECT_EQ(at->left, dealer.x);
  EXPECT_EQ(at->top, dealer.y);
  auto* marker = dynamic_cast<framework::Animation*>(Control(kTurnMarker));
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->IsRunning());
  EXPECT_EQ(marker->GetRect()->left, 0);
  EXPECT_EQ(marker->GetRect()->top, 79);
}

// The turn moves on the display the moment it moves in the model, not at the marker's next
// animation frame: by then the user's buttons may long be live.
TEST_F(TableView, TheTurnMarkerShowsAtOnceWhereTheTurnWent) {
  ShowModel();
  app.screen->SetShowing(true);
  // The marker goes to seat 3, back to seat 0 and then off, so the place it leaves is checked as
  // well as the place it reaches. If ShowTurnMarker left any painting for later, the full Draw
  // that follows would change the pixels.
  for (const auto& [seat, show] : {std::pair{3, true}, std::pair{0, true}, std::pair{0, false}}) {
    SCOPED_TRACE(seat);
    app.screen->ShowTurnMarker(seat, show);
    const std::vector<std::uint32_t> atOnce = CanvasPixels();
    app.screen->Draw(framework::GetAppCanvas());
    EXPECT_EQ(CanvasPixels(), atOnce);
  }
}

TEST_F(TableView, RepaintSeatRedrawsOnlyThatSeat) {
  ShowModel();
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    SCOPED_TRACE(seat);
    // The new amount and the active status give every seat a different stack text, including those
    // that showed the all-in words or $0.00. Without a visible change, the check that something
    // was redrawn would fail.
    app.model.GetPlayer(seat)->SetChips(999.99);
    app.model.GetPlayer(seat)->SetStatus(engine::PLAYER_ACTIVE);
    app.screen->UpdateSeat(seat, false);
    // UpdateSeat with false has changed the controls but not the canvas, so the difference between
    // the two snapshots is the work of RepaintSeat alone.
    const std::vector<std::uint32_t> before = CanvasPixels();
    app.screen->RepaintSeat(seat);
    const std::vector<std::uint32_t> after = CanvasPixels();
    const table::SeatPoint panel = table::LayoutOfSeat(seat).panel;
    int changed = 0;
    int outside = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x);
        if (before[i] == after[i]) continue;
        ++changed;
        // The panel and the cards drawn over it; the stack changed, so something did.
        const bool inSeat =
            x >= panel.x - 6 && x < panel.x + 72 && y >= panel.y - 14 && y < panel.y + 60;
        if (!inSeat) ++outside;
      }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(outside, 0);
  }
}

// A bet of 0 turns the captions into CHECK and BET. Raising needs more chips than the current bet,
// so 4.0 against 4.0 disables it, while calling stays possible even with 3.0. In a fixed-limit
// game the fourth raise is the last: a count of 3 still allows one and 4 does not, whereas a
// no-limit game ignores the count.
TEST_F(TableView, ActionButtonsFollowTheActorAndTheRaiseLimit) {
  struct Case {
    int gameType;
    double currentBet;
    double chips;
    int raiseCount;
    const char16_t* call;
    const char16_t* raise;
    bool raiseEnabled;
  };
  const Case cases[] = {
      {engine::GAME_NO_LIMIT, 0.0, 50.0, 0, u"CHECK", u"BET", true},
      {engine::GAME_NO_LIMIT, 4.0, 50.0, 0, u"CALL", u"RAISE", true},
      {engine::GAME_NO_LIMIT, 4.0, 4.0, 0, u"CALL", u"RAISE", false},
      {engine::GAME_NO_LIMIT, 4.0, 3.0, 0, u"CALL", u"RAISE", false},
      {engine::GAME_FIXED_LIMIT, 4.0, 50.0, 4, u"CALL", u"RAISE", false},
      {engine::GAME_FIXED_LIMIT, 4.0, 50.0, 3, u"CALL", u"RAISE", true},
      {engine::GAME_NO_LIMIT, 4.0, 50.0, 4, u"CALL", u"RAISE", true},
  };
  engine::Player* me = app.model.GetPlayer(0);
  engine::HandState& hand = app.model.GetHandState();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gameType << " " << c.currentBet << " " << c.chips);
    hand.SetGameType(c.gameType);
    hand.SetCurrentBet(c.currentBet);
    me->SetChips(c.chips);
    me->SetRaiseCount(c.raiseCount);
    app.screen->UpdateActionButtons(true);
    for (std::int32_t id : {kFoldButton, kCallButton, kRaiseButton, kButtonBackground1,
                            kButtonBackground2, kButtonBackground3})
      EXPECT_TRUE(Shown(id)) << id;
    EXPECT_EQ(dynamic_cast<framework::Button*>(Control(kCallButton))->GetText(), c.call);
    EXPECT_EQ(dynamic_cast<framework::Button*>(Control(kRaiseButton))->GetText(), c.raise);
    EXPECT_FALSE(Control(kCallButton)->IsDisabled());
    EXPECT_EQ(Control(kRaiseButton)->IsDisabled(), !c.raiseEnabled);
  }
  hand.SetSeatToAct(4);  // a computer player
  app.screen->UpdateActionButtons(false);
  EXPECT_FALSE(Shown(kFoldButton));
  EXPECT_FALSE(Shown(kButtonBackground3));
  // The turn goes back to the user first, so that only the table state can be the reason the
  // buttons hide.
  hand.SetSeatToAct(0);
  app.model.SetState(engine::TABLE_IN_HAND + 1);
  app.screen->UpdateActionButtons(false);
  EXPECT_FALSE(Shown(kRaiseButton));
}

// The four calls leave five rows, since the run of 50 letters has no blank to break at and is
// split. Removing the dealer's lines also takes the rows added with colour 0; the one left has the
// colour of seat 7, so it is Gus's chat line.
TEST_F(TableView, ChatLinesAreSplitAndDealerLinesRemoved) {
  auto* chat = dynamic_cast<framework::TextListView*>(Control(kChatBox));
  ASSERT_NE(chat, nullptr);
  app.screen->AddTableChatLine(u"ab " + std::u16string(50, u'z'), 0, true);
  app.screen->AddTableChatLine(u"Gus: hello", table::TableViewScreen::SeatTextColour(7), true);
  app.screen->AddTableChatLine(u"Dealer: Gus wins", 240, false);
  app.screen->AddTableChatLine({}, 0, true);
  ASSERT_EQ(chat->GetItemCount(), 5);
  EXPECT_GT(chat->GetFirstVisibleIndex(), 0);  // scrolled to the newest rows
  app.screen->RemoveDealerInfoLines();
  ASSERT_EQ(chat->GetItemCount(), 1);
  EXPECT_EQ(chat->GetLineColor(*chat->GetKeyAt(0)), 0x00005Fu);
}

// The bar is not proportional to the level: 21845 is a third of 65535 but gives 66, and the full
// level gives 100. The level is written to the registry before each update, so the screen has to
// read it afresh every time.
TEST_F(TableView, RadioIndicatorFollowsTheSignalLevel) {
  const struct {
    std::uint32_t level;
    bool off;
    int value;
  } cases[] = {{0, true, 0}, {21845, false, 66}, {65535, false, 100}};
  for (const auto& c : cases) {
    platform::RegKey key = 0;
    ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, u"\\Platform\\Radio", &key), 0);
    platform::RegSetDword(key, u"SignalLevel", c.level);
    platform::RegCloseKey(key);
    app.screen->UpdateStatusIndicators(true);
    EXPECT_EQ(Shown(kRadioOff), c.off) << c.level;
    EXPECT_EQ(dynamic_cast<framework::ProgressBar*>(Control(kRadio))->GetValue(), c.value);
  }
}

// The virtual clock starts at 23:59:00 and moves 90 seconds to 00:00:30, so 30 seconds are counted
// and not 90. The second stretch of 20 seconds stays within one day and brings the user's record
// to 50.
TEST_F(TableView, SessionTimeAfterMidnightCountsOnlyTheSecondsSinceThen) {
  platform::UseVirtualClock(0, platform::SystemTime{2026, 12, 1, 21, 23, 59, 0, 0}, 0);
  app.screen->StartSessionClock();
  platform::AdvanceVirtualTime(90 * 1000);  // 00:00:30
  app.screen->AddSessionTime(true);
  game::StatsRecord record{};
  const int index = app.model.GetPlayer(0)->GetStatsIndex();
  ASSERT_NE(app.settings.GetStatsRecord(&record, index), nullptr);
  EXPECT_EQ(record.seconds, 30);

  app.screen->StartSessionClock();
  platform::AdvanceVirtualTime(20 * 1000);
  app.screen->AddSessionTime(false);
  app.settings.GetStatsRecord(&record, index);
  EXPECT_EQ(record.seconds, 50);
  // Seat 5 holds 20 seconds, not 50: the call with true credited the user but not this player, and
  // the call with false credited both.
  app.settings.GetStatsRecord(&record, app.model.GetPlayer(5)->GetStatsIndex());
  EXPECT_EQ(record.seconds, 20);
}

// The raw pointer is kept because ownership moves into the screen, and it serves to recognise the
// same bitmap later. Passing null for a seat that already has a picture leaves both the received
// bitmap and its 40 by 31 copy in place.
TEST_F(TableView, ReceivedSeatPictureKeepsScaledCopies) {
  auto picture = std::make_unique<Bitmap>();
  ASSERT_NE(picture->Create(68, 50, 3, ROT_NONE, false), nullptr);
  Bitmap* received = picture.get();
  app.screen->SetSeatPicture(std::move(picture), 2);
  app.screen->SetSeatPicture(nullptr, 2);
  EXPECT_EQ(app.screen->GetReceivedSeatPicture(2), received);
  ASSERT_NE(app.screen->GetSeatPicture(2), nullptr);
  EXPECT_EQ(app.screen->GetSeatPicture(2)->GetLogicalWidth(), 40);
  EXPECT_EQ(app.screen->GetSeatPicture(2)->GetLogicalHeight(), 31);
  EXPECT_EQ(app.screen->GetSeatPicture(3), nullptr);
}

// No user seat is set at first, so empty seats offer the button and the occupied seat 2 does not.
// Once the user sits at seat 2, the button goes from the empty seat 0 too, which is why all seats
// are updated again and not just the user's.
TEST(OnlineTableView, EmptySeatsOfferTheSitButtonUntilTheUserSits) {
  TableTestApp app(true);
  app.model.SitPlayer(2, std::make_unique<engine::Player>());
  app.model.GetHandState().SetLeftBet(5, 1.999);
  test_support::HeadlessDriver driver;
  ASSERT_TRUE(driver.Start(app));
  table::TableViewScreen& screen = *app.screen;
  auto text = [&](std::int32_t id) {
    return dynamic_cast<framework::Label*>(screen.FindWidget(id))->GetText();
  };
  auto shown = [&](std::int32_t id) { return screen.FindWidget(id)->IsVisible(); };
  // Built with no user seat: seat 0 is an ordinary panel.
  EXPECT_EQ(dynamic_cast<framework::Picture*>(screen.FindWidget(kSeatPanel))->GetBitmap(),
            app.GetUiSkins()->GetSkinBitmap("wndGBPlayer"));
  for (int seat = 0; seat < table::kSeatCount; ++seat) screen.UpdateSeat(seat, true);
  EXPECT_TRUE(shown(kSitButton + 0));
  EXPECT_FALSE(shown(kSitButton + 2));
  EXPECT_EQ(text(kName + 0), u" ");
  EXPECT_EQ(text(kStack + 0), u" ");
  // A departed player's bet is shown as it stands, not cut to cents.
  EXPECT_EQ(text(kBetAmount + 5), u"$2.00");
  EXPECT_TRUE(shown(kBetChips + 5));

  app.model.SetMySeat(2);
  for (int seat = 0; seat < table::kSeatCount; ++seat) screen.UpdateSeat(seat, false);
  EXPECT_FALSE(shown(kSitButton + 0));
  EXPECT_EQ(dynamic_cast<framework::Picture*>(screen.FindWidget(kSeatPanel + 2))->GetBitmap(),
            app.GetUiSkins()->GetSkinBitmap("wndGBPlayerMy"));
}

// Codes 2, 4 and 5 pass through unchanged in the suit, state and status maps, while suit 0 becomes
// 4, state 9 becomes 5 and status 2 becomes PLAYER_WAITING. Seat 8 lies past the eight seats, 0 to
// 7, and still gets a colour.
TEST(TableViewCodes, ServerCodesMapToTheModel) {
  using Screen = table::TableViewScreen;
  EXPECT_EQ(Screen::MapSuitCode(2), 2);
  EXPECT_EQ(Screen::MapSuitCode(0), 4);
  EXPECT_EQ(Screen::MapGameState(4), 4);
  EXPECT_EQ(Screen::MapGameState(9), 5);
  EXPECT_EQ(Screen::MapPlayerStatus(5), 5);
  EXPECT_EQ(Screen::MapPlayerStatus(2), engine::PLAYER_WAITING);
  EXPECT_EQ(Screen::SeatTextColour(3), 0xF69000u);
  EXPECT_EQ(Screen::SeatTextColour(8), 0x140000u);
}

}  // namespace
}  // namespace table_tests
