#pragma once
// The club's records in one SQLite file: accounts with their password hashes and banks, the
// chips each seat holds at a table, and a ledger of every move between them. The house is
// an account too: it funds guests, new players, the cashier and the computer players, and
// receives the house cut, so the sum of every bank and every chip at a table never changes.
// Every move is one transaction; all methods may be called from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/money.h"
#include "server/sql_database.h"

namespace club {

using AccountId = std::int64_t;
// A record of chips at a table: an account's chips on one seat, as of the last finished hand
// plus what was bought since.
using ChipsRowId = std::int64_t;

enum class AccountKind { Player = 0, Guest = 1, House = 2 };

struct Account {
  AccountId id = 0;
  std::string name;
  std::string passwordHash;
  Cents bank = 0;
  AccountKind kind = AccountKind::Player;
};

// What a finished hand leaves at a table: the chips of every seat still held, the seats
// left during the hand (their winnings go to their owner's bank), and the house cut. Each
// seat that played has its result (won or lost) written to the ledger.
struct HandRecord {
  struct Seat {
    ChipsRowId row = 0;
    Cents chips = 0;  // for a seat left: what it won, paid to the bank
    std::optional<Cents> result;
  };
  std::vector<Seat> seats;
  std::vector<Seat> departed;
  Cents houseCut = 0;
};

class ClubStore {
 public:
  // Opens or creates the database file (":memory:" keeps it in memory); nothing on failure,
  // with the reason in `error`.
  static std::unique_ptr<ClubStore> Open(const std::string& path, std::string* error);

  AccountId House() const { return house_; }

  // Accounts. A new player or guest gets its first bank from the house.
  enum class AddResult { Added, Exists, Failed };
  AddResult AddPlayer(const std::string& name, const std::string& passwordHash, Cents bank);
  // A player account by name (not a guest or the house), names compared without case.
  std::optional<Account> FindPlayer(const std::string& name);
  std::optional<AccountId> OpenGuest(const std::string& name, Cents bank);
  // The guest's bank goes back to the house and the account is removed.
  bool CloseGuest(AccountId guest);
  std::optional<Cents> Bank(AccountId account);

  // Moves `amount` from the account's bank onto its seat's row (a new row when `row` is 0).
  // Refused when a player's bank is short; the house may go below zero.
  struct BuyIn {
    ChipsRowId row = 0;
    Cents bank = 0;
  };
  std::optional<BuyIn> MoveToTable(AccountId account, int table, int seat, ChipsRowId row,
                                   Cents amount);
  // Moves part of a row (or all of it, removing the row) back to its owner's bank; the
  // owner's new bank.
  std::optional<Cents> MoveToBank(ChipsRowId row, Cents amount);
  std::optional<Cents> CloseRow(ChipsRowId row);
  // The cashier: the house fills the bank by `amount`, never above `ceiling`; the new bank.
  std::optional<Cents> Deposit(AccountId account, Cents amount, Cents ceiling);
  bool RecordHand(int table, const HandRecord& record);
  // Returns the chips of every row to their owners' banks and closes every guest: what a
  // stop or a restart after a crash does. The number of rows returned.
  int ReturnAllChips();

  // The sum of every bank and every chip at a table (0 unless the data was changed by hand).
  Cents TotalChips();
  std::vector<Account> Accounts();
  Cents ChipsAtTables();
  // The hand results of the account in the ledger, oldest first.
  std::vector<Cents> HandResults(AccountId account);

 private:
  explicit ClubStore(std::unique_ptr<SqlDatabase> db) : db_(std::move(db)) {}
  bool CreateSchema();
  bool AddToBank(AccountId account, Cents amount);
  bool Log(AccountId account, int table, const char* kind, Cents amount);
  std::optional<Account> ReadAccount(SqlStatement& statement);
  std::optional<Cents> MoveRowToBank(ChipsRowId row, std::optional<Cents> amount);
  bool CloseGuestLocked(AccountId guest);

  std::mutex lock_;
  std::unique_ptr<SqlDatabase> db_;
  AccountId house_ = 0;
};

}  // namespace club
