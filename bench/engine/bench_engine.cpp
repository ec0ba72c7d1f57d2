// Throughput of the engine on one thread: the hand evaluator on random hands, beside a
// rank-only perfect-hash evaluator measured in the same run, and whole hands between eight
// computer players. Each figure is the best of several rounds, so that a busy machine
// disturbs it less.
//
//   bench_engine               the figures
//   bench_engine --every-hand  also checks BestOfSeven against the earlier evaluator on all
//                              133,784,560 seven-card hands, each in a shuffled order
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/engine/perfect_hash_evaluator.h"
#include "engine/bot_player.h"
#include "engine/game_table.h"
#include "engine/hand_evaluator.h"
#include "platform/random.h"
#include "tests/engine/hand_driver.h"
#include "tests/engine/reference_hand_evaluator.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seven different cards each, drawn like the deck's shuffle.
std::vector<std::array<engine::Card, 7>> RandomSevenCardHands(int count) {
  std::vector<std::array<engine::Card, 7>> hands(static_cast<std::size_t>(count));
  int codes[engine::kDeckSize];
  for (auto& hand : hands) {
    for (int code = 0; code < engine::kDeckSize; ++code) codes[code] = code;
    for (int k = 0; k < 7; ++k) {
      const int left = engine::kDeckSize - k;
      const int index = platform::Rand() % left;
      hand[static_cast<std::size_t>(k)] = engine::CardFromCode(codes[index]);
      codes[index] = codes[left - 1];
    }
  }
  return hands;
}

// Evaluations per second of two evaluators over the same items, the best of several passes
// each. Their passes take turns, so that both see the machine in the same state. The
// checksum keeps the work from being optimised away.
template <typename Item, typename First, typename Second>
std::array<double, 2> EvaluationsPerSecond(const std::vector<Item>& items, First first,
                                           Second second) {
  constexpr int kPasses = 9;
  long checksum = 0;
  std::array<double, 2> fastest{};
  const auto pass = [&](auto evaluate, double& best) {
    const Clock::time_point start = Clock::now();
    for (const Item& item : items) checksum += evaluate(item);
    best = std::max(best, static_cast<double>(items.size()) / SecondsSince(start));
  };
  for (int i = 0; i < kPasses; ++i) {
    pass(first, fastest[0]);
    pass(second, fastest[1]);
  }
  if (checksum == 42) std::printf("\n");
  return fastest;
}

int Sign(int x) { return (x > 0) - (x < 0); }

// The reference must order hands as the engine does, or its speed would mean nothing.
template <std::size_t N, typename Evaluate>
bool ReferenceAgrees(const bench::PerfectHashEvaluator& reference,
                     const std::vector<std::array<engine::Card, N>>& hands, Evaluate evaluate) {
  int previous = -1;
  engine::HandResult previousHand;
  for (const auto& hand : hands) {
    const engine::HandResult result = evaluate(hand);
    const int strength = reference.Strength(hand);
    if (previous >= 0) {
      const int order = engine::CompareHands(result, previousHand);
      const int expected = order == engine::HAND_EQUAL ? 0 : order == engine::HAND_FIRST_BETTER ? 1 : -1;
      if (Sign(strength - previous) != expected) return false;
    }
    previous = strength;
    previousHand = result;
  }
  return true;
}

void PrintRatio(const char* name, const std::array<double, 2>& speeds) {
  std::printf("%-13s %6.1f M evals/s   rank-only perfect-hash reference %6.1f M evals/s   "
              "ratio %.2f\n",
              name, speeds[0] / 1e6, speeds[1] / 1e6, speeds[0] / speeds[1]);
}

