#pragma once
// Every open connection of the club by member id, how many come from each address, and
// which connection each account is logged in on. Thread-safe.
#include <asio/ip/address.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "server/club_store.h"
#include "server/table_seat.h"

namespace club {

class ClubConnection;

class MemberDirectory {
 public:
  explicit MemberDirectory(int connectionsPerAddress, int maxConnections)
      : perAddress_(connectionsPerAddress), maxConnections_(maxConnections) {}

  // A new id; 0 when the address, or the club, has as many connections as it may.
  MemberId Add(const std::shared_ptr<ClubConnection>& connection, const asio::ip::address& from);
  void Remove(MemberId member, const asio::ip::address& from);
  std::shared_ptr<ClubConnection> Find(MemberId member) const;
  // Records that the account is logged in on this member; the member it was logged in on
  // before, if any, for the caller to send away.
  std::shared_ptr<ClubConnection> ClaimAccount(AccountId account, MemberId member);
  void ReleaseAccount(AccountId account, MemberId member);
  std::vector<std::shared_ptr<ClubConnection>> All() const;

 private:
  int perAddress_;
  int maxConnections_;
  mutable std::mutex lock_;
  MemberId nextId_ = 1;
  std::map<MemberId, std::weak_ptr<ClubConnection>> members_;
  std::map<asio::ip::address, int> perAddressCount_;
  std::map<AccountId, MemberId> accounts_;
};

}  // namespace club
