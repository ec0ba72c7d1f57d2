#pragma once
// The club's open tables: the list the lobby shows (by stake), making a table, finding one
// by its key, and the table PLAY NOW seats a player at. Tables are kept by id; a table that
// is not permanent closes when its last person leaves. Thread-safe.
#include <asio.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "server/io_context_pool.h"
#include "server/table_host.h"

namespace club {

struct LobbySettings {
  int housePlayers = 0;
  int maxTables = 1000;
  int maxWatchers = 64;
  TableTiming timing;
};

class Lobby {
 public:
  // Each table runs on a context of the pool.
  Lobby(IoContextPool& pool, ClubStore& store, const LobbySettings& settings);

  // Null when the club has as many tables as it may.
  std::shared_ptr<TableHost> OpenTable(int gameType, bool permanent);
  // The table of a key of the list ("t,<id>"); null for any other text.
  std::shared_ptr<TableHost> Find(const std::string& key) const;
  // The table with the most players that still has a free seat; a new no-limit table when
  // every table is full.
  std::shared_ptr<TableHost> TableToPlayNow();
  // The table-list answer: four fields per table of the given stakes, then one more.
  Packet TableList(const std::set<int>& stakes) const;
  std::vector<std::shared_ptr<TableHost>> Tables() const;
  // Takes every table off the list (when the club stops).
  std::vector<std::shared_ptr<TableHost>> TakeAll();

  static std::string KeyOf(int tableId) { return "t," + std::to_string(tableId); }

 private:
  void CloseEmpty(int id);

  IoContextPool& pool_;
  ClubStore& store_;
  LobbySettings settings_;
  mutable std::mutex lock_;
  int nextId_ = 1;
  std::map<int, std::shared_ptr<TableHost>> tables_;
};

// The stakes of a list request: "1|2|3", "2", "1|3"...; every stake when it names none.
std::set<int> ParseStakeFilter(const std::string& filter);

}  // namespace club
