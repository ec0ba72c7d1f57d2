#include "server/hand_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "tests/engine/engine_test_support.h"
#include "tests/server/packet_text.h"

namespace club {
namespace {

using engine::GAME_FIXED_LIMIT;
using engine::GAME_NO_LIMIT;
using engine::GAME_POT_LIMIT;
using std::chrono::seconds;
using ::testing::ElementsAre;

// Records every message as a line; a message of each member's own is written
// "<name>: <line>", and once for a watcher.
class Recorder : public HandChannel {
 public:
  void ToAll(const Packet& packet) override { lines.push_back(testing::PacketText(packet).substr(4)); }
  void ToEach(const std::function<Packet(const SeatOccupant*)>& build) override {
    for (const SeatOccupant* occupant : members) {
      lines.push_back(occupant->name + ": " + testing::PacketText(build(occupant)).substr(4));
    }
    lines.push_back("watcher: " + testing::PacketText(build(nullptr)).substr(4));
  }

  std::vector<const SeatOccupant*> members;
  std::vector<std::string> lines;
};

class Hand : public ::testing::Test {
 protected:
  SeatOccupant& Seat(int seat, const char* name, Cents stack, int botType = 0) {
    auto& occupant = occupants_[seat];
    occupant = std::make_unique<SeatOccupant>();
    occupant->name = name;
    occupant->stack = stack;
    occupant->botType = botType;
    if (!botType) recorder_.members.push_back(occupant.get());
    return *occupant;
  }

  // Hole cards in seat order, then the flop, turn and river.
  void Deal(int gameType, int dealer, std::string_view cards = "") {
    std::array<engine::Card, engine::kDeckSize> deck;
    deck.fill(engine::kNoCard);
    std::size_t n = 0;
    for (std::string_view rest = cards; !rest.empty() && n < deck.size();) {
      const auto space = rest.find(' ');
      deck[n++] = engine::testing::ParseCard(rest.substr(0, space));
      rest = space == std::string_view::npos ? "" : rest.substr(space + 1);
    }
    TableSeats seats{};
    SeatFlags dealtIn{};
    for (auto& [seat, occupant] : occupants_) {
      seats[static_cast<std::size_t>(seat)] = occupant.get();
      dealtIn[static_cast<std::size_t>(seat)] = occupant->stack > 0;
      startTotal_ += occupant->stack;
    }
    hand_ = std::make_unique<HandFlow>(StakesFor(gameType), timing_, seats, dealtIn, dealer,
                                       recorder_, cards.empty() ? Deck() : Deck(deck));
    hand_->Start(now_);
  }

  std::vector<std::string> Take() { return std::exchange(recorder_.lines, {}); }

  void Wait(Duration time) {
    now_ += time;
    hand_->OnTimer(now_);
  }

  void Act(int seat, int kind, std::optional<Cents> raise = std::nullopt) {
    hand_->OnAction(seat, kind, raise, now_);
  }

  void PostBlinds(int small, int big) {
    hand_->OnBlind(small, 1, now_);
    hand_->OnBlind(big, 2, now_);
  }

  // The rest of an all-in hand: the streets a pause apart, then the showdown.
  void RunOut() {
    for (int street = 0; street < 4; ++street) Wait(timing_.streetPause);
  }

  // Chips at the seats, owed to leavers and cut by the house: what the players brought.
  Cents Total() const {
    Cents total = hand_->HouseCut();
    for (const auto& [seat, occupant] : occupants_) total += occupant->stack;
    for (int seat = 0; seat < engine::kSeatCount; ++seat) total += hand_->DepartedPayout(seat);
    return total;
  }

