/*
 * Drives a single table directly, without a network, and reads what each member would have been
 * sent. Join, Game and Send pass a member's requests to the table, and Take returns that member's
 * lines since the last Take and empties the list. The time is handed in as t_.now, and Wait and
 * WaitUntil let the table's timers run. Most tests end by checking that the store's chips still
 * add up to zero.
 */
#include "server/club_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/server/table_harness.h"

namespace club {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TableHarness;

constexpr MemberId kAnn = 1;
constexpr MemberId kBob = 2;
constexpr MemberId kCid = 3;

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// The defaults give a no-limit table without computer players; a derived fixture passes other
// values through the constructor.
class Table : public ::testing::Test {
 protected:
  explicit Table(int gameType = engine::GAME_NO_LIMIT, int housePlayers = 0)
      : t_(gameType, housePlayers) {}

  // Joins, sits at the seat and buys in 200.00.
  void SeatPlayer(MemberId id, const std::string& name, int seat) {
    t_.table->Join(t_.Player(id, name), t_.now);
    t_.Game(id, {"14", std::to_string(seat)});
    t_.Game(id, {"10", "200.0000000000"});
  }

  // This empties the watcher's list, so a hand start is reported once and other lines read with it
  // are lost. The closing bar in the prefix keeps messages 10 to 15 from matching.
  bool HandRunning(MemberId watcher) {
    for (const std::string& line : t_.Take(watcher)) {
      if (StartsWith(line, "222|1|")) return true;
    }
    return false;
  }

  // The store's records agree with the table: every chip is somewhere.
  void ExpectChipsKept() { EXPECT_EQ(t_.store->TotalChips(), 0); }

  TableHarness t_;
};

TEST_F(Table, AWatcherSitsBuysInAndTheOthersAreTold) {
  t_.table->Join(t_.Player(kAnn, "Ann"), t_.now);
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("4|1|||||2"));
  t_.Game(kAnn, {"13"});
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|21|7|2|0|1|0.00", "222|13||2|1|0|-1|-1|0|0.00"));

  t_.table->Join(t_.Player(kBob, "Bob"), t_.now);
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("4|3"));
  t_.Game(kAnn, {"14", "5"});
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|14|2|5|1000.00"));
  // Bob's list still begins with the answer to his own join, which had not been taken yet.
  EXPECT_THAT(t_.Take(kBob), ElementsAre("4|1|||||2", "222|14|3|5|Ann"));
  t_.Game(kAnn, {"12", "2", "1"});
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|11|1000.00"));
  t_.Game(kAnn, {"10", "200.0000000000"});
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|10|1|200.00|800.00"));
  EXPECT_THAT(t_.Take(kBob), ElementsAre("222|10|3|5|200.00"));

  t_.Game(kBob, {"13"});
  EXPECT_THAT(t_.Take(kBob),
              ElementsAre("222|21|7|2|1|1|0.00", "222|13||2|1|1|5|Ann|1|200.00|0.00|0|-1|-1|0|0.00"));
  EXPECT_EQ(t_.store->ChipsAtTables(), 20'000);
  ExpectChipsKept();
}

TEST_F(Table, SitAndBuyInAreRefusedWhenTheyDoNotFit) {
  t_.table->Join(t_.Player(kAnn, "Ann"), t_.now);
  t_.table->Join(t_.Player(kBob, "Bob"), t_.now);
  t_.Game(kAnn, {"10", "50"});   // not seated
  t_.Game(kAnn, {"14", "8"});    // no such seat
  t_.Game(kAnn, {"14", "x"});
  t_.Game(kAnn, {"14", "2"});
  t_.Game(kBob, {"14", "2"});    // taken
  t_.Game(kAnn, {"14", "3"});    // already seated
  // Bob's refusal is thrown away here; the check that follows covers Ann's answers in the order of
  // her requests.
  t_.Take(kBob);
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("4|1|||||2", "4|3", "222|10|0", "222|14|1", "222|14|1",
                                         "222|14|2|2|1000.00", "222|14|1"));
  t_.Game(kAnn, {"10", "2000.01"});  // above the table's 2000.00
  t_.Game(kAnn, {"10", "-5"});
  t_.Game(kAnn, {"10", "1e9"});
  t_.Game(kAnn, {"10", "1000.01"});  // more than the bank
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|10|0", "222|10|0", "222|10|0", "222|10|0"));
  t_.Game(kAnn, {"10", "1000"});
  // Exactly the whole bank was accepted just before, so now even one cent is too much.
  t_.Game(kAnn, {"10", "0.01"});  // the bank is empty now
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|10|1|1000.00|0.00", "222|10|0"));
  ExpectChipsKept();
}

