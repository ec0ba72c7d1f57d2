#pragma once
// A SQLite connection with prepared statements kept for reuse and transactions that roll
// back unless committed. It holds no statement of the club's own: those are all in the
// store, so that the database can be swapped for another.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace club {

class SqlStatement {
 public:
  explicit SqlStatement(sqlite3_stmt* statement) : statement_(statement) {}
  ~SqlStatement() { Reset(); }
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // Parameters are numbered from 1, as SQLite numbers them.
  SqlStatement& Bind(int index, std::int64_t value);
  SqlStatement& Bind(int index, std::string_view text);
  SqlStatement& BindNull(int index);

  // Runs to the next row: true while a row is there, false when done or on an error
  // (Failed() tells which).
  bool Step();
  bool Failed() const { return failed_; }
  // Runs a statement that returns no rows; true on success.
  bool Run();

  std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) const;
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

 private:
  void Reset();

  sqlite3_stmt* statement_;
  bool failed_ = false;
};

class SqlDatabase {
 public:
  // Opens or creates the file (":memory:" for a database in memory); nothing on failure,
  // with the reason in `error`.
  static std::unique_ptr<SqlDatabase> Open(const std::string& path, std::string* error);
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  // A statement prepared once and reset after each use; null when it does not compile.
  std::unique_ptr<SqlStatement> Prepare(const char* sql);
  // Runs one or more statements that return no rows.
  bool Execute(const char* sql);
  std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  int Changes() const { return sqlite3_changes(db_); }
  std::string LastError() const { return sqlite3_errmsg(db_); }

  // A write transaction: rolled back when it goes out of scope without Commit().
  class Transaction {
   public:
    explicit Transaction(SqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Began() const { return began_; }
    bool Commit();

   private:
    SqlDatabase& db_;
    bool began_;
    bool done_ = false;
  };

 private:
  explicit SqlDatabase(sqlite3* db) : db_(db) {}

  sqlite3* db_;
  std::map<const char*, sqlite3_stmt*> prepared_;
};

}  // namespace club