  TableTiming timing_;
  TimePoint now_{};
  std::map<int, std::unique_ptr<SeatOccupant>> occupants_;
  Recorder recorder_;
  std::unique_ptr<HandFlow> hand_;
  Cents startTotal_ = 0;
};

TEST_F(Hand, HeadsUpHandSendsTheGamesSequence) {
  Seat(0, "Ann", 10'000);
  Seat(3, "Bob", 5'000);
  Deal(GAME_NO_LIMIT, 0, "Ah Kh 2c 7d Qh Jh 10h 3s 4d");
  EXPECT_THAT(Take(), ElementsAre("1|2|0|Ann|100.00|1|3|Bob|50.00|1|0|3|0.10"));

  hand_->OnBlind(3, 1, now_);
  EXPECT_THAT(Take(), ElementsAre("2|1|3|0.10|1|49.90|0.10|0|0.25"));
  hand_->OnBlind(0, 2, now_);
  EXPECT_THAT(Take(), ElementsAre("2|2|0|0.25|1|99.75|0.25|-1|0.00", "Ann: 4|2|14|2|13|2",
                                  "Bob: 4|2|2|4|7|3", "watcher: 4|2|0|4|0|4", "3|2|3"));

  Act(3, 2);
  Act(0, 2);
  EXPECT_THAT(Take(), ElementsAre("5|2|3|0.15|1|49.75|0.25|0", "5|2|0|0.00|1|99.75|0.25|-1",
                                  "6|1|0.50", "4|3|12|2|11|2|10|2", "3|3|3"));

  Act(3, 3, 100);
  Act(0, 3, 200);  // calls 1.00 and raises 2.00
  Act(3, 2);
  EXPECT_THAT(Take(), ElementsAre("5|3|3|1.00|1|48.75|1.00|0", "5|3|0|2.00|1|96.75|3.00|3",
                                  "5|2|3|2.00|1|46.75|3.00|-1", "6|1|6.20", "4|4|3|1", "3|4|3"));

  Act(3, 2);
  Act(0, 2);
  Act(3, 2);
  Act(0, 3, 500);
  Act(3, 1);
  EXPECT_THAT(Take(), ElementsAre("5|2|3|0.00|1|46.75|0.00|0", "5|2|0|0.00|1|96.75|0.00|-1",
                                  "6|1|6.20", "4|5|4|3", "3|5|3", "5|2|3|0.00|1|46.75|0.00|0",
                                  "5|3|0|5.00|1|91.75|5.00|3", "5|1|3|4|46.75|0.00|-1",
                                  "6|1|11.20", "9|1|1|0|11.20", "7"));
  EXPECT_TRUE(hand_->IsOver());
  EXPECT_EQ(occupants_[0]->stack, 10'295);
  EXPECT_EQ(hand_->HouseCut(), 30);
  EXPECT_EQ(Total(), startTotal_);
  // A newcomer between hands sees the table as the others do after the winners.
  TableSnapshot snapshot;
  hand_->Describe(snapshot);
  EXPECT_EQ(snapshot.state, engine::TABLE_HAND_OVER);
  EXPECT_EQ(snapshot.street, engine::STREET_DEAL);
  EXPECT_TRUE(snapshot.pots.empty());
  EXPECT_EQ(snapshot.seatToAct, -1);
}

TEST_F(Hand, AllInPlayersSeeTheBoardRunOutAndTheShowdown) {
  Seat(1, "Ann", 1'000);
  Seat(2, "Bob", 3'000);
  Seat(4, "Cid", 3'000);
  // Ann has aces, Bob kings, Cid queens; the board gives nobody more.
  Deal(GAME_NO_LIMIT, 1, "As Ad Ks Kd Qs Qd 2c 7h 9d 3s 4h");
  PostBlinds(2, 4);
  Take();
  Act(1, 3, 975);  // all in for 10.00
  Act(2, 3, 2'000);  // all in for 30.00
  Act(4, 2);  // calls all in
  EXPECT_THAT(Take(), ElementsAre("5|3|1|10.00|5|0.00|10.00|2", "5|3|2|29.90|5|0.00|30.00|4",
                                  "5|2|4|29.75|5|0.00|30.00|-1", "6|2|29.00|39.00"));
  Wait(timing_.streetPause);
  EXPECT_THAT(Take(), ElementsAre("4|3|2|4|7|2|9|3"));
  Wait(timing_.streetPause);
  Wait(timing_.streetPause);
  EXPECT_THAT(Take(), ElementsAre("4|4|3|1", "4|5|4|2"));
  Wait(timing_.streetPause);
  // Shown from the seat after the dealer; only winners show, nobody asked to.
  EXPECT_THAT(Take(), ElementsAre("8|2|1|13|1|13|3", "8|4|0", "8|1|1|14|1|14|3",
                                  "9|2|1|1|29.00|1|2|39.00", "7"));
  EXPECT_EQ(occupants_[1]->stack, 2'900);
  EXPECT_EQ(occupants_[2]->stack, 3'900);
  EXPECT_EQ(occupants_[4]->stack, 0);
  EXPECT_EQ(Total(), startTotal_);
}

TEST_F(Hand, SplitPotsGiveTheOddCentFirstAfterTheDealer) {
  Seat(0, "Ann", 1'005);
  Seat(5, "Bob", 1'005);
  Seat(6, "Cid", 1'005);
  Deal(GAME_NO_LIMIT, 5, "Ah 2d Ad 2h Kc Qc 9s 9h 9c 9d 5s");
  PostBlinds(6, 0);
  Act(5, 3, 980);  // all in 10.05
  Act(6, 2);
  Act(0, 2);
  RunOut();
  // Four nines with an ace for Ann and Bob, a king for Cid: 30.15 less 1.00 cut, split.
  EXPECT_EQ(occupants_[0]->stack + occupants_[5]->stack, 2'915);
  EXPECT_EQ(occupants_[0]->stack, 1'458);  // the first winner after the dealer
  EXPECT_EQ(occupants_[5]->stack, 1'457);
  EXPECT_EQ(occupants_[6]->stack, 0);
  EXPECT_EQ(Total(), startTotal_);
}

TEST_F(Hand, TheClockChecksOrFoldsForAPlayerWhoDoesNotAct) {
  Seat(0, "Ann", 10'000);
  Seat(1, "Bob", 10'000);
  Seat(2, "Cid", 10'000);
  Deal(GAME_FIXED_LIMIT, 0);
  PostBlinds(1, 2);
  Take();
  // Ann's game shows her turn late, behind the effects of the moves before, and says her
  // clock runs: she has 30 seconds and a second's slack from then.
  Wait(seconds(12));
  hand_->OnTurnStarted(0, now_);
  Wait(timing_.actionClock);
  EXPECT_TRUE(Take().empty());
  Wait(seconds(1));
  EXPECT_THAT(Take(), ElementsAre("5|1|0|4|100.00|0.00|1"));
  // Without the game's word the clock runs from the turn, after a grace.
  Wait(timing_.actionClock);
  EXPECT_TRUE(Take().empty());
  Wait(timing_.turnGrace);
  EXPECT_THAT(Take(), ElementsAre("5|1|1|4|97.50|2.50|-1", "6|1|7.50", "9|1|1|2|7.50", "7"));
  EXPECT_EQ(Total(), startTotal_);
}

TEST_F(Hand, TheClockChecksWhenNothingIsToCall) {
  Seat(0, "Ann", 10'000);
  Seat(1, "Bob", 10'000);
  Deal(GAME_FIXED_LIMIT, 0);
  PostBlinds(1, 0);
  Act(1, 2);
  Take();
  Wait(timing_.turnGrace + timing_.actionClock);  // Ann, the big blind, may check
  EXPECT_EQ(Take().at(0), "5|2|0|0.00|1|95.00|5.00|-1");
}

TEST_F(Hand, RefusedBlindsPassOnAndTooFewPlayersEndTheHand) {
  Seat(0, "Ann", 10'000);
  Seat(1, "Bob", 10'000);
  Seat(2, "Cid", 10'000);
  Deal(GAME_NO_LIMIT, 0);
  Take();
  hand_->OnBlind(1, 3, now_);
  EXPECT_THAT(Take(), ElementsAre("2|3|1|3|100.00|0.00|2|0.10"));
  hand_->OnBlind(2, 1, now_);
  Take();
  // The big blind's time runs out: nobody is left to post it.
  Wait(timing_.turnGrace + timing_.actionClock);
  EXPECT_THAT(Take(), ElementsAre("2|3|0|3|100.00|0.00|-1|0.00", "7"));
  EXPECT_TRUE(hand_->IsOver());
  EXPECT_EQ(occupants_[2]->stack, 10'000);  // the small blind came back
  EXPECT_EQ(hand_->HouseCut(), 0);
}

TEST_F(Hand, MovesThatDoNotFitAreIgnored) {
  Seat(0, "Ann", 10'000);
  Seat(1, "Bob", 10'000);
  Seat(2, "Cid", 10'000);
  Deal(GAME_NO_LIMIT, 0);
  hand_->OnBlind(2, 1, now_);  // not Cid's turn
  hand_->OnBlind(1, 7, now_);  // no such choice
  Act(1, 2);                   // no betting yet
  EXPECT_THAT(Take(), ElementsAre("1|3|0|Ann|100.00|1|1|Bob|100.00|1|2|Cid|100.00|1|0|1|0.10"));
  PostBlinds(1, 2);
  Take();
  Act(1, 1);                // not Bob's turn
  Act(0, 3, 10);            // below the current bet of 0.25
  Act(0, 3, 10'000);        // more than Ann has after the call
  Act(0, 3);                // no amount
  Act(0, 9);
  EXPECT_TRUE(Take().empty());
  Act(0, 3, 9'975);  // everything
  EXPECT_EQ(Take().at(0), "5|3|0|100.00|5|0.00|100.00|1");
}

TEST_F(Hand, FixedLimitAllowsFourBetsOrRaisesAPlayerAndRound) {
  Seat(0, "Ann", 50'000);
  Seat(1, "Bob", 50'000);
  Deal(GAME_FIXED_LIMIT, 0);
  PostBlinds(1, 0);
  Take();
  for (int round = 0; round < 4; ++round) {
    Act(1, 3, 500);
    Act(0, 3, 500);
  }
  EXPECT_EQ(Take().size(), 8u);
  Act(1, 3, 500);  // Bob's fifth
  EXPECT_TRUE(Take().empty());
  Act(1, 2);
  EXPECT_EQ(Take().at(0), "5|2|1|5.00|1|455.00|45.00|-1");
}

TEST_F(Hand, APlayerWhoLeavesToActIsAnnouncedWithTheNextToAct) {
  Seat(0, "Ann", 10'000);
  Seat(1, "Bob", 10'000);
  Seat(2, "Cid", 10'000);
  Deal(GAME_NO_LIMIT, 0);
  PostBlinds(1, 2);
  Take();
  SeatOccupant* ann = occupants_[0].get();
  EXPECT_EQ(hand_->Depart(0, ann, now_), 10'000);
  EXPECT_THAT(Take(), ElementsAre("15|0|1|0.00"));
  Act(1, 1);
  EXPECT_THAT(Take(), ElementsAre("5|1|1|4|99.90|0.10|-1", "6|1|0.35", "9|1|1|2|0.35", "7"));
  EXPECT_EQ(occupants_[2]->stack, 10'010);
}

TEST_F(Hand, APlayerAllInWhoLeavesKeepsItsClaim) {
  Seat(0, "Ann", 1'000);
  Seat(1, "Bob", 10'000);
  Deal(GAME_NO_LIMIT, 1, "As Ad Ks Kd 2c 7h 9d 3s 4h");
  PostBlinds(0, 1);
  Act(0, 3, 975);  // all in
  EXPECT_EQ(hand_->Depart(0, occupants_[0].get(), now_), 0);
  Act(1, 2);
  RunOut();
  ASSERT_TRUE(hand_->IsOver());
  EXPECT_EQ(hand_->DepartedPayout(0), 1'900);  // 20.00 less the cut, for her bank
  EXPECT_EQ(occupants_[1]->stack, 9'000);
}

TEST_F(Hand, HousePlayersPlayAHandThroughOnTheirOwn) {
  for (int seat = 0; seat < 4; ++seat) {
    Seat(seat, "House", 20'000, engine::BOT_PASSIVE + seat % 3);
  }
  Deal(GAME_POT_LIMIT, 3);
  for (int step = 0; step < 200 && !hand_->IsOver(); ++step) Wait(timing_.houseThink);
  EXPECT_TRUE(hand_->IsOver());
  EXPECT_EQ(Total(), startTotal_);
  EXPECT_EQ(Take().back(), "7");
}

TEST_F(Hand, ACancelledHandGivesEveryBetBack) {
  Seat(0, "Ann", 10'000);
  Seat(1, "Bob", 10'000);
  Seat(2, "Cid", 10'000);
  Deal(GAME_NO_LIMIT, 0);
  PostBlinds(1, 2);
  Act(0, 3, 500);
  hand_->Depart(0, occupants_[0].get(), now_);
  Act(1, 2);
  Act(2, 2);
  hand_->Cancel();
  EXPECT_TRUE(hand_->IsOver());
  EXPECT_EQ(occupants_[1]->stack, 10'000);
  EXPECT_EQ(occupants_[2]->stack, 10'000);
  EXPECT_EQ(hand_->DepartedPayout(0), 525);
  EXPECT_EQ(hand_->HouseCut(), 0);
}

}  // namespace
}  // namespace club
