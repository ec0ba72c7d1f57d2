/*
 * Sets up what the table tests share: an app around a table model, a view screen with extra
 * controls, and one fixed hand on the flop. The form's factory creates the screen once the driver
 * starts the app, and the screen takes its first contents from the model. The model is therefore
 * filled before the start, and later changes reach the controls only through the screen's update
 * calls.
 */
#include "tests/table/table_test_app.h"

#include "engine/engine_codes.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/picture.h"
#include "game/bitmap_font_table.h"

namespace table_tests {

namespace {

// The stats index equals the seat, so players have separate records. Bot types cycle with the
// seat: seat 1 gets BOT_PASSIVE + 1 and seat 3 gets BOT_PASSIVE + 0, which gives these two
// different pictures.
std::unique_ptr<engine::Player> MakePlayer(int seat, const char16_t* name, double chips,
                                           int status) {
  auto player = std::make_unique<engine::Player>();
  player->SetName(name);
  player->SetSeat(seat);
  player->SetChips(chips);
  player->SetStatus(status);
  player->SetStatsIndex(seat);
  player->SetCardsShown(false);
  player->SetKind(engine::KIND_COMPUTER);
  player->SetBotType(engine::BOT_PASSIVE + seat % 3);
  return player;
}

}  // namespace

TestTableScreen::TestTableScreen(table::TableContext& context) : TableViewScreen(1, context) {
  const char16_t* captions[] = {u"FOLD", u"CALL", u"RAISE"};
  // Ids count up from kFoldButton, so the captions must keep the order of the ids. The tops are 15
  // pixels apart: 158, 173 and 188.
  for (int n = 0; n < 3; ++n) {
    auto* button =
        new framework::Button(table::ids::kFoldButton + n, 2, 158 + 15 * n, 50, 13, this);
    button->SetText(captions[n]);
    button->SetVisible(false);
    AddWidget(7, button);
  }
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    const table::SeatPoint origin = table::LayoutOfSeat(seat).panel;
    AddWidget(4, new framework::Picture(table::ids::kSeatPicture + seat, origin.x + 5,
                                        origin.y + 16, 25, 19, nullptr, this));
    auto* sit = new framework::Button(table::ids::kSitButton + seat, origin.x + 5, origin.y + 13,
                                      49, 23, this);
    sit->SetText(u"SIT");
    sit->SetVisible(false);
    AddWidget(7, sit);
  }
}

// The factory must not run while the FormApp base is being built: the nullptr initialiser of
// screen runs after that and would wipe the pointer stored here.
TableTestApp::TableTestApp(bool online)
    : FormApp([this] { return screen = new TestTableScreen(*this); }),
      model(table::kSeatCount, engine::GAME_NO_LIMIT, online) {
  uiSkins_.LoadSkinBank(102);
  avatarSkins_.LoadSkinBank(105);
  smileySkins_.LoadSkinBank(106);
  firstCards_.LoadSkinBank(131);
  secondCards_.LoadSkinBank(134);
  backgroundSkins_.LoadSkinBank(141);
  game::RegisterBitmapFonts(fonts_, uiSkins_);
  avatars_ = std::make_unique<game::AvatarStore>(avatarSkins_);
}

void SeatEightPlayers(engine::GameTable& model) {
  // 12.3456 and 0.005 have parts below a cent, so the tests can tell rounding from cutting: $12.35
  // against $12.34.
  model.SitPlayer(0, MakePlayer(0, u"Me", 87.25, engine::PLAYER_ACTIVE));
  model.SitPlayer(1, MakePlayer(1, u"Ann", 40.0, engine::PLAYER_FOLDED));
  model.SitPlayer(2, MakePlayer(2, u"Bob", 0.0, engine::PLAYER_ALL_IN));
  model.SitPlayer(3, MakePlayer(3, u"Cy", 0.0, engine::PLAYER_OUT));
  model.SitPlayer(4, MakePlayer(4, u"Dee", 12.3456, engine::PLAYER_ACTIVE));
  model.SitPlayer(5, MakePlayer(5, u"Eve", 0.005, engine::PLAYER_ACTIVE));
  model.SitPlayer(6, MakePlayer(6, u"Fay", 150.0, engine::PLAYER_ACTIVE));
  model.SitPlayer(7, MakePlayer(7, u"Gus", 66.6, engine::PLAYER_ACTIVE));
  model.SetMySeat(0);
  model.SetState(engine::TABLE_IN_HAND);
  model.GetPlayer(0)->SetKind(engine::KIND_HUMAN);

  // A card is its rank, then its suit: {14, 2} is the ace of hearts. {0, 4} stands for no card at
  // the busted seat 3.
  const engine::Card hole[][2] = {{{14, 2}, {13, 2}}, {{5, 1}, {6, 1}}, {{9, 3}, {9, 4}},
                                  {{0, 4}, {0, 4}},   {{2, 1}, {7, 3}}, {{11, 4}, {3, 2}},
                                  {{12, 1}, {4, 4}},  {{8, 2}, {10, 3}}};
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    model.GetPlayer(seat)->SetCard1(hole[seat][0]);
    model.GetPlayer(seat)->SetCard2(hole[seat][1]);
  }
  model.GetPlayer(0)->SetCardsShown(true);
  model.GetPlayer(4)->SetRoundBet(2.0);
  model.GetPlayer(6)->SetRoundBet(4.0);
  model.GetPlayer(7)->SetRoundBet(4.0);

  engine::HandState& hand = model.GetHandState();
  hand.SetStreet(engine::STREET_FLOP);
  hand.SetBoardCard(0, {10, 2});
  hand.SetBoardCard(1, {11, 2});
  hand.SetBoardCard(2, {12, 2});
  hand.SetPotCount(2);
  hand.SetPotAmount(0, 12.5);
  hand.SetPotAmount(1, 3.0);
  hand.SetCurrentBet(4.0);
  hand.SetSeatToAct(0);
}

void TableViewTest::SetUp() {
  SeatEightPlayers(app.model);
  ASSERT_TRUE(driver.Start(app));
  ASSERT_NE(app.screen, nullptr);
}

void TableViewTest::TearDown() {
  // TearDown also runs after a failed ASSERT in SetUp, when the driver may not be running and
  // there is no screen to save.
  if (HasFailure() && driver.Running()) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    driver.SaveScreen(std::string(info->test_suite_name()) + "." + info->name());
  }
}

// With false, UpdateSeat changes the controls but not the canvas, so the Draw after all updates is
// what brings them to the pixels.
void TableViewTest::ShowModel() {
  for (int seat = 0; seat < table::kSeatCount; ++seat) app.screen->UpdateSeat(seat, false);
  app.screen->UpdatePots(false);
  app.screen->UpdateBoard(false);
  app.screen->UpdateActionButtons(false);
  app.screen->ShowDealerButton(3, true, false);
  app.screen->ShowTurnMarker(0, true);
  app.screen->Draw(framework::GetAppCanvas());
  driver.RunUntilIdle();
}

}  // namespace table_tests
