#pragma once
// The codes of the table model: player status, table state, street, game type, kind and
// computer-player temperament.

namespace engine {

constexpr int kSeatCount = 8;

constexpr int PLAYER_ACTIVE = 1;
constexpr int PLAYER_OUT = 3;
constexpr int PLAYER_FOLDED = 4;
constexpr int PLAYER_ALL_IN = 5;
constexpr int PLAYER_WAITING = 6;

constexpr int TABLE_WAITING = 2;
constexpr int TABLE_IN_HAND = 3;
constexpr int TABLE_HAND_OVER = 4;

constexpr int STREET_DEAL = 1;
constexpr int STREET_PREFLOP = 2;
constexpr int STREET_FLOP = 3;
constexpr int STREET_TURN = 4;
constexpr int STREET_RIVER = 5;

constexpr int GAME_FIXED_LIMIT = 1;
constexpr int GAME_NO_LIMIT = 2;
constexpr int GAME_POT_LIMIT = 3;

constexpr int KIND_HUMAN = 1;
constexpr int KIND_COMPUTER = 2;

constexpr int BOT_PASSIVE = 1;
constexpr int BOT_NORMAL = 2;
constexpr int BOT_AGGRESSIVE = 3;

// The sound effect the engine plays when the user wins chips.
constexpr int SFX_POT_WON = 4;

// Groups of player statuses that the hand's rules ask about.
constexpr bool CanAct(int status) { return status == PLAYER_ACTIVE; }
constexpr bool IsContending(int status) {
  return status == PLAYER_ACTIVE || status == PLAYER_ALL_IN;
}
constexpr bool HasPlayedHand(int status) {
  return status == PLAYER_ACTIVE || status == PLAYER_FOLDED || status == PLAYER_ALL_IN;
}
constexpr bool TakesPartInHand(int status) {
  return status != PLAYER_OUT && status != PLAYER_WAITING;
}

constexpr bool IsValidSeat(int seat) { return seat >= 0 && seat < kSeatCount; }

// The seat that follows a seat clockwise, wrapping from the last to the first.
constexpr int SeatAfter(int seat) { return (seat + 1) % kSeatCount; }

}  // namespace engine