TEST_F(Table, TheCashierFillsTheBankToItsCeiling) {
  t_.table->Join(t_.Player(kAnn, "Ann"), t_.now);
  t_.Take(kAnn);
  t_.Game(kAnn, {"11", "3000.0000000000"});
  // 4000.00 plus 1000.01 would be 5000.01. A refused or unreadable amount is answered with the
  // unchanged bank, so the client shows the right figure in each case.
  t_.Game(kAnn, {"11", "1000.01"});  // beyond 5000.00: refused, the bank is told again
  t_.Game(kAnn, {"11", "1000"});
  t_.Game(kAnn, {"11", "nothing"});
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|11|4000.00", "222|11|4000.00", "222|11|5000.00",
                                         "222|11|5000.00"));
  ExpectChipsKept();
}

TEST_F(Table, TwoPlayersGetAHandDealtWithTheirOwnCards) {
  SeatPlayer(kAnn, "Ann", 1);
  SeatPlayer(kBob, "Bob", 4);
  t_.Take(kAnn);
  t_.Take(kBob);
  t_.Wait(std::chrono::seconds(1));
  const auto ann = t_.Take(kAnn);
  ASSERT_EQ(ann.size(), 1u);
  EXPECT_TRUE(StartsWith(ann[0], "222|1|2|1|Ann|200.00|1|4|Bob|200.00|1|")) << ann[0];
  // The small blind is the one after the dealer.
  const bool annDeals = StartsWith(ann[0], "222|1|2|1|Ann|200.00|1|4|Bob|200.00|1|1|4|");
  const MemberId small = annDeals ? kBob : kAnn;
  const MemberId big = annDeals ? kAnn : kBob;
  t_.Take(kBob);
  t_.Game(small, {"2", "1"});
  t_.Game(big, {"2", "2"});
  const auto lines = t_.Take(small);
  // The four lines are the small blind, the big blind, the cards and the first turn.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(StartsWith(lines[2], "222|4|2|")) << lines[2];
  // This is the form with both cards face down, as a watcher gets it; a player must get real
  // cards.
  EXPECT_NE(lines[2], "222|4|2|0|4|0|4");
  EXPECT_NE(lines[2], t_.Take(big)[2]);  // each has its own cards
  EXPECT_TRUE(StartsWith(lines[3], "222|3|2|"));
}

