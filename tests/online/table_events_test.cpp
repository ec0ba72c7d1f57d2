/*
 * Feeds hand-written field lists to the readers of table messages and checks what they make of
 * them. The first field is the message kind, and each reader takes the rest by position, returning
 * an empty optional when the list can't be used. The tests go from well-formed messages, through
 * values that are replaced by a default or left out, to lists that must be refused whole, and end
 * with a text field that lacks its terminator.
 */
#include "online/table_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace online;

// Numbers are passed as text too, since the readers do the conversion; the order of the arguments
// is the order of the fields.
wire::FieldList Fields(std::initializer_list<std::string> texts) {
  wire::FieldList fields;
  for (const std::string& text : texts) fields.push_back(wire::TextField(text));
  return fields;
}

TEST(TableEvents, ReadsTheMessagesAClubTableSends) {
  // After the kind and a player count of 2 come four fields for each player (seat, name, chips,
  // active), then the dealer, the seat to act and the blind.
  const wire::FieldList newHand =
      Fields({"1", "2", "0", "Ann", "100.00", "1", "3", "Bob", "50.00", "0", "0", "3", "0.10"});
  const auto hand = ReadNewHand(newHand);
  // The optional must be checked with ASSERT before it is dereferenced: EXPECT would carry on, and
  // reading an empty optional is undefined.
  ASSERT_TRUE(hand);
  EXPECT_EQ(EventKind(newHand), GAME_NEW_HAND);
  ASSERT_EQ(hand->seats.size(), 2u);
  EXPECT_EQ(hand->seats[1].seat, 3);
  EXPECT_EQ(hand->seats[1].name, u"Bob");
  EXPECT_FALSE(hand->seats[1].active);
  EXPECT_EQ(hand->dealer, 0);
  EXPECT_EQ(hand->seatToAct, 3);
  EXPECT_DOUBLE_EQ(hand->blind, 0.10);

  // Seat 3 posts 0.10 and is left with status 1, 49.90 chips and a round bet of 0.10; seat 0 is
  // next, with a blind of 0.25.
  const auto blind = ReadBlind(Fields({"2", "1", "3", "0.10", "1", "49.90", "0.10", "0", "0.25"}));
  ASSERT_TRUE(blind);
  EXPECT_EQ(blind->after.seat, 3);
  EXPECT_DOUBLE_EQ(blind->posted, 0.10);
  EXPECT_DOUBLE_EQ(blind->after.chips, 49.90);
  EXPECT_EQ(blind->next, 0);
  EXPECT_DOUBLE_EQ(blind->nextBlind, 0.25);

  // This form carries no posted amount, so the status follows the seat directly. The next seat of
  // -1 reads as kNoSeat.
  const auto refused = ReadBlind(Fields({"2", "3", "0", "3", "100.00", "0.00", "-1", "0"}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->after.status, 3);
  EXPECT_EQ(refused->next, kNoSeat);

  // A raise has its amount, 0.50, between the seat and the status. The fold below has none, so its
  // fourth field is already the status.
  const auto raise = ReadAction(Fields({"5", "3", "0", "0.50", "1", "99.25", "0.75", "3"}));
  ASSERT_TRUE(raise);
  EXPECT_DOUBLE_EQ(raise->amount, 0.50);
  EXPECT_DOUBLE_EQ(raise->after.roundBet, 0.75);
  const auto fold = ReadAction(Fields({"5", "1", "4", "4", "12.00", "0", "-1"}));
  ASSERT_TRUE(fold);
  EXPECT_EQ(fold->after.status, 4);

  // Street 3 is followed by three pairs of value and suit; the second pair, 7 and 3, becomes
  // cards[1].
  const auto flop = ReadDeal(Fields({"4", "3", "2", "2", "7", "3", "9", "4"}));
  ASSERT_TRUE(flop);
  ASSERT_EQ(flop->cards.size(), 3u);
  EXPECT_EQ(flop->cards[1], (engine::Card{7, 3}));

  const auto shown = ReadCardsShown(Fields({"8", "3", "1", "14", "1", "13", "1"}));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->shown);
  EXPECT_EQ(shown->second, (engine::Card{13, 1}));

  // Two pots, each opening with its number of winners: one winner (seat 3, 0.50), then two (seats
  // 0 and 4, 1.00 each). The reader has to use each count to find where the next pot starts.
  const auto winners =
      ReadWinners(Fields({"9", "2", "1", "3", "0.50", "2", "0", "1.00", "4", "1.00"}));
  ASSERT_TRUE(winners);
  ASSERT_EQ(winners->pots.size(), 2u);
  EXPECT_EQ(winners->pots[1].size(), 2u);
  EXPECT_EQ(winners->pots[1][1].seat, 4);

  // Player records differ in length here: Ann's ends with the flag 0, while Bob's flag of 1 is
  // followed by two cards, 14/1 and 13/1. A slip in that step would shift the dealer, the seat to
  // act, the pots and the board after them.
  const auto snapshot = ReadSnapshot(
      Fields({"13", "",    "3",    "3",     "2",    "0", "Ann", "1", "99.75", "0.00", "0",
              "3",  "Bob", "1",    "49.90", "0.00", "1", "14",  "1", "13",    "1",    "0",
              "3",  "1",   "0.35", "0.00",  "2",    "2", "7",   "3", "9",     "4"}));
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->street, 3);
  ASSERT_EQ(snapshot->seats.size(), 2u);
  EXPECT_TRUE(snapshot->seats[1].cardsShown);
  EXPECT_EQ(snapshot->seats[1].first, (engine::Card{14, 1}));
  EXPECT_EQ(snapshot->seatToAct, 3);
  ASSERT_EQ(snapshot->pots.size(), 1u);
  EXPECT_DOUBLE_EQ(snapshot->pots[0], 0.35);
  ASSERT_EQ(snapshot->board.size(), 3u);
  EXPECT_EQ(snapshot->board[2], (engine::Card{9, 4}));

  const auto info = ReadTableInfo(Fields({"21", "7", "2", "3", "1", "4.50"}));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->tableId, 7);
  EXPECT_EQ(info->gameType, 2);
  const auto left = ReadPlayerLeft(Fields({"15", "3", "0", "0.25"}));
  ASSERT_TRUE(left);
  EXPECT_EQ(left->next, 0);
  const auto seated = ReadSeat(Fields({"14", "2", "5", "800.00"}));
  ASSERT_TRUE(seated);
  EXPECT_EQ(seated->seat, 5);
  EXPECT_DOUBLE_EQ(seated->bank, 800.0);
  EXPECT_EQ(ReadKeepAlive(Fields({"20", "2"})), 2);
}

