#include "engine/hand_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/hand_state.h"
#include "platform/random.h"
#include "tests/engine/engine_test_support.h"
#include "tests/engine/reference_hand_evaluator.h"
#include "tests/engine/value_multisets.h"

namespace engine {
namespace {

using testing::ParseCards;
using testing::ReferenceBestOfSeven;
using testing::ReferenceEvaluateFive;
using testing::SameHand;
using testing::ForEachValueMultiset;
using testing::HandOfValues;
using testing::ValueCounts;

struct FiveCase {
  const char* cards;
  int category;
  std::array<int, 5> kickers;
};

TEST(EvaluateFive, ClassifiesEveryCategoryWithKickersInComparisonOrder) {
  const FiveCase cases[] = {
      {"Ks 9h 7d 4c 2h", HAND_HIGH_CARD, {13, 9, 7, 4, 2}},
      {"Qs 5h Qd 8c 2h", HAND_ONE_PAIR, {12, 12, 8, 5, 2}},
      {"4s 9h Ad 4c 9d", HAND_TWO_PAIR, {9, 9, 4, 4, 14}},
      {"6s Kh 6d 2c 6h", HAND_THREE_OF_A_KIND, {6, 6, 6, 13, 2}},
      {"Ah 2d 3c 4s 5h", HAND_STRAIGHT, {5, 4, 3, 2, 14}},
      {"6h 2d 3c 4s 5h", HAND_STRAIGHT, {6, 5, 4, 3, 2}},
      {"Ah Kd Qc Js 10h", HAND_STRAIGHT, {14, 13, 12, 11, 10}},
      {"Kh 9h 5h 3h 2h", HAND_FLUSH, {13, 9, 5, 3, 2}},
      {"3s Ac 3h Ah 3d", HAND_FULL_HOUSE, {3, 3, 3, 14, 14}},
      {"7s 2h 7h 7d 7c", HAND_FOUR_OF_A_KIND, {7, 7, 7, 7, 2}},
      {"Ah 2h 3h 4h 5h", HAND_STRAIGHT_FLUSH, {5, 4, 3, 2, 14}},
      {"9s 10s Js Qs Ks", HAND_STRAIGHT_FLUSH, {13, 12, 11, 10, 9}},
      {"10s Js Qs Ks As", HAND_ROYAL_FLUSH, {14, 13, 12, 11, 10}},
      // Not a straight: the run does not wrap round the ace.
      {"Qs Kh Ad 2c 3h", HAND_HIGH_CARD, {14, 13, 12, 3, 2}},
  };
  for (const FiveCase& c : cases) {
    SCOPED_TRACE(c.cards);
    const auto cards = ParseCards<5>(c.cards);
    const HandResult result = EvaluateFive(cards);
    EXPECT_EQ(result.Category(), c.category);
    EXPECT_EQ(result.Kickers(), c.kickers);
    EXPECT_EQ(result.Cards(cards), cards);  // kept in the given order
  }
}

// Cards that are not real cards: beside the plain ones, numbers that wrap or share low bits
// with a real card.
const Card kNotRealCards[] = {kNoCard,          Card{15, SUIT_SPADES}, Card{1, SUIT_HEARTS},
                              Card{9, 0},       Card{9, 5},            Card{-3, -3},
                              Card{16 + 2, 1},  Card{2, 8 + 1},        Card{0x7FFFFFFF, 1},
                              Card{14, -1},     Card{-14, 4},          Card{2 + 0x10000, 2}};

TEST(EvaluateFive, RefusesCardsThatAreNotRealCardsOrComeTwice) {
  std::vector<std::array<Card, 5>> refused;
  for (const Card bad : kNotRealCards) {
    auto cards = ParseCards<5>("As Ah Ad Ac Ks");
    cards[2] = bad;
    refused.push_back(cards);
  }
  refused.push_back(ParseCards<5>("As Kh 7d As 2c"));
  refused.push_back(ParseCards<5>("9h 9h 9h 9h 9h"));
  for (const auto& cards : refused) {
    const HandResult result = EvaluateFive(cards);
    EXPECT_EQ(result.Cards(cards), cards);
    EXPECT_EQ(result.Category(), HAND_HIGH_CARD);
    EXPECT_EQ(result.Kickers(), (std::array<int, 5>{}));
  }
}

TEST(CompareHands, DecidesByCategoryThenKickersAndIgnoresSuits) {
  struct Case {
    const char* first;
    const char* second;
    int expected;
  };
  const Case cases[] = {
      {"Ah 2d 3c 4s 5h", "2d 3c 4s 5h 6h", HAND_SECOND_BETTER},  // the wheel is lowest
      {"3s 3h 3d Ac Ah", "2s 2h 2d Ac Ad", HAND_FIRST_BETTER},   // threes full beat twos full
      {"Ks 9h 7d 4c 2h", "Kh 9d 7c 4s 2d", HAND_EQUAL},          // suits do not count
      {"Ks 9h 7d 4c 2h", "Kh 9d 7c 4s 3d", HAND_SECOND_BETTER},  // the last kicker decides
      {"2s 2h 3d 4c 5h", "As Kh Qd Jc 9h", HAND_FIRST_BETTER},   // any pair beats high card
      {"10s Js Qs Ks As", "9s 10s Js Qs Ks", HAND_FIRST_BETTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " vs " + c.second);
    EXPECT_EQ(CompareHands(EvaluateFive(ParseCards<5>(c.first)),
                           EvaluateFive(ParseCards<5>(c.second))),
              c.expected);
  }
}

TEST(BestOfSeven, PrefersTheFlushOverAStraightOfMixedSuits) {
  const HandResult best = BestOfSeven(ParseCards<7>("2h 9h 5h 6d 7h 8c Kh"));
  EXPECT_EQ(best.Category(), HAND_FLUSH);
  EXPECT_EQ(best.Kickers(), (std::array<int, 5>{13, 9, 7, 5, 2}));
}

std::array<Card, 5> ChosenCards(const char* text) {
  const std::array<Card, 7> seven = ParseCards<7>(text);
  return BestOfSeven(seven).Cards(seven);
}

TEST(BestOfSeven, KeepsTheFirstOfEquallyGoodSubsets) {
  // The king kicker can come from a hole card or the board: the hole card is kept.
  EXPECT_EQ(ChosenCards("Kc 2d Ah Ad Ac As Kh"), ParseCards<5>("Kc Ah Ad Ac As"));
  EXPECT_EQ(ChosenCards("2d Kc Ah Ad Ac As Kh"), ParseCards<5>("Kc Ah Ad Ac As"));
  // A board that plays is carried as the board.
  EXPECT_EQ(ChosenCards("2c 3d 10s Js Qs Ks As"), ParseCards<5>("10s Js Qs Ks As"));
  // Of three pairs the lowest gives up one of its cards: the one the order leaves out first,
  // which is not always the later one.
  EXPECT_EQ(ChosenCards("5h 9c 9d 5c Kh 2s Ks"), ParseCards<5>("5h 9c 9d Kh Ks"));
  EXPECT_EQ(ChosenCards("Kh Kc 2s 9d 5h 9c 5c"), ParseCards<5>("Kh Kc 9d 9c 5c"));
}

// Seven different cards drawn from a pool.
std::array<Card, 7> DrawSeven(std::vector<Card> pool) {
  std::array<Card, 7> seven;
  for (Card& card : seven) {
    const std::size_t index = static_cast<std::size_t>(platform::Rand()) % pool.size();
    card = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return seven;
}

std::vector<Card> Pool(int lowValue, int suits) {
  std::vector<Card> pool;
  for (int value = lowValue; value <= kAceValue; ++value) {
    for (int suit = 1; suit <= suits; ++suit) pool.push_back(Card{value, suit});
  }
  return pool;
}

TEST(BestOfSeven, AgreesWithTheBestOfItsSubsetsOnRandomHands) {
  // The plain rule: evaluate every subset in the fixed order, keep one only when strictly
  // better.
  // The full deck, a deck of high cards (many sets and straights) and a deck of two suits
  // (many flushes and straight flushes).
  const std::vector<Card> pools[] = {Pool(2, 4), Pool(9, 4), Pool(2, 2)};
  std::array<int, 10> categoriesSeen{};
  platform::SeedRand(7);
  for (const std::vector<Card>& pool : pools) {
    for (int round = 0; round < 10000; ++round) {
      const std::array<Card, 7> seven = DrawSeven(pool);
      HandResult expected;
      std::array<Card, 5> expectedCards{};
      for (const auto& subset : testing::kSubsetsInTieOrder) {
        std::array<Card, 5> five;
        for (int i = 0; i < 5; ++i) five[i] = seven[subset[i]];
        const HandResult candidate = EvaluateFive(five);
        if (CompareHands(expected, candidate) == HAND_SECOND_BETTER) {
          expected = candidate;
          expectedCards = five;
        }
      }
      const HandResult best = BestOfSeven(seven);
      ASSERT_EQ(best.Category(), expected.Category());
      ASSERT_EQ(best.Kickers(), expected.Kickers());
      ASSERT_EQ(best.Cards(seven), expectedCards);
      ++categoriesSeen[static_cast<std::size_t>(best.Category())];
    }
  }
  for (int category = 0; category < 10; ++category) EXPECT_GT(categoriesSeen[category], 0);
}

TEST(BestOfSeven, RefusesCardsThatAreNotRealCardsOrComeTwice) {
  std::vector<std::array<Card, 7>> refused;
  for (const Card bad : kNotRealCards) {
    auto seven = ParseCards<7>("As Ah Ad Ac Ks Kh Kd");
    seven[6] = bad;
    refused.push_back(seven);
  }
  refused.push_back(ParseCards<7>("Ks Qs Js 10s 9s 2d Ks"));  // a flush with a card twice
  refused.push_back(ParseCards<7>("7c 7c 7c 7c 7c 7c 7c"));
  refused.push_back(ParseCards<7>("2d 5h 8c Jd Ah 3s 2d"));
  for (const auto& seven : refused) {
    const HandResult best = BestOfSeven(seven);
    EXPECT_EQ(best.Category(), HAND_HIGH_CARD);
    EXPECT_EQ(best.Kickers(), (std::array<int, 5>{}));
    EXPECT_EQ(best.Places(), 0u);
    for (const Card& card : best.Cards(seven)) EXPECT_EQ(card, kNoCard);
  }
}

std::string HandText(const Card* cards, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    for (const char16_t c : CardValueText(cards[i].value)) text += static_cast<char>(c);
    for (const char16_t c : CardSuitText(cards[i].suit)) text += static_cast<char>(c);
  }
  return text;
}

// The evaluator against the earlier one, which searched the subsets.
bool MatchesTheEarlierEvaluator(const std::array<Card, 5>& five) {
  return SameHand(EvaluateFive(five), five, ReferenceEvaluateFive(five));
}

bool MatchesTheEarlierEvaluator(const std::array<Card, 7>& seven) {
  return SameHand(BestOfSeven(seven), seven, ReferenceBestOfSeven(seven));
}

TEST(EvaluateFive, MatchesTheEarlierEvaluatorOnEveryFiveCardHand) {
  int hands = 0;
  std::array<Card, 5> five;
  for (int a = 0; a < kDeckSize; ++a) {
    five[0] = CardFromCode(a);
    for (int b = a + 1; b < kDeckSize; ++b) {
      five[1] = CardFromCode(b);
      for (int c = b + 1; c < kDeckSize; ++c) {
        five[2] = CardFromCode(c);
        for (int d = c + 1; d < kDeckSize; ++d) {
          five[3] = CardFromCode(d);
          for (int e = d + 1; e < kDeckSize; ++e) {
            five[4] = CardFromCode(e);
            if (!MatchesTheEarlierEvaluator(five)) FAIL() << HandText(five.data(), 5);
            ++hands;
          }
        }
      }
    }
  }
  EXPECT_EQ(hands, 2'598'960);
}

TEST(BestOfSeven, MatchesTheEarlierEvaluatorOnEveryMultisetOfValues) {
  // Each multiset once, its suits dealt in turn so that no five share one, in an order that
  // changes from hand to hand: this reaches every entry of the tables without a flush.
  std::mt19937 random(11);
  int multisets = 0;
  ForEachValueMultiset(7, [&](const ValueCounts& counts) {
    std::array<Card, 7> seven = HandOfValues<7>(counts);
    std::shuffle(seven.begin(), seven.end(), random);
    EXPECT_TRUE(MatchesTheEarlierEvaluator(seven)) << HandText(seven.data(), 7);
    ++multisets;
  });
  EXPECT_EQ(multisets, 49'205);
}

TEST(BestOfSeven, MatchesTheEarlierEvaluatorOnEveryFlush) {
  // Every five, six or seven values of one suit, filled up with cards of the other suits.
  std::mt19937 random(12);
  int flushes = 0;
  for (std::uint32_t mask = 0; mask < (1u << 13); ++mask) {
    const int suited = std::popcount(mask);
    if (suited < 5 || suited > 7) continue;
    for (int filling = 0; filling < 3; ++filling) {
      std::vector<Card> others;
      for (int value = kLowestCardValue; value <= kAceValue; ++value) {
        for (int suit = SUIT_HEARTS; suit <= SUIT_CLUBS; ++suit) others.push_back(Card{value, suit});
      }
      std::shuffle(others.begin(), others.end(), random);
      std::array<Card, 7> seven;
      int next = 0;
      for (int value = kLowestCardValue; value <= kAceValue; ++value) {
        if (mask >> (value - kLowestCardValue) & 1u) seven[next++] = Card{value, SUIT_SPADES};
      }
      for (std::size_t i = 0; next < 7; ++i) seven[next++] = others[i];
      std::shuffle(seven.begin(), seven.end(), random);
      EXPECT_TRUE(MatchesTheEarlierEvaluator(seven)) << HandText(seven.data(), 7);
      ++flushes;
    }
  }
  EXPECT_EQ(flushes, 3 * (1287 + 1716 + 1716));
}

// Deals `hands` random seven-card hands from a deck of the values from lowValue up in the
// first `suits` suits, and compares the two evaluators on each. Plain arrays and a small
// generator keep it quick in the sanitizer build.
void ExpectTheEarlierEvaluatorOnRandomHands(int lowValue, int suits, int hands) {
  Card deck[kDeckSize];
  int size = 0;
  for (int value = lowValue; value <= kAceValue; ++value) {
    for (int suit = SUIT_SPADES; suit < SUIT_SPADES + suits; ++suit) deck[size++] = Card{value, suit};
  }
  std::uint32_t state = 2463534242u;  // xorshift
  std::array<Card, 7> seven;
  for (int hand = 0; hand < hands; ++hand) {
    // The first seven of a partial shuffle.
    for (int k = 0; k < 7; ++k) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const int pick = k + static_cast<int>(state % static_cast<std::uint32_t>(size - k));
      const Card card = deck[pick];
      deck[pick] = deck[k];
      deck[k] = card;
      seven[k] = card;
    }
    if (!MatchesTheEarlierEvaluator(seven)) {
      FAIL() << HandText(seven.data(), 7);
    }
  }
}

TEST(BestOfSeven, MatchesTheEarlierEvaluatorOnRandomHands) {
  ExpectTheEarlierEvaluatorOnRandomHands(kLowestCardValue, 4, 2'000'000);
}

TEST(BestOfSeven, MatchesTheEarlierEvaluatorOnRandomHandsRichInRareHands) {
  // High cards only give many sets, full houses, quads and straights; two suits give many
  // flushes and straight flushes.
  ExpectTheEarlierEvaluatorOnRandomHands(9, 4, 300'000);
  ExpectTheEarlierEvaluatorOnRandomHands(kLowestCardValue, 2, 300'000);
}

TEST(HandName, NamesCategoriesAndHighCards) {
  EXPECT_EQ(HandName(HAND_HIGH_CARD, 14), u"Ace as highest card");
  EXPECT_EQ(HandName(HAND_HIGH_CARD, 8), u"Eight as highest card");
  EXPECT_EQ(HandName(HAND_HIGH_CARD, 7), u"");
  EXPECT_EQ(HandName(HAND_TWO_PAIR, 9), u"Two Pairs");
  EXPECT_EQ(HandName(HAND_ROYAL_FLUSH, 14), u"Royal Flush");
  EXPECT_EQ(HandName(10, 14), u"");
  EXPECT_EQ(HandName(-1, 14), u"");
}

TEST(CardText, WritesValuesAndSuitLetters) {
  EXPECT_EQ(CardValueText(10), u"10");
  EXPECT_EQ(CardValueText(11), u"J");
  EXPECT_EQ(CardValueText(2), u"2");
  EXPECT_EQ(CardValueText(14), u"A");
  EXPECT_EQ(CardValueText(0), u"");
  EXPECT_EQ(CardValueText(15), u"");
  EXPECT_EQ(CardSuitText(SUIT_HEARTS), u"h");
  EXPECT_EQ(CardSuitText(SUIT_CLUBS), u"c");
  EXPECT_EQ(CardSuitText(0), u"");
}

TEST(ShuffleDeck, GivesAllFiftyTwoCardsAndRestartsTheDeck) {
  HandState hand(GAME_FIXED_LIMIT);
  hand.SetDeckPosition(30);
  hand.ShuffleDeck();
  EXPECT_EQ(hand.GetDeckPosition(), 0);
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < kDeckSize; ++i) {
    const Card card = hand.GetDeckCard(i);
    EXPECT_TRUE(IsRealCard(card));
    seen.insert({card.value, card.suit});
  }
  EXPECT_EQ(seen.size(), 52u);
}

TEST(ShuffleDeck, FollowsTheGeneratorSoASeedRepeatsTheDeal) {
  HandState hand(GAME_FIXED_LIMIT);
  platform::SeedRand(1234);
  hand.ShuffleDeck();
  std::array<Card, kDeckSize> first;
  for (int i = 0; i < kDeckSize; ++i) first[i] = hand.GetDeckCard(i);
  platform::SeedRand(1234);
  hand.ShuffleDeck();
  for (int i = 0; i < kDeckSize; ++i) EXPECT_EQ(hand.GetDeckCard(i), first[i]);
  // The first card is the code drawn from 52: value by 13, suit by 4.
  platform::SeedRand(1234);
  const int code = platform::Rand() % 52;
  EXPECT_EQ(first[0], CardFromCode(code));
}

}  // namespace
}  // namespace engine
