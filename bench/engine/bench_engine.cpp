// Throughput of the engine on one thread: best-hand evaluation of random seven-card hands,
// and whole hands between eight computer players. Each figure is the best of several
// rounds, so that a busy machine disturbs it less.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/bot_player.h"
#include "engine/game_table.h"
#include "engine/hand_evaluator.h"
#include "platform/random.h"
#include "tests/engine/hand_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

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

void BenchBestOfSeven() {
  constexpr int kHands = 1'000'000;
  constexpr int kPasses = 5;
  platform::SeedRand(12345);
  const auto hands = RandomSevenCardHands(kHands);
  long checksum = 0;
  double fastest = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    const Clock::time_point start = Clock::now();
    for (const auto& hand : hands) {
      const engine::HandResult best = engine::BestOfSeven(hand);
      checksum += best.category + best.cards[0].value;
    }
    fastest = std::max(fastest, kHands / SecondsSince(start));
  }
  std::printf("BestOfSeven: %.0f evals/s\n", fastest);
  if (checksum == 42) std::printf("\n");  // keeps the loop from being optimised away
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

}  // namespace

int main() {
  BenchBestOfSeven();
  BenchHands();
  return 0;
}
