#pragma once
// Who logs in: a player of the club whose password matches its hash, or, with an empty
// name, a guest with a fresh name ("GUEST_" and digits) and a guest bank from the house.
// A password check takes a noticeable time: run it off the network threads.
#include <string>
#include <string_view>

#include "server/club_store.h"

namespace club {

constexpr Cents kNewBank = 100'000;

struct LoginResult {
  bool accepted = false;
  AccountId account = 0;
  std::string name;
  bool guest = false;
};

LoginResult CheckLogin(ClubStore& store, const std::string& user, const std::string& password);

// A player's name: 1 to 15 letters, digits, '_', '-' or '.', not starting with "GUEST_".
bool IsValidPlayerName(std::string_view name);

}  // namespace club