bool BenchEvaluators() {
  constexpr int kHands = 1'000'000;
  platform::SeedRand(12345);
  const auto sevens = RandomSevenCardHands(kHands);
  std::vector<std::array<engine::Card, 5>> fives(sevens.size());
  for (std::size_t i = 0; i < sevens.size(); ++i) {
    std::copy_n(sevens[i].begin(), 5, fives[i].begin());
  }

  const Clock::time_point start = Clock::now();
  engine::BestOfSeven(sevens[0]);
  const double tablesMs = SecondsSince(start) * 1e3;
  const bench::PerfectHashEvaluator reference;
  if (!ReferenceAgrees(reference, sevens, engine::BestOfSeven) ||
      !ReferenceAgrees(reference, fives, engine::EvaluateFive)) {
    std::fprintf(stderr, "bench_engine: the reference evaluator orders hands differently\n");
    return false;
  }
  std::printf("evaluator tables: %.1f ms at the first evaluation\n", tablesMs);

  // The whole result counts: the strength and which cards make the hand.
  const auto evaluation = [](const auto& evaluate) {
    return [evaluate](const auto& hand) {
      const engine::HandResult result = evaluate(hand);
      return result.Strength() + result.Places();
    };
  };
  const auto strength = [&](const auto& hand) { return reference.Strength(hand); };
  PrintRatio("BestOfSeven:", EvaluationsPerSecond(sevens, evaluation(engine::BestOfSeven),
                                                  strength));
  PrintRatio("EvaluateFive:", EvaluationsPerSecond(fives, evaluation(engine::EvaluateFive),
                                                   strength));
  // What a caller pays that wants the five cards themselves rather than their places.
  PrintRatio("  with cards:", EvaluationsPerSecond(
                                  sevens,
                                  [](const auto& hand) {
                                    const auto cards = engine::BestOfSeven(hand).Cards(hand);
                                    return cards[0].value + cards[4].suit;
                                  },
                                  strength));
  return true;
}

void BenchHands() {
  constexpr int kRounds = 5;
  constexpr int kHandsPerRound = 20'000;
  engine::GameTable table(engine::kSeatCount, engine::GAME_FIXED_LIMIT, false);
  const int types[3] = {engine::BOT_PASSIVE, engine::BOT_NORMAL, engine::BOT_AGGRESSIVE};
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    auto bot = std::make_unique<engine::BotPlayer>(types[seat % 3]);
    bot->SetName(u"Bot");
    bot->SetChips(500);
    bot->SetStartingChips(500);
    table.SitPlayer(seat, std::move(bot));
  }
  platform::SeedRand(2024);
  engine::testing::HandDriver driver(table);
  double fastest = 0;
  for (int round = 0; round < kRounds; ++round) {
    int played = 0;
    const Clock::time_point start = Clock::now();
    while (played < kHandsPerRound && driver.PlayHand()) ++played;
    fastest = std::max(fastest, played / SecondsSince(start));
  }
  std::printf("hands: %.0f hands/s\n", fastest);
}

// Every set of seven of the 52 cards, in an order that changes from hand to hand.
bool CheckEveryHand() {
  const Clock::time_point start = Clock::now();
  std::uint32_t state = 1;
  long checked = 0;
  int c[7];
  for (c[0] = 0; c[0] < 46; ++c[0])
    for (c[1] = c[0] + 1; c[1] < 47; ++c[1])
      for (c[2] = c[1] + 1; c[2] < 48; ++c[2])
        for (c[3] = c[2] + 1; c[3] < 49; ++c[3])
          for (c[4] = c[3] + 1; c[4] < 50; ++c[4])
            for (c[5] = c[4] + 1; c[5] < 51; ++c[5])
              for (c[6] = c[5] + 1; c[6] < 52; ++c[6]) {
                std::array<engine::Card, 7> hand;
                for (int i = 0; i < 7; ++i) hand[i] = engine::CardFromCode(c[i]);
                for (int i = 6; i > 0; --i) {
                  state = state * 1103515245u + 12345u;
                  std::swap(hand[i], hand[(state >> 16) % (i + 1)]);
                }
                if (!engine::testing::SameHand(engine::BestOfSeven(hand), hand,
                                               engine::testing::ReferenceBestOfSeven(hand))) {
                  std::fprintf(stderr, "bench_engine: BestOfSeven differs on hand %ld\n", checked);
                  return false;
                }
                ++checked;
              }
  std::printf("every hand: %ld seven-card hands agree with the earlier evaluator (%.0f s)\n",
              checked, SecondsSince(start));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool everyHand = argc > 1 && std::strcmp(argv[1], "--every-hand") == 0;
  if (!BenchEvaluators()) return 1;
  BenchHands();
  if (everyHand && !CheckEveryHand()) return 1;
  return 0;
}