TEST_F(Table, APlayerWhoLeavesDuringAHandTakesHomeWhatIsNotInThePot) {
  SeatPlayer(kAnn, "Ann", 0);
  SeatPlayer(kBob, "Bob", 1);
  SeatPlayer(kCid, "Cid", 2);
  t_.Wait(std::chrono::seconds(1));
  // Everybody posts what is asked and calls; Ann leaves once she has put in a bet.
  for (int step = 0; step < 20; ++step) {
    // The dealer is not known, so everybody offers both blinds again and again; the table takes
    // the one that fits the turn and ignores the others.
    for (MemberId id : {kAnn, kBob, kCid}) {
      t_.Game(id, {"2", "1"});
      t_.Game(id, {"2", "2"});
    }
  }
  const Cents annBank = *t_.store->Bank(t_.store->FindPlayer("Ann")->id);
  t_.table->Leave(kAnn, t_.now);
  EXPECT_THAT(t_.Take(kBob), Contains(::testing::StartsWith("222|15|0|")));
  // Her stack of 20'000 comes back less what she has put in the pot, at most a big blind of 25.
  const Cents home = *t_.store->Bank(t_.store->FindPlayer("Ann")->id) - annBank;
  EXPECT_GE(home, 20'000 - 25);
  EXPECT_LE(home, 20'000);
  ExpectChipsKept();
  // Bob and Cid play on to the end of the hand; the record then holds only their chips.
  ASSERT_TRUE(t_.WaitUntil([&] {
    for (const std::string& line : t_.Take(kBob)) {
      if (line == "222|7") return true;
    }
    return false;
  }));
  ExpectChipsKept();
  const AccountId ann = t_.store->FindPlayer("Ann")->id;
  EXPECT_EQ(*t_.store->Bank(ann), annBank + home);
  // The ledger has her loss: what she bet and left behind.
  EXPECT_THAT(t_.store->HandResults(ann), ElementsAre(home - 20'000));
  EXPECT_EQ(t_.store->HandResults(t_.store->FindPlayer("Bob")->id).size(), 1u);
}

TEST_F(Table, ABuyInDuringAHandComesAtTheNextHand) {
  SeatPlayer(kAnn, "Ann", 0);
  SeatPlayer(kBob, "Bob", 1);
  t_.Wait(std::chrono::seconds(1));
  t_.Take(kAnn);
  t_.Game(kAnn, {"10", "100"});
  // Code 2 means accepted for later. The bank pays at once, 800.00 less 100.00, and the store
  // already counts 200.00, 200.00 and 100.00 at the table.
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("222|10|2", "222|11|700.00"));
  EXPECT_EQ(t_.store->ChipsAtTables(), 50'000);
  ExpectChipsKept();
  // Nobody acts: the clock folds or checks for them until the hand ends.
  ASSERT_TRUE(t_.WaitUntil([&] { return HandRunning(kBob); }));
  ExpectChipsKept();
}

TEST_F(Table, ChatIsRelayedFromTheSendersSeatAndNeverEchoed) {
  SeatPlayer(kAnn, "Ann", 2);
  t_.table->Join(t_.Player(kBob, "Bob"), t_.now);
  t_.table->Join(t_.Player(kCid, "Cid"), t_.now);
  t_.Take(kAnn);
  t_.Take(kBob);
  t_.Take(kCid);
  // Ann claims seat 5 and a long nick; she is at seat 2.
  t_.Send(kAnn, PacketBuilder(kSocial).Text("").Int(1).Int(5).Text("AnnWithAVeryLongNickname").Text("hi"));
  EXPECT_THAT(t_.Take(kAnn), IsEmpty());
  // The first field is the sender's seat plus one, the fourth the seat itself, whatever the sender
  // claimed. The nick is cut to 20 characters.
  EXPECT_THAT(t_.Take(kBob), ElementsAre("6|3|1|2|AnnWithAVeryLongNick|hi"));
  EXPECT_THAT(t_.Take(kCid), ElementsAre("6|3|1|2|AnnWithAVeryLongNick|hi"));
  // A watcher has no seat.
  t_.Send(kBob, PacketBuilder(kSocial).Text("").Int(1).Int(0).Text("Bob").Text("yo"));
  // For a watcher the first field is empty and the seat is -1.
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("6||1|-1|Bob|yo"));
  // Addressed to seat 2 (field "3"): only Ann.
  t_.Send(kCid, PacketBuilder(kSocial).Text("3").Int(4));
  EXPECT_THAT(t_.Take(kAnn), ElementsAre("6||4"));
  EXPECT_THAT(t_.Take(kBob), IsEmpty());
  // A picture index beyond the built-in ones, or an unknown kind, goes nowhere.
  t_.Send(kAnn, PacketBuilder(kSocial).Text("").Int(2).Int(12));
  t_.Send(kAnn, PacketBuilder(kSocial).Text("").Int(3));
  // Index 11 is the highest that passes, and its line is the only one of the three that Bob gets.
  t_.Send(kAnn, PacketBuilder(kSocial).Text("").Int(2).Int(11));
  EXPECT_THAT(t_.Take(kBob), ElementsAre("6|3|2|11"));
}

TEST_F(Table, PicturesAndVoiceAreRelayedOnlyWhenTheirHeaderFits) {
  SeatPlayer(kAnn, "Ann", 0);
  t_.table->Join(t_.Player(kBob, "Bob"), t_.now);
  t_.Take(kBob);
  std::vector<std::uint8_t> picture(40 + 68 * 50 * 3, 0);
  wire::WriteU32(&picture[4], 1);
  wire::WriteU32(&picture[8], 68);
  wire::WriteU32(&picture[16], 50);
  wire::WriteU32(&picture[24], 68 * 50 * 3);
  t_.Send(kAnn, PacketBuilder(kBinary, kBinaryChannel).Text("").Binary(picture));
  // The packets are looked at before Take empties the list, because the text lines do not show the
  // channel.
  const auto& received = t_.output.received[kBob];
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].channel, kBinaryChannel);
  EXPECT_EQ(testing::PacketText(received[0]), "10|1||<10240 bytes>");
  t_.Take(kBob);
  picture.pop_back();  // one byte short of its header's count
  t_.Send(kAnn, PacketBuilder(kBinary, kBinaryChannel).Text("").Binary(picture));
  std::vector<std::uint8_t> voice(16 + 100, 0x80);
  wire::WriteU32(&voice[4], 2);
  // The header claims 101 bytes but only 100 follow its 16, so the voice message is dropped. With
  // the count corrected to 100 the same bytes go through.
  wire::WriteU32(&voice[8], 101);
  t_.Send(kAnn, PacketBuilder(kBinary, kBinaryChannel).Text("").Binary(voice));
  EXPECT_THAT(t_.Take(kBob), IsEmpty());
  wire::WriteU32(&voice[8], 100);
  t_.Send(kAnn, PacketBuilder(kBinary, kBinaryChannel).Text("").Binary(voice));
  EXPECT_THAT(t_.Take(kBob), ElementsAre("10|1||<116 bytes>"));
}

TEST_F(Table, ClosingReturnsEveryChipToItsOwner) {
  SeatPlayer(kAnn, "Ann", 0);
  SeatPlayer(kBob, "Bob", 1);
  t_.Wait(std::chrono::seconds(1));
  // Both offer the small blind and the one whose turn it is gets it in, so there are chips in the
  // pot when the table closes.
  t_.Game(kAnn, {"2", "1"});
  t_.Game(kBob, {"2", "1"});
  t_.table->Close();
  EXPECT_EQ(t_.store->ChipsAtTables(), 0);
  EXPECT_EQ(t_.store->Bank(t_.store->FindPlayer("Ann")->id), TableHarness::kStartingBank);
  EXPECT_EQ(t_.store->Bank(t_.store->FindPlayer("Bob")->id), TableHarness::kStartingBank);
  ExpectChipsKept();
}

class HouseTable : public Table {
 protected:
  // Seats run from 0 to 7, so seven computer players leave one free.
  HouseTable() : Table(engine::GAME_FIXED_LIMIT, 7) {}
};

TEST_F(HouseTable, ComputerPlayersPlayAloneAndLeaveASeatForAPerson) {
  EXPECT_EQ(t_.table->Summary().seated.size(), 7u);
  t_.table->Join(t_.Player(kAnn, "Ann"), t_.now);
  t_.Take(kAnn);
  int hands = 0;
  ASSERT_TRUE(t_.WaitUntil([&] {
    // Only the exact line "222|7" counts, which marks the end of a hand.
    for (const std::string& line : t_.Take(kAnn)) hands += line == "222|7" ? 1 : 0;
    return hands >= 3;
  }));
  ExpectChipsKept();
  // Ann takes the free seat; one computer player stands up before the next hand.
  t_.Game(kAnn, {"14", "0"});
  t_.Game(kAnn, {"10", "200"});
  ASSERT_TRUE(t_.WaitUntil([&] { return HandRunning(kAnn); }));
  // Seven computer players and Ann would be eight; one has stood up, so seven are seated and a
  // place is free again.
  EXPECT_EQ(t_.table->Summary().seated.size(), 7u);
  ExpectChipsKept();
}

}  // namespace
}  // namespace club
