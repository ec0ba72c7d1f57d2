/*
 * Keeps the open tables in a map and answers the lobby's requests from it. One mutex covers only
 * the map and the id counter; hosts are opened, closed and asked for summaries outside it, through
 * shared_ptr copies. Open hands each host a callback that leads to CloseEmpty, which takes the
 * table off the map before closing it.
 */
#include "server/lobby.h"

#include <charconv>

#include "server/club_log.h"
#include "server/stakes.h"

namespace club {

std::set<int> ParseStakeFilter(const std::string& filter) {
  std::set<int> stakes;
  std::size_t start = 0;
  // The bar is capped at the size, so the last item moves start to size + 1 and ends the loop:
  // "1|3" gives items at 0 and 2, then start is 4.
  while (start <= filter.size()) {
    const std::size_t bar = std::min(filter.find('|', start), filter.size());
    const std::string item = filter.substr(start, bar - start);
    if (item.size() == 1 && IsGameType(item[0] - '0')) stakes.insert(item[0] - '0');
    start = bar + 1;
  }
  if (stakes.empty()) stakes = {engine::GAME_FIXED_LIMIT, engine::GAME_NO_LIMIT, engine::GAME_POT_LIMIT};
  return stakes;
}

Lobby::Lobby(IoContextPool& pool, ClubStore& store, const LobbySettings& settings)
    : pool_(pool), store_(store), settings_(settings) {}

std::shared_ptr<TableHost> Lobby::OpenTable(int gameType, bool permanent) {
  if (!IsGameType(gameType)) return nullptr;
  TableConfig config;
  config.gameType = gameType;
  config.housePlayers = settings_.housePlayers;
  config.permanent = permanent;
  config.maxWatchers = settings_.maxWatchers;
  config.timing = settings_.timing;
  std::shared_ptr<TableHost> host;
  {
    std::lock_guard guard(lock_);
    // The limit is checked under the same lock as the insertion, so two callers cannot both take
    // the last place.
    if (static_cast<int>(tables_.size()) >= settings_.maxTables) return nullptr;
    config.id = nextId_++;
    host = std::make_shared<TableHost>(pool_.Next(), config, store_);
    tables_[config.id] = host;
  }
  // Called with the lock released: the callback takes lock_, which is not recursive.
  host->Open([this](int id) { CloseEmpty(id); });
  LogLine("table " + std::to_string(config.id) + " opened (stake " + std::to_string(gameType) +
          ")");
  return host;
}

void Lobby::CloseEmpty(int id) {
  std::shared_ptr<TableHost> host;
  {
    std::lock_guard guard(lock_);
    const auto found = tables_.find(id);
    // A repeated call for the same id stops here, so Close is not called twice from this path.
    if (found == tables_.end()) return;
    host = found->second;
    tables_.erase(found);
  }
  host->Close([id] { LogLine("table " + std::to_string(id) + " closed"); });
}

std::shared_ptr<TableHost> Lobby::Find(const std::string& key) const {
  if (key.rfind("t,", 0) != 0) return nullptr;
  int id = 0;
  const auto [end, error] = std::from_chars(key.data() + 2, key.data() + key.size(), id);
  // Rejects trailing text such as "t,5x", and "t," without a number.
  if (error != std::errc() || end != key.data() + key.size()) return nullptr;
  std::lock_guard guard(lock_);
  const auto found = tables_.find(id);
  return found == tables_.end() ? nullptr : found->second;
}

std::shared_ptr<TableHost> Lobby::TableToPlayNow() {
  std::shared_ptr<TableHost> best;
  std::size_t bestSeated = 0;
  for (const auto& host : Tables()) {
    const std::size_t seated = host->Summary().seated.size();
    // The strict comparison keeps the lowest id among equally full tables, since the map is walked
    // in id order.
    if (seated < engine::kSeatCount && (!best || seated > bestSeated)) {
      best = host;
      bestSeated = seated;
    }
  }
  return best ? best : OpenTable(engine::GAME_NO_LIMIT, false);
}

Packet Lobby::TableList(const std::set<int>& stakes) const {
  PacketBuilder list(kTableList);
  for (const auto& host : Tables()) {
    const TableSummary summary = host->Summary();
    if (!stakes.count(summary.gameType)) continue;
    std::string seats;
    for (const auto& [seat, name] : summary.seated) {
      if (!seats.empty()) seats += ',';
      // Seats count from 1 in the message: Ada in seat 0 becomes "1,Ada".
      seats.append(std::to_string(seat + 1)).append(",").append(name);
    }
    list.Text(KeyOf(summary.id)).Int(summary.gameType).Text(seats).Int(summary.people);
  }
  return list.Text("");
}

std::vector<std::shared_ptr<TableHost>> Lobby::Tables() const {
  std::lock_guard guard(lock_);
  std::vector<std::shared_ptr<TableHost>> tables;
  for (const auto& [id, host] : tables_) tables.push_back(host);
  return tables;
}

std::vector<std::shared_ptr<TableHost>> Lobby::TakeAll() {
  std::lock_guard guard(lock_);
  std::vector<std::shared_ptr<TableHost>> tables;
  for (const auto& [id, host] : tables_) tables.push_back(host);
  // From here on CloseEmpty finds none of these ids and returns without closing them.
  tables_.clear();
  return tables;
}

}  // namespace club
