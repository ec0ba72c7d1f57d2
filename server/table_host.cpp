/*
 * Runs one club table as tasks posted to an io_context, so the table, the connection map, the
 * outgoing queue and the timer need no lock while a single thread runs that context. Work for
 * members passes through AfterWork, which copies the table's summary, sends the queued frames and
 * sets the timer for the next deadline. The summary is also read from other threads, under its own
 * lock. The host must be held by a shared_ptr before Open, and Open must come before members join
 * or send.
 */
#include "server/table_host.h"

#include "server/club_connection.h"

namespace club {

TableHost::TableHost(asio::io_context& io, const TableConfig& config, ClubStore& store)
    : config_(config), store_(store), executor_(io.get_executor()), timer_(io) {
  summary_.id = config.id;
  summary_.gameType = config.gameType;
  summary_.permanent = config.permanent;
}

TableHost::~TableHost() = default;

void TableHost::Open(std::function<void(int)> emptied) {
  emptied_ = std::move(emptied);
  Run([this](TimePoint now) {
    // TableOutput is a private base, so the conversion is made here, inside the class; make_unique
    // could not do it.
    TableOutput& output = *this;
    table_ = std::make_unique<ClubTable>(config_, store_, output, now);
  });
}

TableSummary TableHost::Summary() const {
  std::lock_guard guard(summaryLock_);
  return summary_;
}

void TableHost::Run(std::function<void(TimePoint)> work) {
  // The captured self keeps the host alive until the task has run, which keeps the bare this in
  // the callers' lambdas valid.
  asio::post(executor_, [self = shared_from_this(), work = std::move(work)] {
    if (self->closed_) return;
    work(Clock::now());
    self->AfterWork();
  });
}

void TableHost::AfterWork() {
  // With no table there is no summary or deadline, but a refusal queued by Admit must still go
  // out.
  if (!table_ || closed_) return SendOutgoing();
  {
    std::lock_guard guard(summaryLock_);
    summary_ = table_->Summary();
  }
  SendOutgoing();
  const auto deadline = table_->NextDeadline();
  if (!deadline || deadline == armedFor_) return;
  armedFor_ = deadline;
  // Moving the expiry cancels the wait before it, whose handler then gets an error and returns.
  timer_.expires_at(*deadline);
  timer_.async_wait([weak = weak_from_this()](const std::error_code& error) {
    auto self = weak.lock();
    if (error || !self || self->closed_) return;
    // Cleared first, or AfterWork would take an unchanged deadline for one still armed and set no
    // timer.
    self->armedFor_.reset();
    self->table_->OnTimer(Clock::now());
    self->AfterWork();
  });
}

void TableHost::Join(const MemberInfo& member, std::weak_ptr<ClubConnection> connection,
                     std::function<void(bool)> done) {
  Admit(member, std::move(connection), false, std::move(done));
}

void TableHost::JoinAsCreator(const MemberInfo& member, std::weak_ptr<ClubConnection> connection,
                              std::function<void(bool)> done) {
  Admit(member, std::move(connection), true, std::move(done));
}

void TableHost::Admit(const MemberInfo& member, std::weak_ptr<ClubConnection> connection,
                      bool asCreator, std::function<void(bool)> done) {
  asio::post(executor_, [self = shared_from_this(), member, connection = std::move(connection),
                         asCreator, done = std::move(done)] {
    // Entered before the join, so that what the table sends the newcomer finds a connection when
    // the queue is flushed.
    self->connections_[member.id] = connection;
    const TimePoint now = Clock::now();
    const bool open = !self->closed_ && self->table_;
    const bool joined = open && (asCreator ? self->table_->JoinAsCreator(member, now)
                                           : self->table_->Join(member, now));
    if (!open) self->Send({member.id}, PacketBuilder(asCreator ? kCreateTable : kJoinTable).Int(0));
    done(joined);
    // A refusal goes out before the refused connection is forgotten.
    self->AfterWork();
    // A refused member who is already at the table keeps an entry, since later messages still need
    // it.
    if (!joined && !(open && self->table_->HasMember(member.id))) {
      self->connections_.erase(member.id);
    }
    if (asCreator) self->CloseIfEmpty();
  });
}

void TableHost::Leave(MemberId member, std::function<void()> done) {
  asio::post(executor_, [self = shared_from_this(), member, done = std::move(done)] {
    if (!self->closed_ && self->table_) self->table_->Leave(member, Clock::now());
    // The leaver is told nothing: it is gone before the others hear of it.
    self->connections_.erase(member);
    done();
    self->AfterWork();
    self->CloseIfEmpty();
  });
}

void TableHost::CloseIfEmpty() {
  // Closing is the lobby's: it takes the table off its list first.
  if (!closed_ && table_ && !config_.permanent && !table_->HasMembers() && emptied_) {
    emptied_(Id());
  }
}

void TableHost::Deliver(MemberId member, Packet packet) {
  Run([this, member, packet = std::move(packet)](TimePoint now) {
    table_->OnMessage(member, packet, now);
  });
}

void TableHost::Close(std::function<void()> done) {
  asio::post(executor_, [self = shared_from_this(), done = std::move(done)] {
    if (!self->closed_ && self->table_) self->table_->Close();
    self->closed_ = true;
    self->timer_.cancel();
    done();
  });
}

void TableHost::Send(const std::vector<MemberId>& members, const Packet& packet) {
  if (Frame frame = MakeFrame(packet)) outgoing_.emplace_back(members, std::move(frame));
}

void TableHost::SendOutgoing() {
  // The queue is emptied before sending, so a Send made meanwhile would go to a fresh list.
  // Members without a live connection are skipped.
  for (const auto& [members, frame] : std::exchange(outgoing_, {})) {
    for (MemberId member : members) {
      const auto found = connections_.find(member);
      if (found == connections_.end()) continue;
      if (auto connection = found->second.lock()) connection->SendFrame(frame);
    }
  }
}

}  // namespace club
