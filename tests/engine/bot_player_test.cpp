/*
 * Checks the rank numbers a computer player gives its hand on each street, then the bets it
 * decides from them. The rank tests feed tables of card texts through ExpectRanks, where a lower
 * number means a stronger hand. The betting tests depend on two random draws, so Decide first
 * seeds the generator to make those draws known and then asks for the bet; another draw between
 * the two steps would change the outcome.
 */
#include "engine/bot_player.h"

#include <gtest/gtest.h>

#include "engine/bot_hand_rank.h"
#include "platform/random.h"
#include "tests/engine/engine_test_support.h"

namespace engine {
namespace {

using testing::ParseCards;

// The board may hold fewer than five cards, or none before the flop: ParseCards<5> fills the
// missing places with kNoCard.
struct RankCase {
  const char* hole;
  const char* board;
  int rank;
};

void ExpectRanks(int (*rank)(Card, Card, const std::array<Card, 5>&),
                 std::initializer_list<RankCase> cases) {
  for (const RankCase& c : cases) {
    SCOPED_TRACE(std::string(c.hole) + " / " + c.board);
    const auto hole = ParseCards<2>(c.hole);
    EXPECT_EQ(rank(hole[0], hole[1], ParseCards<5>(c.board)), c.rank);
  }
}

// Drops the board so that RankPreflop fits the function pointer ExpectRanks takes.
int Preflop(Card h1, Card h2, const std::array<Card, 5>&) { return RankPreflop(h1, h2); }

// The order of the hole cards does not matter (Ah Kh and Kh Ah both give 4), but suits do: Ah Kd
// gives 8. The last row's 0d parses to a card of value 0, and a hand with it has no rank.
TEST(BotHandRank, Preflop) {
  ExpectRanks(Preflop, {
      {"Ah Ad", "", 0},   {"Kc Ks", "", 1},   {"7c 7s", "", 30},  {"6c 6s", "", 100},
      {"Ah Kh", "", 4},   {"Kh Ah", "", 4},   {"Ah Kd", "", 8},   {"5s As", "", 27},
      {"10s 8s", "", 31}, {"Jd 10c", "", 39}, {"7c 2d", "", 100}, {"9h 8h", "", 100},
      {"Qd Kc", "", 21},  {"8c 0d", "", kNoHandRank},
  });
}

TEST(BotHandRank, Flop) {
  ExpectRanks(RankFlop, {
      // Straight flushes and flushes, by the hole card's place.
      {"As Ks", "Qs Js 10s", 0}, {"Ah 2h", "3h 4h 5h", 1}, {"Ah 3h", "9h 7h 2h", 8},
      {"7h 3h", "Ah Kh 2h", 10},
      // Straights.
      {"9c 8d", "7h 6s 5c", 12}, {"5c 4d", "8h 7s 6c", 15}, {"Ac 5d", "2h 3s 4c", 12},
      {"Ac 2d", "3h 4s 5c", 15},
      // Sets of four and three, full houses.
      {"9c 9d", "9h 9s 2c", 2}, {"9c 2d", "9h 9s 9d", 3}, {"9c 8d", "9h 9s 8c", 6},
      {"9c 9d", "9h 8s 8c", 5}, {"8c 8d", "9h 9s 9c", 7}, {"5c 5d", "5h Ks 2c", 25},
      {"Kc 2d", "Kh Ks 7c", 30}, {"Ac 2d", "7h 7s 7c", 91},
      // Two pairs and one pair.
      {"Kc Kd", "Qh Qs 2c", 41}, {"3c 3d", "Qh Qs 2c", 42}, {"Kc Qd", "Kh Qs 2c", 40},
      {"Kc 2d", "Kh Qs Qc", 45}, {"2c Kd", "Qh Qs 2s", 46}, {"5c 5d", "Kh 9s 2c", 55},
      {"Jc 3d", "Jh 9s 2c", 56}, {"9c 3d", "9h Ks 2c", 60},
      // Draws, then the hole cards.
      {"Ah Kh", "Qh Jc 4h", 65}, {"Ac 2d", "3h 4s Kc", 75}, {"Ah 8h", "2s 6h Kh", 69},
      {"Ah 8c", "2h 6h Kh", 70}, {"9c 8d", "7h 6s 2c", 75}, {"Ac 8d", "Kh 6s 2c", 93},
      {"Qc 8d", "Kh 5s 2c", 96}, {"7c 4d", "Kh Js 2c", 110}, {"7c 4d", "Kh Kd 2c", 110},
  });
}

// Hands made by the board alone get high, weak numbers unless a hole card helps: four nines on the
// board give 0 with an ace, 8 with a king, but 114 with 2 and 3.
TEST(BotHandRank, Turn) {
  ExpectRanks(RankTurn, {
      // Straight flushes: the card outside the run decides by its suit.
      {"Ah Kh", "Qh Jh 10h 2c", 0}, {"9h 8h", "7h 6h 5h Kc", 1}, {"9h 8c", "7h 6h 5h 2h", 35},
      {"Ah 3h", "9h 7h 2h Kc", 20},
      // Straights.
      {"9c 8d", "7h 6s 5c Kd", 35}, {"9c 2d", "8h 7s 6c 5d", 41},
      // Four of a kind, by the other cards.
      {"9c 9d", "9h 9s 2c 3d", 6}, {"Ac 2d", "9h 9s 9c 9d", 0}, {"Kc 2d", "9h 9s 9c 9d", 8},
      {"2c 3d", "9h 9s 9c 9d", 114},
      // Full houses and threes.
      {"9c 9d", "9h 8s 8c 2d", 15}, {"2c 3d", "9h 9s 9c 7d", 115},
      // Pairs.
      {"Kc Kd", "Qh Qs 2c 3d", 47}, {"Qc Qd", "Kh 9s 2c 3d", 61}, {"5c 5d", "Kh 9s 2c 3d", 65},
      {"Kc 3d", "Kh 9s 2c 7d", 62}, {"2c 7d", "Kh Ks 9c 9d", 116},
      // Draws and nothing.
      {"Ac 8d", "2h 5h Kh 9h", 777}, {"Ac 8d", "Kh 5s 2c 9d", 100}, {"9c 8d", "7h 6s 2c Kd", 80},
      {"7c 4d", "Kh Js 2c 9d", 120},
  });
}

// The numbers are the river's own: a king beside four nines on the board gives 6 here and 8 on the
// turn.
TEST(BotHandRank, River) {
  ExpectRanks(RankRiver, {
      {"2c 3d", "10s Js Qs Ks As", 0},  {"Ac Kd", "5s 5h 9c 7d 2h", 130},
      {"Ah 2c", "Kh 9h 7h 4h 3s", 23},  {"2c 2d", "5c 6d 7h 8s 9c", 39},
      {"Ac 2d", "9h 9s 9c 9d 3h", 0},   {"Kc 2d", "9h 9s 9c 9d 3h", 6},
      {"2c 3d", "9h 9s 9c 9d 4h", 54},  {"9c 9d", "9h 5s 5c Kd 2h", 13},
      {"Kc 5d", "Kh 5s 9c 7d 2h", 42},  {"Qc Qd", "Kh 5s 9c 7d 2h", 50},
      {"9c 2d", "9h 9s Kc 7d 3h", 41},  {"Ac 8d", "Kh 5s 2c 9d 3h", 130},
      {"Kc 9c", "10d Jh Qs 2c 3d", 29}, {"8c 9c", "10d Jh Qs 2c 3d", 30},
      {"Ac 3d", "Ah 5s 9c 7d Kh", 51},  {"Ac Kd", "Ah 5s 9c 7d 2h", 130},
  });
}

// A seed after which the next two draws modulo 101 are r1 and r2.
unsigned SeedForDraws(int r1, int r2) {
  // There is no upper bound: r1 and r2 must lie in 0 to 100, or the search never ends.
  for (unsigned seed = 1;; ++seed) {
    platform::SeedRand(seed);
    const int first = platform::Rand() % 101;
    const int second = platform::Rand() % 101;
    if (first == r1 && second == r2) {
      // The check used up both draws, so the seed is set again to put them ahead of the caller.
      platform::SeedRand(seed);
      return seed;
    }
  }
}

class DecideBet : public ::testing::Test {
 protected:
  double Decide(BotPlayer& bot, int street, double toCall, int r1, int r2) {
    SeedForDraws(r1, r2);
    return bot.DecideBet(street, toCall, hand_);
  }

