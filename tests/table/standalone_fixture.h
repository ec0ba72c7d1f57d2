#pragma once
// The running application with its standalone table, headless and in virtual time: the game is
// started from the main menu, the user's buttons are tapped, and whatever box or screen opens
// over the table is answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "game/app.h"
#include "game/main_menu_screen.h"
#include "game/message_box_dialog.h"
#include "game/options_screen.h"
#include "game/settings.h"
#include "platform/rect.h"
#include "table/bet_amount_box.h"
#include "table/buy_in_screen.h"
#include "table/hands_history_screen.h"
#include "table/info_popup.h"
#include "table/standalone_table_maker.h"
#include "table/standalone_table_screen.h"
#include "table/user_statistics_popup.h"
#include "tests/game/running_app.h"
#include "tests/support/headless_driver.h"

namespace standalone_tests {

namespace fs = std::filesystem;
using table::StandaloneTableScreen;

class StandaloneGameTest : public game_tests::RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    table::RegisterStandaloneTable(*app);
    EndSplash();
    driver.RunUntilIdle();
  }

  // Starts a standalone game from the main menu in the stake type; the buy-in that opens is
  // answered as buyInAnswer says.
  void StartFromMenu(int stakeType) {
    app->GetSettings().SetStakeType(stakeType);
    AnswerModals();
    TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kStandaloneId);
    driver.RunUntilIdle();
  }

  StandaloneTableScreen* Screen() const {
    return dynamic_cast<StandaloneTableScreen*>(app->GetTableScreen());
  }
  engine::GameTable& Model() const { return *app->GetTableModel(); }
  engine::HandState& Hand() const { return Model().GetHandState(); }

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
    framework::Form* top = app->GetTableScreen();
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

  static std::u16string TextOf(const framework::Form& form, std::int32_t id) {
    auto* label = dynamic_cast<const framework::Label*>(form.FindWidget(id));
    return label != nullptr ? label->GetText() : u"<missing>";
  }

  // Moves the bet box's slider off zero when it stands there, then confirms.
  void ConfirmBet(table::SliderMessageBox& box) {
    if (box.GetDoneButton()->IsDisabled()) {
      const platform::RECT track = OnScreen(box, table::SliderMessageBox::kSliderId);
      const int y = (track.top + track.bottom) / 2;
      driver.Drag(track.left + 2, y, (track.left + track.right) / 2, y, 8);
    }
    TapWidget(box, box.GetDoneButton()->IsDisabled() ? table::SliderMessageBox::kCancelId
                                                 : table::SliderMessageBox::kDoneId);
  }

  // Answers whichever box or screen runs over the table, and stays ready for the next one.
  void AnswerModals() {
    driver.WhenIdle([this] {
      framework::Form* top = TopForm();
      // A box that does not close when answered would be answered for ever.
      answersToSameForm = top == lastAnswered ? answersToSameForm + 1 : 0;
      lastAnswered = top;
      if (answersToSameForm > 20) {
        ADD_FAILURE() << "a box stays open whatever the answer";
        driver.Quit();
        return;
      }
      if (dynamic_cast<table::BuyInScreen*>(top) != nullptr) {
        if (buyInStates.empty()) driver.SaveScreen("standalone_buy_in");
        buyInStates.push_back({Model().GetState() == engine::TABLE_IN_HAND ||
                               Screen()->IsPayoutPending()});
        TapWidget(*top, buyInAnswer);
      } else if (auto* box = dynamic_cast<table::SliderMessageBox*>(top)) {
        ConfirmBet(*box);
      } else if (dynamic_cast<table::HandsHistoryScreen*>(top) != nullptr) {
        TapWidget(*top, table::HandsHistoryScreen::kOkId);
      } else if (dynamic_cast<game::OptionsScreen*>(top) != nullptr) {
        // The next picture, then BACK.
        ++optionsRuns;
        driver.PressKey(SDLK_RIGHT);
        TapWidget(*top, game::OptionsScreen::kBackId);
      } else if (dynamic_cast<table::InfoPopup*>(top) != nullptr) {
        if (dynamic_cast<table::UserStatisticsPopup*>(top) != nullptr) {
          timeStamps.push_back(TextOf(*top, table::UserStatisticsPopup::kNameLine + 1));
        }
        // The pop-ups close on the Enter key as on CLOSE.
        driver.PressKey(SDLK_RETURN);
      } else if (auto* message = dynamic_cast<game::MessageBoxDialog*>(top)) {
        notices.push_back(message->GetText());
        TapWidget(*top, game::IDOK);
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
      if (inHand) {
        ASSERT_NEAR(ChipsOnTable(), handTotal, 1e-6) << "hand " << played;
      }
      if (UserToAct()) {
        static constexpr std::int32_t kMix[] = {table::ids::kCallButton, table::ids::kCallButton,
                                                table::ids::kRaiseButton, table::ids::kCallButton,
                                                table::ids::kFoldButton};
        std::int32_t button = kMix[choice++ % 5];
        if (button == table::ids::kRaiseButton &&
            Screen()->FindWidget(button)->IsDisabled())
          button = table::ids::kCallButton;
        ++actions[button];
        TapWidget(*Screen(), button);
        continue;
      }
      driver.RunFor(500);
    }
    EXPECT_EQ(played, hands);
  }

  std::map<std::int32_t, int> actions;
  // Each buy-in offered, and the button that answers it.
  struct BuyInOffer {
    bool handUnfinished;  // a hand was still to be played out or paid
  };
  std::vector<BuyInOffer> buyInStates;
  framework::Form* lastAnswered = nullptr;
  int answersToSameForm = 0;
  // The texts of the message boxes answered.
  std::vector<std::u16string> notices;
  // The time stamp line of each statistics pop-up answered.
  std::vector<std::u16string> timeStamps;
  std::int32_t buyInAnswer = table::BuyInScreen::kOkId;
  int optionsRuns = 0;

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

};

}  // namespace standalone_tests
