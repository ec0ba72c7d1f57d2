/*
 * Decides a login against the store. An empty name opens a guest account; other names must be
 * valid, known and match their password hash.
 */
#include "server/club_login.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

#include "server/password_hash.h"

namespace club {
namespace {

constexpr std::size_t kLongestName = 15;
constexpr std::string_view kGuestPrefix = "GUEST_";

LoginResult OpenGuest(ClubStore& store) {
  // The draw gives five digits, 10000 to 99999. A name already taken makes the store refuse, so
  // another is drawn; after ten refusals the login fails.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::string name =
        std::string(kGuestPrefix) + std::to_string(10'000 + randombytes_uniform(90'000));
    if (const auto guest = store.OpenGuest(name, kNewBank)) return {true, *guest, name, true};
  }
  return {};
}

}  // namespace

bool IsValidPlayerName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
  // Compared in upper case, so "guest_bob" is refused too.
  std::string prefix(name.substr(0, kGuestPrefix.size()));
  for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return allowed && prefix != kGuestPrefix;
}

LoginResult CheckLogin(ClubStore& store, const std::string& user, const std::string& password) {
  if (user.empty()) return OpenGuest(store);
  const auto account = IsValidPlayerName(user) ? store.FindPlayer(user) : std::nullopt;
  if (!account) {
    VerifyAgainstNothing(password);
    return {};
  }
  if (!VerifyPassword(account->passwordHash, password)) return {};
  // The stored spelling is returned: the lookup ignores case, so "ANN" may log in as "Ann".
  return {true, account->id, account->name, false};
}

}  // namespace club
