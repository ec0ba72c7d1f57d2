// The standalone game played through its real table screen in the running application,
// headless and in virtual time: the user's taps against seven computer players.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/bot_player.h"
#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "game/app.h"
#include "game/settings.h"
#include "game/message_box_dialog.h"
#include "table/bet_amount_box.h"
#include "table/buy_in_screen.h"
#include "table/in_game_toolbar.h"
#include "table/standalone_table_maker.h"
#include "table/standalone_table_screen.h"
#include "platform/rect.h"
#include "tests/support/headless_driver.h"

namespace {

namespace fs = std::filesystem;
using table::StandaloneTableScreen;

constexpr std::uint32_t kPlentyOfMemory = 64u * 1024u * 1024u;

// Centre of a widget of the current table screen, in screen coordinates.
struct Point {
  int x;
  int y;
};

class StandaloneGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = fs::path(testing::TempDir()) / ("standalone-test-" + std::to_string(getpid()));
    fs::create_directories(runtime_);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    app_ = std::make_unique<game::App>([] { return kPlentyOfMemory; });
    table::RegisterStandaloneTable(*app_);
    ASSERT_TRUE(driver.Start(*app_));
    // Any key ends the splash screen.
    driver.PressKey(SDLK_SPACE);
    driver.RunUntilIdle();
  }

  void TearDown() override {
    if (HasFailure()) driver.SaveScreen(testing::UnitTest::GetInstance()->current_test_info()->name());
    if (driver.Running()) driver.Quit();
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  // Seats the user and seven computer players the way the main menu does and shows the table;
  // the buy-in that opens is answered by the step given.
  void StartTable(int stakeType, std::function<void()> answerBuyIn) {
    game::Settings& settings = app_->GetSettings();
    settings.SetStakeType(stakeType);
    auto model = std::make_unique<engine::GameTable>(8, stakeType, false);
    auto user = std::make_unique<engine::Player>();
    user->SetSeat(0);
    user->SetKind(engine::KIND_HUMAN);
    user->SetName(u"You");
    user->SetAvailable(settings.GetChips());
    user->SetStatsIndex(0);
    model->SitPlayer(0, std::move(user));
    model->SetMySeat(0);
    const char16_t* names[] = {u"Ann", u"Bob", u"Cy", u"Dee", u"Eve", u"Fay", u"Gus"};
    for (int seat = 1; seat < 8; ++seat) {
      auto bot = std::make_unique<engine::BotPlayer>(1 + seat % 3);
      bot->SetSeat(seat);
      bot->SetKind(engine::KIND_COMPUTER);
      bot->SetBotType(1 + seat % 3);
      bot->SetName(names[seat - 1]);
      bot->SetStatsIndex(seat);
      model->SitPlayer(seat, std::move(bot));
    }
    app_->SetTableModel(std::move(model));
    app_->SetTableScreen(app_->MakeStandaloneTable());
    driver.WhenIdle(std::move(answerBuyIn));
    app_->GetTableScreen()->Show();
    driver.RunUntilIdle();
  }

  StandaloneTableScreen* Screen() const {
    return dynamic_cast<StandaloneTableScreen*>(app_->GetTableScreen());
  }
  engine::GameTable& Model() const { return *app_->GetTableModel(); }
  engine::HandState& Hand() const { return Model().GetHandState(); }

  void TapWidget(std::int32_t id) { TapIn(*Screen(), id); }
  void BuyInOk() {
    auto* buyIn = dynamic_cast<table::BuyInScreen*>(Screen()->GetActiveChild());
    ASSERT_NE(buyIn, nullptr);
    TapIn(*buyIn, table::BuyInScreen::kOkId);
  }

  bool UserToAct() const {
    return Model().GetState() == engine::TABLE_IN_HAND && Hand().GetSeatToAct() == 0 &&
           Screen()->FindWidget(table::ids::kCallButton)->IsVisible();
  }

  // Runs the table until the user is to act, for at most the given virtual time.
  bool RunUntilUserActs(std::uint32_t limitMs = 120000) {
    for (std::uint32_t waited = 0; waited < limitMs; waited += 500) {
      if (UserToAct()) return true;
      driver.RunFor(500);
    }
    return UserToAct();
  }

  framework::Form* TopForm() const {
    framework::Form* top = app_->GetTableScreen();
    while (top != nullptr && top->GetActiveChild() != nullptr) top = top->GetActiveChild();
    return top;
  }

  // The widget's rectangle on the screen, for a form that may stand anywhere.
  static platform::RECT OnScreen(const framework::Form& form, std::int32_t id) {
    const framework::Widget* widget = form.FindWidget(id);
    if (widget == nullptr) return {};
    const platform::RECT* outer = form.GetRect();
    const platform::RECT* rect = widget->GetRect();
    return {outer->left + rect->left, outer->top + rect->top, outer->left + rect->right,
            outer->top + rect->bottom};
  }

  void TapIn(const framework::Form& form, std::int32_t id) {
    const platform::RECT rect = OnScreen(form, id);
    ASSERT_LT(rect.left, rect.right) << id;
    driver.Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }

  // Moves the bet box's slider off zero when it stands there, then confirms.
  void ConfirmBet(table::SliderMessageBox& box) {
    if (box.GetDoneButton()->IsDisabled()) {
      const platform::RECT track = OnScreen(box, table::SliderMessageBox::kSliderId);
      const int y = (track.top + track.bottom) / 2;
      driver.Drag(track.left + 2, y, (track.left + track.right) / 2, y, 8);
    }
    TapIn(box, box.GetDoneButton()->IsDisabled() ? table::SliderMessageBox::kCancelId
                                                 : table::SliderMessageBox::kDoneId);
  }

  // Answers whichever box or screen runs over the table, and stays ready for the next one.
  void AnswerModals() {
    driver.WhenIdle([this] {
      framework::Form* top = TopForm();
      if (dynamic_cast<table::BuyInScreen*>(top) != nullptr) {
        ++buyIns;
        TapIn(*top, table::BuyInScreen::kOkId);
      } else if (auto* box = dynamic_cast<table::SliderMessageBox*>(top)) {
        ConfirmBet(*box);
      } else if (dynamic_cast<game::MessageBoxDialog*>(top) != nullptr) {
        TapIn(*top, game::IDOK);
      } else {
        ADD_FAILURE() << "a modal loop runs with nothing to answer it";
        driver.Quit();
        return;
      }
      AnswerModals();
    });
  }

  // Plays hands with the user's buttons, choosing in turn from a fixed mix of actions, and
  // checks after every step that no chip appears or vanishes within a hand.
  void PlayHands(int hands) {
    AnswerModals();
    int played = 0;
    int choice = 0;
    bool wasInHand = true;
    double handTotal = ChipsOnTable();
    for (int steps = 0; played < hands && steps < hands * 400; ++steps) {
      const bool inHand = Model().GetState() == engine::TABLE_IN_HAND;
      if (inHand && !wasInHand) {
        ++played;
        handTotal = ChipsOnTable();
      }
      wasInHand = inHand;
      if (inHand) ASSERT_NEAR(ChipsOnTable(), handTotal, 1e-6) << "hand " << played;
      if (UserToAct()) {
        static constexpr std::int32_t kMix[] = {table::ids::kCallButton, table::ids::kCallButton,
                                                table::ids::kRaiseButton, table::ids::kCallButton,
                                                table::ids::kFoldButton};
        std::int32_t button = kMix[choice++ % 5];
        if (button == table::ids::kRaiseButton &&
            Screen()->FindWidget(button)->IsDisabled())
          button = table::ids::kCallButton;
        ++actions[button];
        TapWidget(button);
        continue;
      }
      driver.RunFor(500);
    }
    EXPECT_EQ(played, hands);
  }

  std::map<std::int32_t, int> actions;
  int buyIns = 0;

  // Everything on the table: stacks, bets in front of the seats and the pots with their cut.
  double ChipsOnTable() const {
    double total = 0;
    for (int seat = 0; seat < 8; ++seat) {
      if (engine::Player* player = Model().GetPlayer(seat))
        total += player->GetChips() + player->GetRoundBet();
    }
    for (int pot = 0; pot < Hand().GetPotCount(); ++pot)
      total += Hand().GetPot(pot).amount + Hand().GetPot(pot).rake;
    return total;
  }

  fs::path runtime_;
  std::unique_ptr<game::App> app_;
  test_support::HeadlessDriver driver;
};

