/*
 * Turns short texts into cards and keeps a record of the engine's calls to its hooks, so that
 * tests can state hands as text and compare afterwards what was asked. ParseCards splits a text at
 * blanks and passes each word to ParseCard; RecordingHooks appends to public vectors in call
 * order.
 */
#pragma once
// Small helpers for the engine's tests: cards written as text, and hooks that record what
// the engine asked of the program.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/card.h"
#include "engine/engine_hooks.h"

namespace engine::testing {

// "Ah", "10c", "Qs"...; anything else gives no card.
inline Card ParseCard(std::string_view text) {
  if (text.size() < 2) return kNoCard;
  // Only the last character is the suit, so 10c splits into 10 and c.
  const std::string_view valueText = text.substr(0, text.size() - 1);
  int value = 0;
  // Numbers are not checked for range: 0d gives a diamond of value 0, which the rank tests use.
  if (valueText == "J") value = 11;
  else if (valueText == "Q") value = 12;
  else if (valueText == "K") value = 13;
  else if (valueText == "A") value = 14;
  else value = std::stoi(std::string(valueText));
  int suit = 0;
  switch (text.back()) {
    case 's': suit = SUIT_SPADES; break;
    case 'h': suit = SUIT_HEARTS; break;
    case 'd': suit = SUIT_DIAMONDS; break;
    case 'c': suit = SUIT_CLUBS; break;
    default: return kNoCard;
  }
  return Card{value, suit};
}

// N cards from a text of cards separated by blanks.
template <std::size_t N>
std::array<Card, N> ParseCards(std::string_view text) {
  std::array<Card, N> cards{};
  // Places the text does not reach stay kNoCard: four words read as five cards leave the last
  // place without a card.
  cards.fill(kNoCard);
  std::size_t n = 0;
  while (!text.empty() && n < N) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    if (!word.empty()) cards[n++] = ParseCard(word);
    // Without this stop npos + 1 would wrap to 0, remove nothing and read the last word again
    // until the array was full.
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  return cards;
}

// Filled by position in UpdateStatistics, so the fields must keep the order of its arguments.
struct StatisticsCall {
  int record;
  int seconds, handsPlayed, handsWon;
  double flopsSeen, foldedPreflop, foldedFlop, foldedTurn, foldedRiver, notFolded;
};

struct ChatLine {
  // An owned copy, because the view passed to the hook may not outlive the call.
  std::u16string text;
  unsigned colour;
};

class RecordingHooks : public EngineHooks {
 public:
  void RepaintSeat(int seat) override { repainted.push_back(seat); }
  void ShowDealerButton(int seat, bool, bool) override { dealerButton.push_back(seat); }
  void ShowTurnMarker(int seat, bool) override { turnMarker.push_back(seat); }
  void PlayBoardCardEffect(int index) override { boardEffects.push_back(index); }
  void AddTableChatLine(std::u16string_view text, unsigned colour, bool) override {
    chat.push_back({std::u16string(text), colour});
  }
  void PlayWinnerEffect() override { ++winnerEffects; }
  bool IsDealerInfoOn() override { return dealerInfo; }
  void UpdateStatistics(int record, int seconds, int handsPlayed, int handsWon, double m1,
                        double m2, double m3, double m4, double m5, double m6) override {
    statistics.push_back({record, seconds, handsPlayed, handsWon, m1, m2, m3, m4, m5, m6});
  }
  void PlayEffect(int effect) override { effects.push_back(effect); }

  bool dealerInfo = false;
  std::vector<int> repainted, dealerButton, turnMarker, boardEffects, effects;
  std::vector<ChatLine> chat;
  std::vector<StatisticsCall> statistics;
  int winnerEffects = 0;
};

}  // namespace engine::testing
