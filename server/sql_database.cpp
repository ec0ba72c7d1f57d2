/*
 * Wraps a SQLite connection, its compiled statements and its transactions. SqlDatabase owns the
 * compiled statements; the SqlStatement from Prepare borrows one and resets it when destroyed, so
 * it must be gone before the database is. A failed bind or step stays recorded in failed_ and
 * blocks later steps, so callers can chain binds and check once at the end.
 */
#include "server/sql_database.h"

namespace club {

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    failed_ = true;
  }
  return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) failed_ = true;
  return *this;
}

bool SqlStatement::Step() {
  if (failed_) return false;
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) failed_ = true;
  return false;
}

bool SqlStatement::Run() {
  while (Step()) {
  }
  return !failed_;
}

std::string SqlStatement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  // A NULL column and an empty text both come back as ""; IsNull tells them apart.
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

void SqlStatement::Reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset keeps the bound values, so without this the next user of the statement would
  // inherit them.
  sqlite3_clear_bindings(statement_);
}

std::unique_ptr<SqlDatabase> SqlDatabase::Open(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
  // the same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // The message is copied before the handle is closed. SQLite usually provides a handle even
    // when opening fails, and it still has to be closed.
    if (error) *error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  return std::unique_ptr<SqlDatabase>(new SqlDatabase(db));
}

SqlDatabase::~SqlDatabase() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

std::unique_ptr<SqlStatement> SqlDatabase::Prepare(const char* sql) {
  // The key is the pointer, not the text, so callers should pass string literals or other text
  // that stays in place unchanged. Two live SqlStatements for the same pointer share one compiled
  // statement and would disturb each other.
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    found = prepared_.emplace(sql, statement).first;
  }
  return std::make_unique<SqlStatement>(found->second);
}

bool SqlDatabase::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// BEGIN IMMEDIATE takes the write lock at once instead of at the first write. It fails inside a
// transaction that is already open, and began_ is then false.
SqlDatabase::Transaction::Transaction(SqlDatabase& db)
    : db_(db), began_(db.Execute("BEGIN IMMEDIATE")) {}

SqlDatabase::Transaction::~Transaction() {
  if (began_ && !done_) db_.Execute("ROLLBACK");
}

bool SqlDatabase::Transaction::Commit() {
  if (!began_ || done_) return false;
  // A failed COMMIT leaves done_ false, so the destructor still tries to roll back.
  done_ = db_.Execute("COMMIT");
  return done_;
}

}  // namespace club