TEST_F(StandaloneGameTest, BuyingInStartsTheFirstGame) {
  StartTable(engine::GAME_NO_LIMIT, [this] { BuyInOk(); });
  ASSERT_NE(Screen(), nullptr);
  EXPECT_FALSE(Screen()->IsNewGamePending());
  EXPECT_EQ(Model().GetState(), engine::TABLE_IN_HAND);
  engine::Player& user = *Model().GetMyPlayer();
  EXPECT_EQ(user.GetChips() + user.GetRoundBet(), 200.0);
  EXPECT_TRUE(user.AreCardsShown());
  EXPECT_EQ(Hand().GetDealerSeat(), StandaloneTableScreen::kFirstDealer);
  for (int seat = 1; seat < 8; ++seat) {
    engine::Player& bot = *Model().GetPlayer(seat);
    const double chips = bot.GetChips() + bot.GetRoundBet();
    EXPECT_GE(chips, 190.0) << seat;
    EXPECT_LT(chips, 210.0) << seat;
  }
  // Dealer 5, blinds at 6 and 7: the user is first to act.
  EXPECT_TRUE(UserToAct());
  driver.SaveScreen("standalone_dealt");
}

class StandaloneStakesTest : public StandaloneGameTest,
                             public ::testing::WithParamInterface<int> {};

TEST_P(StandaloneStakesTest, HandAfterHandKeepsEveryChip) {
  // Without the effects the hands go by quickly; the effects have tests of their own.
  app_->GetSettings().SetAnimationOn(false);
  StartTable(GetParam(), [this] { BuyInOk(); });
  PlayHands(12);
  EXPECT_GT(actions[table::ids::kFoldButton], 0);
  EXPECT_GT(actions[table::ids::kCallButton], 0);
  EXPECT_GT(actions[table::ids::kRaiseButton], 0);
  // Every hand of the run is in the history, each with its payout.
  EXPECT_GE(Hand().GetStoredHandLogCount(), 11);
}

INSTANTIATE_TEST_SUITE_P(AllStakes, StandaloneStakesTest,
                         ::testing::Values(engine::GAME_FIXED_LIMIT, engine::GAME_NO_LIMIT,
                                           engine::GAME_POT_LIMIT));

}  // namespace
