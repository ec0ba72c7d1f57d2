/*
 * Checks the chip ledger on a real database file in a temporary folder. Players get their first
 * chips from the house, whose bank goes down by the same amount, so banks and table rows together
 * always have to add up to zero. The tests move chips between bank and table, settle a hand and
 * reopen the file, and compare the balances after each step.
 */
#include "server/club_store.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace club {
namespace {

constexpr Cents kStart = 100'000;

class Store : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }

  // The old store is released before the file is opened again. The data stays in the folder, so a
  // test can call this to play a restart.
  void Reopen() {
    store_.reset();
    std::string error;
    store_ = ClubStore::Open((folder_.path() / "club.db").string(), &error);
    ASSERT_TRUE(store_) << error;
  }

  AccountId AddPlayer(const std::string& name) {
    EXPECT_EQ(store_->AddPlayer(name, "hash-of-" + name, kStart), ClubStore::AddResult::Added);
    return store_->FindPlayer(name)->id;
  }

  TempFolder folder_;
  std::unique_ptr<ClubStore> store_;
};

TEST_F(Store, PlayersAreFundedByTheHouseAndNamesAreUniqueWithoutCase) {
  const AccountId ann = AddPlayer("Ann");
  EXPECT_EQ(store_->AddPlayer("ANN", "x", kStart), ClubStore::AddResult::Exists);
  EXPECT_EQ(store_->Bank(ann), kStart);
  EXPECT_EQ(store_->Bank(store_->House()), -kStart);
  EXPECT_EQ(store_->TotalChips(), 0);
  const auto found = store_->FindPlayer("aNN");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->passwordHash, "hash-of-Ann");
  EXPECT_FALSE(store_->FindPlayer("*house*"));
}

TEST_F(Store, MovesBetweenBankAndTableKeepTheTotal) {
  const AccountId ann = AddPlayer("Ann");
  // Row 0 asks for a new row; later moves pass the row returned here and add to it.
  const auto buyIn = store_->MoveToTable(ann, 1, 3, 0, 20'000);
  ASSERT_TRUE(buyIn);
  EXPECT_EQ(buyIn->bank, kStart - 20'000);
  EXPECT_FALSE(store_->MoveToTable(ann, 1, 3, buyIn->row, kStart));  // more than the bank
  EXPECT_TRUE(store_->MoveToTable(ann, 1, 3, buyIn->row, 5'000));
  EXPECT_EQ(store_->ChipsAtTables(), 25'000);
  // The bank went down by 20'000 and 5'000 and gets 10'000 back, which leaves it 15'000 short;
  // closing the row returns those.
  EXPECT_EQ(store_->MoveToBank(buyIn->row, 10'000), kStart - 15'000);
  EXPECT_FALSE(store_->MoveToBank(buyIn->row, 20'000));  // more than the row holds
  EXPECT_EQ(store_->CloseRow(buyIn->row), kStart);
  EXPECT_EQ(store_->ChipsAtTables(), 0);
  EXPECT_EQ(store_->TotalChips(), 0);
}

TEST_F(Store, TheHouseMayGoBelowZeroAPlayerMayNot) {
  EXPECT_TRUE(store_->MoveToTable(store_->House(), 1, 7, 0, 20'000));
  const AccountId ann = AddPlayer("Ann");
  EXPECT_FALSE(store_->MoveToTable(ann, 1, 0, 0, kStart + 1));
  EXPECT_EQ(store_->TotalChips(), 0);
}

TEST_F(Store, DepositsFillTheBankUpToTheCeiling) {
  const AccountId ann = AddPlayer("Ann");
  // 100'000 plus 400'001 is one cent over the ceiling, and the deposit is refused whole, not cut
  // to fit.
  EXPECT_FALSE(store_->Deposit(ann, 400'001, 500'000));
  EXPECT_EQ(store_->Deposit(ann, 400'000, 500'000), 500'000);
  EXPECT_FALSE(store_->Deposit(ann, 1, 500'000));
  EXPECT_FALSE(store_->Deposit(ann, -5, 500'000));
  EXPECT_EQ(store_->TotalChips(), 0);
}

TEST_F(Store, AHandSetsTheSeatsPaysLeaversAndTheHouse) {
  const AccountId ann = AddPlayer("Ann");
  const AccountId bob = AddPlayer("Bob");
  const auto annRow = store_->MoveToTable(ann, 1, 0, 0, 10'000)->row;
  const auto bobRow = store_->MoveToTable(bob, 1, 1, 0, 10'000)->row;
  // Bob left during the hand with 40.00 and lost the 60.00 he had bet.
  store_->MoveToBank(bobRow, 4'000);
  HandRecord record;
  // Ann's 10'000 and Bob's lost 6'000 make 16'000, less the cut of 100. The record sets the row to
  // this final stack; it is not a difference to add.
  record.seats.push_back({annRow, 15'900});
  record.departed.push_back({bobRow, 0});
  record.houseCut = 100;
  ASSERT_TRUE(store_->RecordHand(1, record));
  EXPECT_EQ(store_->ChipsAtTables(), 15'900);
  EXPECT_EQ(store_->Bank(bob), kStart - 6'000);
  EXPECT_EQ(store_->TotalChips(), 0);
}

TEST_F(Store, ChipsLeftAtTablesGoHomeAfterARestartAndGuestsClose) {
  const AccountId ann = AddPlayer("Ann");
  store_->MoveToTable(ann, 1, 0, 0, 30'000);
  const auto guest = store_->OpenGuest("GUEST_1", 50'000);
  ASSERT_TRUE(guest);
  store_->MoveToTable(*guest, 1, 1, 0, 20'000);
  Reopen();  // as after a kill: nothing was returned
  // The two rows are Ann's and the guest's. The guest's account closes as well, so the house is
  // left owing only Ann's chips.
  EXPECT_EQ(store_->ReturnAllChips(), 2);
  EXPECT_EQ(store_->Bank(ann), kStart);
  EXPECT_FALSE(store_->Bank(*guest));
  EXPECT_EQ(store_->ChipsAtTables(), 0);
  EXPECT_EQ(store_->Bank(store_->House()), -kStart);
  EXPECT_EQ(store_->TotalChips(), 0);
}

}  // namespace
}  // namespace club
