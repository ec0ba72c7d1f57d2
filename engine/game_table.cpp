/*
 * Keeps the seats, the free-seat count and the hooks pointer in step, and holds the seat searches
 * that the hand flow builds on. Each seat owns its player, so sitting moves ownership in and
 * removing moves it back out. A null hooks pointer is swapped for the silent one, which lets
 * callers use it unchecked.
 */
#include "engine/game_table.h"

#include <algorithm>

namespace engine {

GameTable::GameTable(int seatCount, int gameType, bool online, EngineHooks* hooks)
    : online_(online),
      seatCount_(std::clamp(seatCount, 0, kSeatCount)),
      freeSeats_(seatCount_),
      hand_(std::make_unique<HandState>(gameType)),
      hooks_(hooks ? hooks : &SilentHooks()) {}

void GameTable::SetHooks(EngineHooks* hooks) { hooks_ = hooks ? hooks : &SilentHooks(); }

bool GameTable::SitPlayer(int seat, std::unique_ptr<Player> player) {
  if (!IsValidSeat(seat) || !player) return false;
  std::unique_ptr<Player>& place = seats_[static_cast<std::size_t>(seat)];
  if (!place) --freeSeats_;
  player->SetSeat(seat);
  place = std::move(player);
  return true;
}

std::unique_ptr<Player> GameTable::RemovePlayer(int seat) {
  if (!IsSeatOccupied(seat)) return nullptr;
  ++freeSeats_;
  return std::move(seats_[static_cast<std::size_t>(seat)]);
}

bool GameTable::IsSeatOccupied(int seat) const { return GetPlayer(seat) != nullptr; }

int GameTable::FindSeatAfter(int from, StatusTest test) const {
  // A start outside the table counts as seat 7, so the search opens at seat 0. From 6 it tries 7,
  // 0, 1 and so on, with 6 last.
  int seat = IsValidSeat(from) ? from : kSeatCount - 1;
  for (int step = 0; step < kSeatCount; ++step) {
    seat = SeatAfter(seat);
    if (SeatHasStatus(seat, test)) return seat;
  }
  return -1;
}

int GameTable::CountSeatsWithStatus(StatusTest test) const {
  int count = 0;
  for (int seat = 0; seat < kSeatCount; ++seat) count += SeatHasStatus(seat, test) ? 1 : 0;
  return count;
}

void GameTable::AddHistoryLine(std::u16string line) {
  hand_->CurrentHandLog().AddLogLine(std::move(line));
}

}  // namespace engine
