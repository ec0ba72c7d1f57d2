#pragma once
// A club table at work: its ClubTable runs on one io_context (one thread), with one timer
// for the table's next deadline, and its messages go out to the connections of its members.
// Every call may come from any thread.
#include <asio.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "server/club_table.h"

namespace club {

class ClubConnection;

class TableHost : public std::enable_shared_from_this<TableHost>, private TableOutput {
 public:
  TableHost(asio::io_context& io, const TableConfig& config, ClubStore& store);
  ~TableHost() override;

  // Makes the table (it deals as soon as it can). `emptied` runs on the table's thread when
  // the last person left a table that is not permanent (or its creator could not join).
  void Open(std::function<void(int id)> emptied);

  int Id() const { return config_.id; }
  int GameType() const { return config_.gameType; }
  TableSummary Summary() const;

  // Each reports on the table's thread. The connection is where the member's messages go.
  void Join(const MemberInfo& member, std::weak_ptr<ClubConnection> connection,
            std::function<void(bool joined)> done);
  void JoinAsCreator(const MemberInfo& member, std::weak_ptr<ClubConnection> connection,
                     std::function<void(bool joined)> done);
  void Leave(MemberId member, std::function<void()> done);
  void Deliver(MemberId member, Packet packet);
  // Ends a running hand, returns every chip to its owner and closes the table for good.
  void Close(std::function<void()> done);

 private:
  void Admit(const MemberInfo& member, std::weak_ptr<ClubConnection> connection, bool asCreator,
             std::function<void(bool joined)> done);
  // Runs the work on the table's thread with the time, then re-arms the timer.
  void Run(std::function<void(TimePoint now)> work);
  void AfterWork();
  // A table that is not permanent closes once nobody is at it.
  void CloseIfEmpty();
  // What the table sends waits for the end of the work, so that the lobby's summary is
  // up to date before anybody hears of a change.
  void Send(const std::vector<MemberId>& members, const Packet& packet) override;
  void SendOutgoing();

  TableConfig config_;
  ClubStore& store_;
  asio::io_context::executor_type executor_;
  std::map<MemberId, std::weak_ptr<ClubConnection>> connections_;
  std::vector<std::pair<std::vector<MemberId>, std::shared_ptr<const wire::Bytes>>> outgoing_;
  asio::steady_timer timer_;
  std::optional<TimePoint> armedFor_;
  std::unique_ptr<ClubTable> table_;
  bool closed_ = false;
  std::function<void(int)> emptied_;
  mutable std::mutex summaryLock_;
  TableSummary summary_;
};

}  // namespace club