TEST(TableEvents, OutOfRangeValuesAreMappedAsTheProtocolSays) {
  // A next seat to act that is no seat means nobody; an unknown status is waiting.
  const auto action = ReadAction(Fields({"5", "2", "1", "0", "9", "10", "0", "12"}));
  ASSERT_TRUE(action);
  EXPECT_EQ(action->next, kNoSeat);
  // Status 9 is unknown and turns into 6, the waiting status, without the action being refused.
  EXPECT_EQ(action->after.status, 6);
  // A card value outside 2-14 is no card; an unknown suit is clubs.
  const auto deal = ReadDeal(Fields({"4", "2", "99", "1", "12", "7"}));
  ASSERT_TRUE(deal);
  EXPECT_EQ(deal->cards[0], engine::kNoCard);
  // Suit 7 is replaced by 4 while the value 12 is kept; the bad value 99 before it costs only its
  // own card.
  EXPECT_EQ(deal->cards[1], (engine::Card{12, 4}));
  // A record with a bad seat is left out, the rest of the list kept.
  const auto hand =
      ReadNewHand(Fields({"1", "2", "9", "Zed", "5", "1", "2", "Ann", "5", "1", "2", "2", "0.10"}));
  ASSERT_TRUE(hand);
  ASSERT_EQ(hand->seats.size(), 1u);
  EXPECT_EQ(hand->seats[0].seat, 2);
  // The announced count is kept at 2 even though only one seat record was usable, so it can differ
  // from seats.size().
  EXPECT_EQ(hand->playerCount, 2);
  // A dealer that is no seat is not moved; an unknown stake type is not taken.
  EXPECT_FALSE(ReadNewHand(Fields({"1", "0", "11", "-1", "0"}))->dealer);
  // Only the game type, sent as 5, stays empty; the rest of the table information is still
  // returned.
  EXPECT_FALSE(ReadTableInfo(Fields({"21", "7", "5", "3", "1", "4.50"}))->gameType);
}

