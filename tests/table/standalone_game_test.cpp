// The standalone game played through its real table screen, hand after hand.
#include <gtest/gtest.h>

#include "tests/table/standalone_fixture.h"

namespace standalone_tests {
namespace {

TEST_F(StandaloneGameTest, BuyingInStartsTheFirstGame) {
  StartFromMenu(engine::GAME_NO_LIMIT);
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
  app->GetSettings().SetAnimationOn(false);
  StartFromMenu(GetParam());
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
}  // namespace standalone_tests
