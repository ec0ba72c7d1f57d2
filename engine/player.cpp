/*
 * Brings a player's names, seat colour and stack into their stored form; a stack of a cent or less
 * becomes 0, which the reset for a new hand then reads as having no chips.
 */
#include "engine/player.h"

namespace engine {
namespace {

constexpr double kSmallestStack = 0.01;

constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | green << 8 | blue << 16;
}

}  // namespace

std::uint32_t SeatColour(int seat) {
  static constexpr std::uint32_t kColours[kSeatCount] = {
      Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(0, 0, 128),   Rgb(0, 128, 128),
      Rgb(128, 128, 0), Rgb(128, 0, 128), Rgb(128, 0, 128), Rgb(128, 0, 128)};
  return IsValidSeat(seat) ? kColours[seat] : 0;
}

void Player::SetName(std::u16string_view text) {
  // A match anywhere replaces the whole text, so "GUEST_42" becomes "Guest", which just fills the
  // five-character short name.
  if (text.find(u"GUEST_") != std::u16string_view::npos) text = u"Guest";
  name_ = std::u16string(text.substr(0, kNameLength));
  shortName_ = std::u16string(text.substr(0, kShortNameLength));
}

void Player::SetSeat(int seat) {
  seat_ = seat;
  seatColour_ = SeatColour(seat);
}

double Player::GetChips() {
  if (chips_ <= kSmallestStack) chips_ = 0;
  return chips_;
}

void Player::SetChips(double amount) { chips_ = amount <= kSmallestStack ? 0 : amount; }

void Player::ResetForNewHand() {
  roundBet_ = 0;
  handBet_ = 0;
  raiseCount_ = 0;
  cardsShown_ = false;
  // PLAYER_OUT survives the reset even when the stack holds chips; only SetStatus brings such a
  // player back.
  status_ = (chips_ != 0 && status_ != PLAYER_OUT) ? PLAYER_ACTIVE : PLAYER_OUT;
  card1_ = kNoCard;
  card2_ = kNoCard;
}

}  // namespace engine
