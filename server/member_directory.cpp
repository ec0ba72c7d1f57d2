/*
 * Tracks connections, per-address counts and account logins in three maps under one mutex, so each
 * check and the change after it form one step. Members are held weakly: being listed keeps no
 * connection alive, and lookups give null once it is gone.
 */
#include "server/member_directory.h"

namespace club {

MemberId MemberDirectory::Add(const std::shared_ptr<ClubConnection>& connection,
                              const asio::ip::address& from) {
  std::lock_guard guard(lock_);
  int& count = perAddressCount_[from];
  if (count >= perAddress_ || static_cast<int>(members_.size()) >= maxConnections_) {
    // operator[] above made a zero entry for a new address; a refusal removes it again.
    if (count == 0) perAddressCount_.erase(from);
    return 0;
  }
  ++count;
  const MemberId id = nextId_++;
  members_[id] = connection;
  return id;
}

void MemberDirectory::Remove(MemberId member, const asio::ip::address& from) {
  std::lock_guard guard(lock_);
  // A second Remove must not lower the address count again.
  if (members_.erase(member) == 0) return;
  auto count = perAddressCount_.find(from);
  if (count != perAddressCount_.end() && --count->second <= 0) perAddressCount_.erase(count);
}

std::shared_ptr<ClubConnection> MemberDirectory::Find(MemberId member) const {
  std::lock_guard guard(lock_);
  const auto found = members_.find(member);
  return found == members_.end() ? nullptr : found->second.lock();
}

std::shared_ptr<ClubConnection> MemberDirectory::ClaimAccount(AccountId account, MemberId member) {
  std::lock_guard guard(lock_);
  MemberId& holder = accounts_[account];
  const MemberId older = holder;
  holder = member;
  if (older == 0 || older == member) return nullptr;
  const auto found = members_.find(older);
  return found == members_.end() ? nullptr : found->second.lock();
}

void MemberDirectory::ReleaseAccount(AccountId account, MemberId member) {
  std::lock_guard guard(lock_);
  const auto found = accounts_.find(account);
  // After member 7 takes the account over from 5, a late release by 5 must leave 7's claim in
  // place.
  if (found != accounts_.end() && found->second == member) accounts_.erase(found);
}

std::vector<std::shared_ptr<ClubConnection>> MemberDirectory::All() const {
  std::lock_guard guard(lock_);
  std::vector<std::shared_ptr<ClubConnection>> all;
  for (const auto& [id, connection] : members_) {
    if (auto alive = connection.lock()) all.push_back(std::move(alive));
  }
  return all;
}

}  // namespace club