TEST(TableEvents, BrokenMessagesReadAsNothing) {
  struct Case {
    const char* what;
    // The readers return optionals of different types, so each is wrapped to answer just whether
    // it read something, which lets one table hold them all.
    std::function<bool(const wire::FieldList&)> reads;
    wire::FieldList fields;
  };
  const auto newHand = [](const wire::FieldList& f) { return ReadNewHand(f).has_value(); };
  const auto blind = [](const wire::FieldList& f) { return ReadBlind(f).has_value(); };
  const auto action = [](const wire::FieldList& f) { return ReadAction(f).has_value(); };
  const auto pots = [](const wire::FieldList& f) { return ReadPots(f).has_value(); };
  const auto winners = [](const wire::FieldList& f) { return ReadWinners(f).has_value(); };
  const auto snapshot = [](const wire::FieldList& f) { return ReadSnapshot(f).has_value(); };
  const auto turn = [](const wire::FieldList& f) { return ReadTurn(f).has_value(); };
  const auto deal = [](const wire::FieldList& f) { return ReadDeal(f).has_value(); };
  const auto shown = [](const wire::FieldList& f) { return ReadCardsShown(f).has_value(); };
  const auto seat = [](const wire::FieldList& f) { return ReadSeat(f).has_value(); };
  const auto buyIn = [](const wire::FieldList& f) { return ReadBuyIn(f).has_value(); };
  const auto chips = [](const wire::FieldList& f) { return ReadChips(f).has_value(); };
  const auto left = [](const wire::FieldList& f) { return ReadPlayerLeft(f).has_value(); };
  // Most rows break one thing in a list that is otherwise plausible. The nine-pot lists for
  // ReadPots and ReadSnapshot do carry nine amounts, so the count itself must be refused, whereas
  // the million players must be refused because the fields can't hold them. Texts such as "nan"
  // and "inf" matter because common number parsers accept them. A bad seat refuses the whole
  // message here, unlike a bad player record in a new hand.
  const Case cases[] = {
      {"action at seat 8", action, Fields({"5", "2", "8", "0", "1", "10", "0", "1"})},
      {"action at seat -3", action, Fields({"5", "1", "-3", "1", "10", "0", "1"})},
      {"action of an unknown kind", action, Fields({"5", "4", "1", "0", "1", "10", "0", "1"})},
      {"action cut short", action, Fields({"5", "2", "1", "0", "1"})},
      {"negative chips", action, Fields({"5", "2", "1", "0", "1", "-10", "0", "1"})},
      {"chips that are no number", action, Fields({"5", "2", "1", "0", "1", "nan", "0", "1"})},
      {"infinite bet", action, Fields({"5", "3", "1", "inf", "1", "10", "0", "1"})},
      {"blind at seat 12", blind, Fields({"2", "1", "12", "0.10", "1", "9", "0.1", "0", "0.25"})},
      {"nine pots", pots, Fields({"6", "9", "1", "1", "1", "1", "1", "1", "1", "1", "1"})},
      {"pots missing", pots, Fields({"6", "3", "1.00"})},
      {"a million players in three fields", newHand, Fields({"1", "1000000", "0", "Ann"})},
      {"players and no dealer", newHand, Fields({"1", "1", "0", "Ann", "5", "1"})},
      {"winners of nine pots", winners, Fields({"9", "9", "0"})},
      {"winner at seat 8", winners, Fields({"9", "1", "1", "8", "1.00"})},
      {"more winners than fields", winners, Fields({"9", "1", "5", "1", "1.00"})},
      {"snapshot of nine pots", snapshot,
       Fields({"13", "", "3", "2", "0", "0", "3", "9", "1", "1", "1", "1", "1", "1", "1", "1", "1",
               "0"})},
      {"snapshot without its board", snapshot,
       Fields({"13", "", "3", "4", "0", "0", "3", "0", "0", "0", "2", "2", "7", "3"})},
      {"snapshot at street 9", snapshot, Fields({"13", "", "3", "9", "0", "0", "3", "0", "0"})},
      {"turn at seat 8", turn, Fields({"3", "2", "8"})},
      {"turn on street 0", turn, Fields({"3", "0", "2"})},
      {"deal of street 6", deal, Fields({"4", "6"})},
      {"flop of two cards", deal, Fields({"4", "3", "2", "2", "7", "3"})},
      {"shown cards missing", shown, Fields({"8", "3", "1", "14", "1"})},
      {"seated at seat 8", seat, Fields({"14", "2", "8", "800"})},
      {"other player without a seat", seat, Fields({"14", "3"})},
      {"buy-in of another player at seat -1", buyIn, Fields({"10", "3", "-1", "5"})},
      {"chips without the bank", chips, Fields({"18"})},
      {"left from seat 9", left, Fields({"15", "9", "0", "0.25"})},
      {"empty message", action, Fields({})},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.reads(c.fields)) << c.what;
}

TEST(TableEvents, TextsWithoutTheirNulEndAtTheField) {
  wire::FieldList fields = Fields({"14", "3", "4"});
  // The reader must take the length from the field itself; looking for a terminator would run past
  // the three bytes.
  fields.push_back({'B', 'o', 'b'});  // no NUL
  const auto seat = ReadSeat(fields);
  ASSERT_TRUE(seat);
  EXPECT_EQ(seat->name, u"Bob");
}

}  // namespace
