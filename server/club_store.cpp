// Every SQL statement of the club is in this file.
#include "server/club_store.h"

#include <ctime>

namespace club {
namespace {

// SQLite keeps foreign_keys per connection and has it off by default, so it is set at each
// opening. With WAL, synchronous=NORMAL may lose the latest commits in a power failure but keeps
// the database consistent.
constexpr const char* kPragmas =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA foreign_keys=ON;";

// All amounts are whole cents. The kind of an account is 0 for a player, 1 for a guest and 2 for
// the house. A row of table_chips holds what one account has at one seat, and its reference keeps
// that account from being deleted. The ledger has no such reference, so its entries outlast a
// deleted guest.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    "  password_hash TEXT,"
    "  bank INTEGER NOT NULL,"
    "  kind INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS table_chips("
    "  id INTEGER PRIMARY KEY,"
    "  account_id INTEGER NOT NULL REFERENCES accounts(id),"
    "  table_id INTEGER NOT NULL,"
    "  seat INTEGER NOT NULL,"
    "  chips INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS ledger("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  account_id INTEGER NOT NULL,"
    "  table_id INTEGER,"
    "  kind TEXT NOT NULL,"
    "  amount INTEGER NOT NULL);";

// The house's name cannot be a player's: player names have no '*'.
constexpr const char* kHouseName = "*house*";

// Runs at every opening: the unique name makes it do nothing once the house exists.
constexpr const char* kInsertHouse =
    "INSERT OR IGNORE INTO accounts(name, password_hash, bank, kind) VALUES(?1, NULL, 0, 2)";
constexpr const char* kSelectHouse = "SELECT id FROM accounts WHERE kind = 2";
// An account starts with an empty bank; its opening money must come through AddToBank, with the
// same amount taken from the house.
constexpr const char* kInsertAccount =
    "INSERT INTO accounts(name, password_hash, bank, kind) VALUES(?1, ?2, 0, ?3)";
// The column ignores case, and kind = 0 keeps guests and the house from being found as players.
constexpr const char* kSelectAccountByName =
    "SELECT id, name, password_hash, bank, kind FROM accounts WHERE name = ?1 AND kind = 0";
constexpr const char* kSelectAccounts =
    "SELECT id, name, password_hash, bank, kind FROM accounts ORDER BY id";
constexpr const char* kSelectBank = "SELECT bank FROM accounts WHERE id = ?1";
constexpr const char* kAddToBank = "UPDATE accounts SET bank = bank + ?2 WHERE id = ?1";
// The kind guards players and the house: for their ids nothing is deleted.
constexpr const char* kDeleteAccount = "DELETE FROM accounts WHERE id = ?1 AND kind = 1";
constexpr const char* kSelectGuests = "SELECT id FROM accounts WHERE kind = 1";

constexpr const char* kInsertRow =
    "INSERT INTO table_chips(account_id, table_id, seat, chips) VALUES(?1, ?2, ?3, 0)";
constexpr const char* kSelectRow =
    "SELECT account_id, chips, table_id FROM table_chips WHERE id = ?1";
constexpr const char* kSelectRows = "SELECT id FROM table_chips";
// Adds to the count, for buy-ins and partial cash-outs, while kSetRow below replaces it after a
// hand.
constexpr const char* kAddToRow = "UPDATE table_chips SET chips = chips + ?2 WHERE id = ?1";
constexpr const char* kSetRow = "UPDATE table_chips SET chips = ?2 WHERE id = ?1";
constexpr const char* kDeleteRow = "DELETE FROM table_chips WHERE id = ?1";

constexpr const char* kInsertLedger =
    "INSERT INTO ledger(time, account_id, table_id, kind, amount) VALUES(?1, ?2, ?3, ?4, ?5)";

constexpr const char* kSelectHandResults =
    "SELECT amount FROM ledger WHERE account_id = ?1 AND kind = 'hand' ORDER BY id";
constexpr const char* kSelectRowOwner = "SELECT account_id FROM table_chips WHERE id = ?1";

// SUM over no rows is NULL, which COALESCE turns into 0.
constexpr const char* kSumBanks = "SELECT COALESCE(SUM(bank), 0) FROM accounts";
constexpr const char* kSumRows = "SELECT COALESCE(SUM(chips), 0) FROM table_chips";

// Table 0 in the ledger: a move that concerns no table.
constexpr int kNoTable = 0;

// Gives the first column of the first row; a failed statement and a missing row both give nothing.
std::optional<std::int64_t> SingleInt(SqlDatabase& db, const char* sql, std::int64_t key) {
  auto statement = db.Prepare(sql);
  if (!statement) return std::nullopt;
  statement->Bind(1, key);
  if (!statement->Step()) return std::nullopt;
  return statement->Int(0);
}

std::optional<std::int64_t> SingleInt(SqlDatabase& db, const char* sql) {
  auto statement = db.Prepare(sql);
  if (!statement || !statement->Step()) return std::nullopt;
  return statement->Int(0);
}

}  // namespace

std::unique_ptr<ClubStore> ClubStore::Open(const std::string& path, std::string* error) {
  auto db = SqlDatabase::Open(path, error);
  if (!db) return nullptr;
  std::unique_ptr<ClubStore> store(new ClubStore(std::move(db)));
  if (!store->CreateSchema()) {
    if (error) *error = store->db_->LastError();
    return nullptr;
  }
  return store;
}

bool ClubStore::CreateSchema() {
  if (!db_->Execute(kPragmas) || !db_->Execute(kSchema)) return false;
  auto insert = db_->Prepare(kInsertHouse);
  if (!insert || !insert->Bind(1, kHouseName).Run()) return false;
  // The id is looked up by kind, because an ignored insert yields no new id.
  const auto house = SingleInt(*db_, kSelectHouse);
  if (!house) return false;
  house_ = *house;
  return true;
}

// An UPDATE that matches no account still succeeds in SQL, so the count of changed rows is what
// reveals an unknown id. It moves only one side: the caller needs a transaction holding the other
// side too.
bool ClubStore::AddToBank(AccountId account, Cents amount) {
  auto statement = db_->Prepare(kAddToBank);
  return statement && statement->Bind(1, account).Bind(2, amount).Run() && db_->Changes() == 1;
}

bool ClubStore::Log(AccountId account, int table, const char* kind, Cents amount) {
  auto statement = db_->Prepare(kInsertLedger);
  if (!statement) return false;
  statement->Bind(1, static_cast<std::int64_t>(std::time(nullptr))).Bind(2, account);
  // A move without a table is stored as NULL, not as 0.
  if (table == kNoTable) {
    statement->BindNull(3);
  } else {
    statement->Bind(3, table);
  }
  return statement->Bind(4, kind).Bind(5, amount).Run();
}

// Steps the statement once, so repeated calls walk through the rows. The column numbers follow the
// order in kSelectAccountByName and kSelectAccounts; change them together.
std::optional<Account> ClubStore::ReadAccount(SqlStatement& statement) {
  if (!statement.Step()) return std::nullopt;
  Account account;
  account.id = statement.Int(0);
  account.name = statement.Text(1);
  account.passwordHash = statement.Text(2);
  account.bank = statement.Int(3);
  account.kind = static_cast<AccountKind>(statement.Int(4));
  return account;
}

// Account, opening bank and ledger entry stand or fall together. Here and in the methods below, a
// return before Commit relies on the transaction undoing its changes when it goes out of scope.
ClubStore::AddResult ClubStore::AddPlayer(const std::string& name,
                                          const std::string& passwordHash, Cents bank) {
  std::lock_guard guard(lock_);
  SqlDatabase::Transaction transaction(*db_);
  auto insert = db_->Prepare(kInsertAccount);
  if (!transaction.Began() || !insert) return AddResult::Failed;
  insert->Bind(1, name).Bind(2, passwordHash).Bind(3, static_cast<int>(AccountKind::Player));
  if (!insert->Run()) {
    // The failed insert does not say why, so a lookup tells a name taken by a player from other
    // failures.
    auto existing = db_->Prepare(kSelectAccountByName);
    if (existing && existing->Bind(1, name).Step()) return AddResult::Exists;
    return AddResult::Failed;
  }
  const AccountId id = db_->LastInsertId();
  // The house pays the opening bank and may go below zero: for 100000 the player has 100000 and
  // the house 100000 less, so the total stays the same.
  if (!AddToBank(id, bank) || !AddToBank(house_, -bank) || !Log(id, kNoTable, "open", bank) ||
      !transaction.Commit()) {
    return AddResult::Failed;
  }
  return AddResult::Added;
}

std::optional<Account> ClubStore::FindPlayer(const std::string& name) {
  std::lock_guard guard(lock_);
  auto statement = db_->Prepare(kSelectAccountByName);
  if (!statement) return std::nullopt;
  statement->Bind(1, name);
  return ReadAccount(*statement);
}

// Works as AddPlayer does, but with a NULL password hash. A name in use makes the insert fail, and
// the login then tries another.
std::optional<AccountId> ClubStore::OpenGuest(const std::string& name, Cents bank) {
  std::lock_guard guard(lock_);
  SqlDatabase::Transaction transaction(*db_);
  auto insert = db_->Prepare(kInsertAccount);
  if (!transaction.Began() || !insert) return std::nullopt;
  insert->Bind(1, name).BindNull(2).Bind(3, static_cast<int>(AccountKind::Guest));
  if (!insert->Run()) return std::nullopt;
  const AccountId id = db_->LastInsertId();
  if (!AddToBank(id, bank) || !AddToBank(house_, -bank) || !Log(id, kNoTable, "open", bank) ||
      !transaction.Commit()) {
    return std::nullopt;
  }
  return id;
}

bool ClubStore::CloseGuest(AccountId guest) {
  std::lock_guard guard(lock_);
  return CloseGuestLocked(guest);
}

// The caller must hold lock_: CloseGuest takes it first, and ReturnAllChips already has it.
bool ClubStore::CloseGuestLocked(AccountId guest) {
  SqlDatabase::Transaction transaction(*db_);
  const auto bank = SingleInt(*db_, kSelectBank, guest);
  auto remove = db_->Prepare(kDeleteAccount);
  if (!transaction.Began() || !bank || !remove) return false;
  // The whole bank goes to the house before the account is deleted. A guest leaving with 120000
  // adds 120000 to the house and logs -120000.
  if (!AddToBank(house_, *bank) || !Log(guest, kNoTable, "close", -*bank)) return false;
  // A player's id changes no row, and a guest with chips still at a table is held by the foreign
  // key. Both end here without a commit, so the bank move above does not stand.
  if (!remove->Bind(1, guest).Run() || db_->Changes() != 1) return false;
  return transaction.Commit();
}

std::optional<Cents> ClubStore::Bank(AccountId account) {
  std::lock_guard guard(lock_);
  return SingleInt(*db_, kSelectBank, account);
}

// Row 0 opens a new chips row; any other adds to an existing one. The result carries the row's id,
// needed for later moves, and the bank that is left.
std::optional<ClubStore::BuyIn> ClubStore::MoveToTable(AccountId account, int table, int seat,
                                                       ChipsRowId row, Cents amount) {
  if (amount < 0) return std::nullopt;
  std::lock_guard guard(lock_);
  SqlDatabase::Transaction transaction(*db_);
  const auto bank = SingleInt(*db_, kSelectBank, account);
  if (!transaction.Began() || !bank) return std::nullopt;
  // Only the house may go below zero.
  if (account != house_ && *bank < amount) return std::nullopt;
  if (row == 0) {
    auto insert = db_->Prepare(kInsertRow);
    if (!insert || !insert->Bind(1, account).Bind(2, table).Bind(3, seat).Run()) {
      return std::nullopt;
    }
    row = db_->LastInsertId();
  } else {
    auto owner = db_->Prepare(kSelectRow);
    // The row must belong to the paying account, or its chips would go to someone else.
    if (!owner || !owner->Bind(1, row).Step() || owner->Int(0) != account) return std::nullopt;
  }
  // A new row starts with 0 chips, so both cases add the amount here.
  auto add = db_->Prepare(kAddToRow);
  if (!add || !add->Bind(1, row).Bind(2, amount).Run()) return std::nullopt;
  if (!AddToBank(account, -amount) || !Log(account, table, "buy-in", amount) ||
      !transaction.Commit()) {
    return std::nullopt;
  }
  // The bank was read under the same lock: 50000 less a buy-in of 20000 returns 30000.
  return BuyIn{row, *bank - amount};
}

// Without an amount the whole row is cashed out and deleted; with one the row stays, even at 0.
// From 5000 chips an amount of 2000 leaves 3000 and adds 2000 to the bank. The caller must hold
// lock_. Returns the new bank.
std::optional<Cents> ClubStore::MoveRowToBank(ChipsRowId row, std::optional<Cents> amount) {
  SqlDatabase::Transaction transaction(*db_);
  auto select = db_->Prepare(kSelectRow);
  if (!transaction.Began() || !select || !select->Bind(1, row).Step()) return std::nullopt;
  const AccountId account = select->Int(0);
  const Cents chips = select->Int(1);
  const int table = static_cast<int>(select->Int(2));
  // The values are copied out, so the read is ended before its row is changed.
  select.reset();
  const Cents moved = amount.value_or(chips);
  // Keeps a row from going below zero.
  if (moved < 0 || moved > chips) return std::nullopt;
  if (amount) {
    auto update = db_->Prepare(kAddToRow);
    if (!update || !update->Bind(1, row).Bind(2, -moved).Run()) return std::nullopt;
  } else {
    auto remove = db_->Prepare(kDeleteRow);
    if (!remove || !remove->Bind(1, row).Run()) return std::nullopt;
  }
  const auto bank = SingleInt(*db_, kSelectBank, account);
  if (!bank || !AddToBank(account, moved) || !Log(account, table, "cash-out", moved) ||
      !transaction.Commit()) {
    return std::nullopt;
  }
  return *bank + moved;
}

std::optional<Cents> ClubStore::MoveToBank(ChipsRowId row, Cents amount) {
  std::lock_guard guard(lock_);
  return MoveRowToBank(row, amount);
}

std::optional<Cents> ClubStore::CloseRow(ChipsRowId row) {
  std::lock_guard guard(lock_);
  return MoveRowToBank(row, std::nullopt);
}

std::optional<Cents> ClubStore::Deposit(AccountId account, Cents amount, Cents ceiling) {
  // The house is refused, since it is the one that pays.
  if (amount <= 0 || account == house_) return std::nullopt;
  std::lock_guard guard(lock_);
  SqlDatabase::Transaction transaction(*db_);
  const auto bank = SingleInt(*db_, kSelectBank, account);
  // The ceiling is for the bank after the deposit: with 90000 and a ceiling of 100000, 10000
  // passes and 10001 does not.
  if (!transaction.Began() || !bank || *bank + amount > ceiling) return std::nullopt;
  if (!AddToBank(account, amount) || !AddToBank(house_, -amount) ||
      !Log(account, kNoTable, "deposit", amount) || !transaction.Commit()) {
    return std::nullopt;
  }
  return *bank + amount;
}

// Books a whole hand in one transaction. Seats get their new counts, departed rows are paid to the
// bank and deleted, and the cut goes to the house. For the club's total to hold, these must add up
// to what the rows held before: two rows of 5000 may become 6900 and 3000 with a cut of 100.
bool ClubStore::RecordHand(int table, const HandRecord& record) {
  std::lock_guard guard(lock_);
  SqlDatabase::Transaction transaction(*db_);
  if (!transaction.Began()) return false;
  const auto logResult = [&](const HandRecord::Seat& seat) {
    // A seat without a result leaves no "hand" entry, so HandResults does not list it.
    if (!seat.result) return true;
    const auto account = SingleInt(*db_, kSelectRowOwner, seat.row);
    return account && Log(*account, table, "hand", *seat.result);
  };
  for (const HandRecord::Seat& seat : record.seats) {
    auto update = db_->Prepare(kSetRow);
    if (!update || !update->Bind(1, seat.row).Bind(2, seat.chips).Run()) return false;
    if (!logResult(seat)) return false;
  }
  for (const HandRecord::Seat& seat : record.departed) {
    // Must come before the row is deleted, because logResult finds the account through the row.
    if (!logResult(seat)) return false;
    auto owner = db_->Prepare(kSelectRow);
    if (!owner || !owner->Bind(1, seat.row).Step()) return false;
    const AccountId account = owner->Int(0);
    owner.reset();
    auto remove = db_->Prepare(kDeleteRow);
    if (!remove || !remove->Bind(1, seat.row).Run()) return false;
    if (!AddToBank(account, seat.chips) || !Log(account, table, "won-after-leaving", seat.chips)) {
      return false;
    }
  }
  // A hand without a cut leaves no ledger entry for the house.
  if (record.houseCut != 0 &&
      (!AddToBank(house_, record.houseCut) || !Log(house_, table, "house-cut", record.houseCut))) {
    return false;
  }
  return transaction.Commit();
}

// Chips go back before guests are closed: a guest's chips must first reach its bank to go on to
// the house, and an open row would block the deletion. Each row has its own transaction, so one
// failure does not hold up the rest. Only rows are counted in the result.
int ClubStore::ReturnAllChips() {
  std::lock_guard guard(lock_);
  // The ids are collected first, so that no SELECT is open on the table while its rows are
  // deleted.
  std::vector<ChipsRowId> rows;
  if (auto select = db_->Prepare(kSelectRows)) {
    while (select->Step()) rows.push_back(select->Int(0));
  }
  int returned = 0;
  for (ChipsRowId row : rows) {
    if (MoveRowToBank(row, std::nullopt)) ++returned;
  }
  std::vector<AccountId> guests;
  if (auto select = db_->Prepare(kSelectGuests)) {
    while (select->Step()) guests.push_back(select->Int(0));
  }
  for (AccountId guest : guests) CloseGuestLocked(guest);
  return returned;
}

// Opening, buying in, cashing out, depositing and closing a guest each move equal amounts between
// two places, so they leave this sum unchanged. In a new database it is 0, with the house's
// negative bank balancing the others.
Cents ClubStore::TotalChips() {
  std::lock_guard guard(lock_);
  return SingleInt(*db_, kSumBanks).value_or(0) + SingleInt(*db_, kSumRows).value_or(0);
}

Cents ClubStore::ChipsAtTables() {
  std::lock_guard guard(lock_);
  return SingleInt(*db_, kSumRows).value_or(0);
}

// The results come in the order they were booked, oldest first.
std::vector<Cents> ClubStore::HandResults(AccountId account) {
  std::lock_guard guard(lock_);
  std::vector<Cents> results;
  auto statement = db_->Prepare(kSelectHandResults);
  if (!statement) return results;
  statement->Bind(1, account);
  while (statement->Step()) results.push_back(statement->Int(0));
  return results;
}

// Lists players, guests and the house alike, by id.
std::vector<Account> ClubStore::Accounts() {
  std::lock_guard guard(lock_);
  std::vector<Account> accounts;
  auto statement = db_->Prepare(kSelectAccounts);
  if (!statement) return accounts;
  while (auto account = ReadAccount(*statement)) accounts.push_back(*account);
  return accounts;
}

}  // namespace club
