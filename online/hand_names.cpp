/*
 * Names hands for the history lines, filling in the high cards below 8 that the engine leaves
 * unnamed. ShowdownHandName only chooses which card names the hand and leaves the text to
 * OnlineHandName.
 */
#include "online/hand_names.h"

#include "engine/hand_evaluator.h"

namespace online {
namespace {

// The high cards the engine does not name.
constexpr std::u16string_view kLowHighCardNames[] = {
    u"Two as highest card",  u"Three as highest card", u"Four as highest card",
    u"Five as highest card", u"Six as highest card",   u"Seven as highest card"};
constexpr int kLowestNamedByEngine = 8;

}  // namespace

std::u16string_view OnlineHandName(int category, int highCard) {
  // The card value less the lowest one is the index, so a seven takes entry 5, the last.
  if (category == engine::HAND_HIGH_CARD && highCard >= engine::kLowestCardValue &&
      highCard < kLowestNamedByEngine)
    return kLowHighCardNames[highCard - engine::kLowestCardValue];
  const std::u16string_view name = engine::HandName(category, highCard);
  return name.empty() ? kNoCardsName : name;
}

std::u16string_view ShowdownHandName(int category, int highCard, engine::Card secondCard) {
  if (category != engine::HAND_HIGH_CARD || highCard >= kLowestNamedByEngine)
    return OnlineHandName(category, highCard);
  // A second card of 8 or more gives "No cards", as does one without a valid value.
  if (secondCard.value >= engine::kLowestCardValue && secondCard.value < kLowestNamedByEngine)
    return OnlineHandName(category, secondCard.value);
  return kNoCardsName;
}

}  // namespace online
