/*
 * Turns the state of the table into the limits of the bet slider. ComputeBetRange first rules out
 * turns with nothing to choose, then CandidateAmounts proposes dollar amounts for the game type,
 * and these are cut to the chips left after the call before they become cents. The table is only
 * read, so a result holds just for the moment of the call.
 */
#include "table/bet_range.h"

#include "engine/game_table.h"
#include "engine/money.h"
#include "table/betting_rules.h"

namespace table {
namespace {

struct Amounts {
  double minimum = 0;
  double maximum = 0;
  double value = 0;
  bool visible = true;
  bool enabled = true;
};

bool CandidateAmounts(const engine::GameTable& table, double chips, double toCall,
                      Amounts& amounts) {
  const engine::HandState& hand = table.GetHandState();
  const double currentBet = hand.GetCurrentBet();
  switch (hand.GetGameType()) {
    case engine::GAME_FIXED_LIMIT: {
      const int street = hand.GetStreet();
      const bool bigStreet = street == engine::STREET_TURN || street == engine::STREET_RIVER;
      const bool shownStreet = bigStreet || street == engine::STREET_PREFLOP ||
                               street == engine::STREET_FLOP;
      const double fixed = FixedLimitBet(street);
      // On the four named streets the slider is shown but locked, because the size of the bet
      // leaves nothing to pick.
      amounts = {0, fixed, fixed, shownStreet, !shownStreet};
      return true;
    }
    case engine::GAME_NO_LIMIT:
      amounts = {currentBet, chips, currentBet};
      return true;
    case engine::GAME_POT_LIMIT:
      amounts = {currentBet, PotLimitRaise(table, toCall), currentBet};
      return true;
    default:
      return false;
  }
}

}  // namespace

BetRange ComputeBetRange(const engine::GameTable& table) {
  BetRange range;
  const engine::HandState& hand = table.GetHandState();
  engine::Player* actor = table.GetPlayer(hand.GetSeatToAct());
  if (table.GetState() != engine::TABLE_IN_HAND || actor == nullptr ||
      actor->GetKind() == engine::KIND_COMPUTER) {
    return range;
  }
  const double chips = actor->GetChips();
  const double toCall = hand.GetCurrentBet() - actor->GetRoundBet();
  const bool raise = toCall != 0;
  if (raise && (toCall >= chips || (hand.GetGameType() == engine::GAME_FIXED_LIMIT &&
                                    actor->GetRaiseCount() == kFixedLimitRaiseCap))) {
    return range;
  }
  Amounts amounts;
  if (!CandidateAmounts(table, chips, toCall, amounts)) return range;

  // What is left after the call caps the amount.
  const double room = raise ? chips - toCall : chips;
  if (amounts.maximum > room) amounts.maximum = room;
  // With a bet of 10, 4 of it already in and 30 chips, the call is 6 and the range runs from 10 to
  // 24. With 14 chips only 8 are left after the call, less than the minimum of 10, so the slider
  // is locked at 8.
  if (amounts.minimum >= amounts.maximum) {
    // All the remaining chips are the only choice.
    amounts.minimum = 0;
    amounts.value = amounts.maximum;
    amounts.enabled = false;
  }
  range.available = true;
  range.minimumCents = engine::SliderCents(amounts.minimum);
  range.maximumCents = engine::SliderCents(amounts.maximum);
  range.valueCents = engine::SliderCents(amounts.value);
  range.visible = amounts.visible;
  range.enabled = amounts.enabled;
  return range;
}

}  // namespace table