  static std::unique_ptr<BotPlayer> Bot(int type, const char* hole) {
    auto bot = std::make_unique<BotPlayer>(type);
    const auto cards = ParseCards<2>(hole);
    bot->SetCard1(cards[0]);
    bot->SetCard2(cards[1]);
    return bot;
  }

  HandState hand_{GAME_FIXED_LIMIT};
};

TEST_F(DecideBet, PocketAcesNeverFold) {
  auto normal = Bot(BOT_NORMAL, "Ah Ad");
  // The second draw separates a raise from a call: 75 still raises, 76 only calls. For the passive
  // player the limit falls between 73 and 74.
  EXPECT_EQ(Decide(*normal, STREET_PREFLOP, 5, 100, 75), 15);  // three bases
  EXPECT_EQ(normal->GetStrength(), 100);
  EXPECT_EQ(Decide(*normal, STREET_PREFLOP, 5, 0, 76), 5);
  EXPECT_EQ(Decide(*normal, STREET_PREFLOP, 0, 40, 10), 15);  // three big blinds

  auto passive = Bot(BOT_PASSIVE, "Ah Ad");
  EXPECT_EQ(Decide(*passive, STREET_PREFLOP, 5, 100, 0), 5);  // above 99, but the best hand
  EXPECT_EQ(Decide(*passive, STREET_PREFLOP, 5, 99, 73), 15);
  EXPECT_EQ(Decide(*passive, STREET_PREFLOP, 5, 99, 74), 5);
}

TEST_F(DecideBet, AMiddlingHandBetsOneBaseAtMost) {
  auto bot = Bot(BOT_NORMAL, "7c 2d");  // rank 100, strength 50, willingness 63
  // The first draw is measured against the willingness: 64 is above 63 and gives up, 63 still
  // plays. The second then settles the amount, where 19 bets and 20 does not.
  EXPECT_EQ(Decide(*bot, STREET_PREFLOP, 5, 64, 0), 0);    // folds to a bet
  EXPECT_EQ(Decide(*bot, STREET_PREFLOP, 0, 64, 0), 0);    // checks
  EXPECT_EQ(Decide(*bot, STREET_PREFLOP, 5, 63, 19), 5);   // one base: calls
  EXPECT_EQ(Decide(*bot, STREET_PREFLOP, 0, 63, 19), 5);   // one big blind
  EXPECT_EQ(Decide(*bot, STREET_PREFLOP, 0, 10, 20), 0);   // checks
}

TEST_F(DecideBet, FourToAFlushWithOffSuitCardsFoldsToAnyBet) {
  auto bot = Bot(BOT_AGGRESSIVE, "Ac 8d");
  const auto board = ParseCards<5>("2h 5h Kh 9h");
  for (int i = 0; i < 4; ++i) hand_.SetBoardCard(i, board[i]);
  // Even a first draw of 0, the most willing one, folds. RankTurn gives these cards 777, and 100
  // less half of that in whole numbers is 100 - 388 = -288.
  EXPECT_EQ(Decide(*bot, STREET_TURN, 10, 0, 0), 0);
  EXPECT_EQ(bot->GetStrength(), -288);
}

TEST_F(DecideBet, CommitmentIsTheShareAlreadyIn) {
  auto bot = Bot(BOT_NORMAL, "7c 2d");
  bot->SetHandBet(10);
  bot->SetRoundBet(5);
  bot->ComputePotCommitment(5);
  // 15 is in and 5 more is asked: 15 / (15 + 5) is 75 percent. With nothing in and nothing to call
  // the expected share is 0, although the same sum would divide 0 by 0.
  EXPECT_EQ(bot->GetCommitment(), 75);
  bot->SetHandBet(0);
  bot->SetRoundBet(0);
  bot->ComputePotCommitment(0);
  EXPECT_EQ(bot->GetCommitment(), 0);

  BotPlayer unknown(9);
  unknown.SetAggressiveness();
  EXPECT_EQ(unknown.GetAggressiveness(), 0);
}

}  // namespace
}  // namespace engine
