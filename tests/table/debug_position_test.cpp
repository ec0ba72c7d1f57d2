/*
 * Checks loading a prepared table position from a comma-separated text file, and the registry
 * value that enables it. The text is parsed and checked as a whole before anything reaches the
 * table, so a refused file leaves players, board and deck as they were. A good one replaces the
 * players, pots and board, and moves the used cards into the deck's dealt part. The tests build
 * their texts from replaceable pieces, and those that load write them to the path the loader
 * reads.
 */
#include "table/debug_position.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/bot_player.h"
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/player.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "tests/game/game_test_folder.h"

namespace table {
namespace {

using engine::Card;

// A good position, in pieces so that a case can spoil one of them. No limit, on the turn;
// a human, a passive computer, and a computer whose odd status, kind, bot type and suit
// take the defaults; two pots.
struct PositionPieces {
  // Game type, street and number of players: no limit, the turn, three players. Each piece but the
  // board ends in a comma, so that the pieces can simply be joined.
  std::string head = "2,3,3,";
  // Seat, status, kind, chips, round bet, cards shown, then value and suit of two cards. A human
  // has ten fields.
  std::string human = "0,1,1,150.5,10,1,14,1,13,1,";
  // A computer player has an eleventh field, the bot type, between the kind and the chips: here 1,
  // the passive one.
  std::string passive = "2,4,2,1,80,0,0,2,2,7,3,";
  // Status 9 becomes waiting, kind 5 a computer, bot type 9 aggressive and suit 7 clubs.
  std::string other = "5,9,5,9,0.25,25.75,0,10,4,11,7,";
  // The dealer's seat, then the seat to act.
  std::string turns = "2,5,";
  // The number of pots, then for each its amount, the count of eligible seats and those seats:
  // 40.5 for seats 0, 2 and 5, and 12 for seats 0 and 5.
  std::string pots = "2,40.5,3,0,2,5,12,2,0,5,";
  // Value and suit of the four cards that the turn calls for; the last suit, 0, also reads as
  // clubs.
  std::string board = "3,1,4,2,5,3,6,0";

  std::string Text() const { return head + human + passive + other + turns + pots + board; }
};

class DebugPositionTest : public ::testing::Test {
 protected:
  // Starts as fixed limit, so that the no limit of the good position shows up as a change.
  DebugPositionTest() : table_(engine::kSeatCount, engine::GAME_FIXED_LIMIT, false) {}

  static void WritePositionFile(const std::string& text) {
    const std::filesystem::path path = platform::MapDevicePath(kDebugPositionPath).value();
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the byte count exact for the length tests. The temporary stream closes at
    // the end of the statement, so the text is written out before a load reads it.
    std::ofstream(path, std::ios::binary) << text;
  }

  // A hand in play before the load: two players and a full board.
  void SeatEarlierHand() {
    for (int seat : {1, 3}) {
      auto player = std::make_unique<engine::Player>();
      player->SetName(u"earlier");
      table_.SitPlayer(seat, std::move(player));
    }
    engine::HandState& hand = table_.GetHandState();
    hand.ShuffleDeck();
    // Deals five cards, so the deck position is kBoardSize before a load.
    for (int slot = 0; slot < engine::kBoardSize; ++slot) hand.SetBoardCard(slot, hand.DealCard());
  }

  // Declared before the table, so the folder is set up first and torn down last.
  GameTestFolder folder_;
  engine::GameTable table_;
};

// The deck still holds every card once, and the cards in play all lie in its dealt part.
void ExpectDealtOnly(const engine::HandState& hand, const std::vector<Card>& inPlay) {
  // A set drops repeats, so a card that is in the deck twice, and so has pushed another out, makes
  // the final size too small.
  std::set<std::pair<int, int>> deck;
  for (int index = 0; index < engine::kDeckSize; ++index) {
    const Card card = hand.GetDeckCard(index);
    deck.insert({card.value, card.suit});
    // Cards below the deck position count as dealt and may be in play; the check is for those from
    // the position on.
    if (index < hand.GetDeckPosition()) continue;
    for (const Card& used : inPlay) EXPECT_NE(card, used) << "undealt at " << index;
  }
  EXPECT_EQ(deck.size(), static_cast<std::size_t>(engine::kDeckSize));
  EXPECT_EQ(hand.GetDeckPosition(), static_cast<int>(inPlay.size()));
}

// Loads over an earlier hand to show that its players, board and deck position do not survive.
TEST_F(DebugPositionTest, GoodPositionReplacesPlayersPotsAndBoard) {
  SeatEarlierHand();
  WritePositionFile(PositionPieces{}.Text());

  ASSERT_EQ(LoadDebugPositionOnto(table_), DebugLoadOutcome::kLoaded);

  struct SeatCase {
    int seat, status, kind, botType;
    double chips, roundBet;
    bool shown;
    Card card1, card2;
  };
  const SeatCase seats[] = {
      {0, engine::PLAYER_ACTIVE, engine::KIND_HUMAN, 0, 150.5, 10, true, {14, 1}, {13, 1}},
      {2, engine::PLAYER_FOLDED, engine::KIND_COMPUTER, engine::BOT_PASSIVE, 80, 0, false,
       {2, 2}, {7, 3}},
      {5, engine::PLAYER_WAITING, engine::KIND_COMPUTER, engine::BOT_AGGRESSIVE, 0.25, 25.75,
       false, {10, 4}, {11, 4}},
  };
  std::vector<Card> inPlay;
  for (const SeatCase& c : seats) {
    SCOPED_TRACE(c.seat);
    engine::Player* player = table_.GetPlayer(c.seat);
    ASSERT_NE(player, nullptr);
    // The file carries no names, so a player is named after the seat number.
    EXPECT_EQ(player->GetName(), platform::Format(u"%d", c.seat));
    EXPECT_EQ(player->GetSeat(), c.seat);
    EXPECT_EQ(player->GetStatus(), c.status);
    EXPECT_EQ(player->GetKind(), c.kind);
    // Computer players must be BotPlayer objects, not plain players marked as computers.
    EXPECT_EQ(dynamic_cast<engine::BotPlayer*>(player) != nullptr,
              c.kind == engine::KIND_COMPUTER);
    if (c.kind == engine::KIND_COMPUTER) {
      EXPECT_EQ(player->GetBotType(), c.botType);
    }
    EXPECT_DOUBLE_EQ(player->GetChips(), c.chips);
    EXPECT_DOUBLE_EQ(player->GetRoundBet(), c.roundBet);
    EXPECT_EQ(player->AreCardsShown(), c.shown);
    EXPECT_EQ(player->GetCard1(), c.card1);
    EXPECT_EQ(player->GetCard2(), c.card2);
    EXPECT_EQ(player->GetStatsIndex(), kDebugStatsIndex);
    inPlay.insert(inPlay.end(), {c.card1, c.card2});
  }
  // Seats 1 and 3 held the earlier players and must be free again, which leaves 8 - 3 = 5 free
  // seats.
  for (int seat : {1, 3, 4, 6, 7}) EXPECT_FALSE(table_.IsSeatOccupied(seat)) << seat;
  EXPECT_EQ(table_.GetFreeSeats(), 5);

  const engine::HandState& hand = table_.GetHandState();
  EXPECT_EQ(hand.GetGameType(), engine::GAME_NO_LIMIT);
  EXPECT_EQ(hand.GetStreet(), engine::STREET_TURN);
  // The file has no field for the current bet; it is the highest round bet of 10, 0 and 25.75.
  EXPECT_DOUBLE_EQ(hand.GetCurrentBet(), 25.75);
  EXPECT_EQ(hand.GetDealerSeat(), 2);
  EXPECT_EQ(hand.GetSeatToAct(), 5);

  ASSERT_EQ(hand.GetPotCount(), 2);
  EXPECT_DOUBLE_EQ(hand.GetPot(0).amount, 40.5);
  EXPECT_EQ(hand.GetPot(0).eligible, (std::array<std::uint8_t, 8>{1, 0, 1, 0, 0, 1, 0, 0}));
  EXPECT_DOUBLE_EQ(hand.GetPot(1).amount, 12);
  EXPECT_EQ(hand.GetPot(1).eligible, (std::array<std::uint8_t, 8>{1, 0, 0, 0, 0, 1, 0, 0}));

  // The river slot of the earlier hand is emptied, not left beside the new cards.
  const std::array<Card, 5> board = {Card{3, 1}, Card{4, 2}, Card{5, 3}, Card{6, 4},
                                     engine::kNoCard};
  EXPECT_EQ(hand.BoardCards(), board);
  // The empty river slot is left out. Six hole cards and four board cards make the expected deck
  // position 10.
  inPlay.insert(inPlay.end(), board.begin(), board.begin() + 4);
  ExpectDealtOnly(hand, inPlay);
}

// The street sets how many board cards are read: none, three, four or five. Whatever follows them
// is not parsed, so the 99 and the x after the river card do no harm.
TEST_F(DebugPositionTest, StreetDecidesBoardAndTrailingFieldsAreIgnored) {
  struct StreetCase {
    std::string head, board;
    int street, boardCards;
  };
  const StreetCase cases[] = {
      {"1,1,3,", "", engine::STREET_PREFLOP, 0},  // the pots' last comma leaves one empty field
      {"3,2,3,", "3,1,4,2,5,3", engine::STREET_FLOP, 3},
      {"1,4,3,", "3,1,4,2,5,3,6,4,8,1,99,x", engine::STREET_RIVER, 5},
  };
  for (const StreetCase& c : cases) {
    SCOPED_TRACE(c.head);
    // Pieces not named in the braces keep the good position's text.
    const auto position = ParseDebugPosition(PositionPieces{.head = c.head, .board = c.board}.Text());
    ASSERT_TRUE(position);
    EXPECT_EQ(position->street, c.street);
    for (int slot = 0; slot < engine::kBoardSize; ++slot) {
      // Slots beyond the street's cards must hold no card.
      EXPECT_EQ(engine::IsRealCard(position->board[static_cast<std::size_t>(slot)]),
                slot < c.boardCards);
    }
  }
}

// The file's numbers are not the engine's codes: 2 is no limit, 3 is pot limit, and other whole
// numbers, even a negative one, fall back to fixed limit.
TEST_F(DebugPositionTest, GameTypeOtherThanNoOrPotLimitIsFixedLimit) {
  for (auto [file, engineType] : {std::pair{2, engine::GAME_NO_LIMIT},
                                  std::pair{3, engine::GAME_POT_LIMIT},
                                  std::pair{1, engine::GAME_FIXED_LIMIT},
                                  std::pair{0, engine::GAME_FIXED_LIMIT},
                                  std::pair{-4, engine::GAME_FIXED_LIMIT}}) {
    const auto position =
        ParseDebugPosition(PositionPieces{.head = std::to_string(file) + ",3,3,"}.Text());
    ASSERT_TRUE(position) << file;
    EXPECT_EQ(position->gameType, engineType) << file;
  }
}

// The round bet is left empty and reads as 0. The line end after the last suit is trimmed like
// blanks, so that suit is still 0 and gives clubs. An empty field differs from one that is missing
// altogether, which is refused.
TEST_F(DebugPositionTest, EmptyFieldReadsAsZeroAndBlanksAroundFieldsAreAllowed) {
  const auto position = ParseDebugPosition(
      PositionPieces{.human = " 0 , 1,1,150.5,,1,14,1,13,1,", .board = "3,1,4,2,5,3,6,0\r\n"}
          .Text());
  ASSERT_TRUE(position);
  EXPECT_DOUBLE_EQ(position->players[0].roundBet, 0);
  EXPECT_EQ(position->board[3], (Card{6, engine::SUIT_CLUBS}));
}

TEST_F(DebugPositionTest, LengthLimitCountsEveryByteOfTheFile) {
  const std::string text = PositionPieces{}.Text();
  for (auto [size, outcome] : {std::pair{kDebugPositionMaxBytes, DebugLoadOutcome::kLoaded},
                               std::pair{kDebugPositionMaxBytes + 1, DebugLoadOutcome::kRefused}}) {
    // Blanks after the last field change nothing but the length, so the size alone decides: the
    // limit itself loads and one byte more is refused.
    WritePositionFile(text + std::string(size - text.size(), ' '));
    EXPECT_EQ(LoadDebugPositionFile().outcome, outcome) << size;
  }
}

TEST_F(DebugPositionTest, BadFileIsRefusedWholeAndLeavesTheTable) {
  const PositionPieces good;
  const std::string full = good.Text();
  struct BadCase {
    const char* what;
    std::string text;
  };
  // Each text spoils one thing. The overlong one adds just trailing fields, which would otherwise
  // be ignored, so its length is what refuses it. The words inf and nan are valid to common number
  // parsers and have to be ruled out separately. Chips of 3e7 are 3,000,000,000 cents, above the
  // 2,147,483,647 of a signed 32-bit count. In the last case suits 4 and 7 both become clubs, so
  // repeated cards must be looked for after suits are converted.
  const BadCase cases[] = {
      {"empty", ""},
      {"longer than allowed", full + "," + std::string(kDebugPositionMaxBytes, '0')},
      {"last field missing", full.substr(0, full.rfind(','))},
      {"players announced but missing", "2,1,3,0,1,1,150.5,10,1,14,1,13,1"},
      {"pot seats announced but missing", good.head + good.human + good.passive + good.other +
                                              good.turns + "1,40.5,3,0,2"},
      {"letters for chips", PositionPieces{.human = "0,1,1,lots,10,1,14,1,13,1,"}.Text()},
      {"number with a tail", PositionPieces{.human = "0x,1,1,150.5,10,1,14,1,13,1,"}.Text()},
      {"fraction for a seat", PositionPieces{.turns = "2.5,5,"}.Text()},
      {"number too large", PositionPieces{.head = "99999999999,3,3,"}.Text()},
      {"seat 8", PositionPieces{.human = "8,1,1,150.5,10,1,14,1,13,1,"}.Text()},
      {"seat -1", PositionPieces{.human = "-1,1,1,150.5,10,1,14,1,13,1,"}.Text()},
      {"card value 15", PositionPieces{.human = "0,1,1,150.5,10,1,15,1,13,1,"}.Text()},
      {"card value 1", PositionPieces{.board = "3,1,4,2,1,3,6,0"}.Text()},
      {"street 0", PositionPieces{.head = "2,0,3,"}.Text()},
      {"street 5", PositionPieces{.head = "2,5,3,"}.Text()},
      {"player count 9", PositionPieces{.head = "2,3,9,"}.Text()},
      {"pot count 9", PositionPieces{.pots = "9,40.5,3,0,2,5,12,2,0,5,"}.Text()},
      {"eligible count 9", PositionPieces{.pots = "2,40.5,9,0,2,5,12,2,0,5,"}.Text()},
      {"eligible seat 8", PositionPieces{.pots = "2,40.5,3,0,2,8,12,2,0,5,"}.Text()},
      {"dealer 8", PositionPieces{.turns = "8,5,"}.Text()},
      {"seat to act -1", PositionPieces{.turns = "2,-1,"}.Text()},
      {"negative chips", PositionPieces{.human = "0,1,1,-5,10,1,14,1,13,1,"}.Text()},
      {"endless round bet", PositionPieces{.human = "0,1,1,150.5,inf,1,14,1,13,1,"}.Text()},
      {"pot not a number", PositionPieces{.pots = "2,nan,3,0,2,5,12,2,0,5,"}.Text()},
      // Amounts whose cents no count of the game holds.
      {"chips beyond every count", PositionPieces{.human = "0,1,1,3e7,10,1,14,1,13,1,"}.Text()},
      {"chips of 1e300", PositionPieces{.human = "0,1,1,1e300,10,1,14,1,13,1,"}.Text()},
      {"pot of 1e308", PositionPieces{.pots = "2,1e308,3,0,2,5,12,2,0,5,"}.Text()},
      {"seat twice", PositionPieces{.passive = "0,4,2,1,80,0,0,2,2,7,3,"}.Text()},
      {"card in two hands", PositionPieces{.passive = "2,4,2,1,80,0,0,14,1,7,3,"}.Text()},
      {"card in a hand and on the board", PositionPieces{.board = "3,1,4,2,5,3,7,3"}.Text()},
      {"two suits that both mean clubs", PositionPieces{.other = "5,9,5,9,0.25,25.75,0,10,4,10,7,"}
                                             .Text()},
  };
  // Seated once for all cases: a refused load that altered the table would show in its own case
  // and could not be hidden by a new setup.
  SeatEarlierHand();
  const engine::HandState& hand = table_.GetHandState();
  const std::array<Card, 5> boardBefore = hand.BoardCards();
  const engine::Player* seatOne = table_.GetPlayer(1);
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    WritePositionFile(c.text);
    EXPECT_EQ(LoadDebugPositionOnto(table_), DebugLoadOutcome::kRefused);
    // Comparing pointers shows that the very same player object is still seated, not an equal
    // replacement.
    EXPECT_EQ(table_.GetPlayer(1), seatOne);
    EXPECT_EQ(table_.GetFreeSeats(), 6);
    EXPECT_EQ(hand.BoardCards(), boardBefore);
    // The five board cards of the earlier hand remain the only ones dealt.
    EXPECT_EQ(hand.GetDeckPosition(), engine::kBoardSize);
  }
}

TEST_F(DebugPositionTest, MissingFileOrOneThatIsNoOrdinaryFileIsReportedAsMissing) {
  EXPECT_EQ(LoadDebugPositionFile().outcome, DebugLoadOutcome::kNoFile);
  // A pipe is not waited on.
  const std::filesystem::path path = platform::MapDevicePath(kDebugPositionPath).value();
  // Opening a pipe for reading normally blocks until a writer appears, so a loader that did not
  // check the file's kind would hang here.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(LoadDebugPositionFile().outcome, DebugLoadOutcome::kNoFile);
}

TEST_F(DebugPositionTest, CardIsTakenOutOfTheUndealtDeckWhereverItLies) {
  engine::HandState& hand = table_.GetHandState();
  // Covers the first undealt card, the one after it, one further in, and the deck's last: 3 +
  // (kDeckSize - 4) is kDeckSize - 1.
  for (int offset : {0, 1, 20, engine::kDeckSize - 1 - 3}) {
    SCOPED_TRACE(offset);
    hand.ShuffleDeck();
    // Makes the first three cards count as dealt, so the undealt part begins at index 3.
    hand.SetDeckPosition(3);
    const Card wanted = hand.GetDeckCard(3 + offset);
    ASSERT_TRUE(RemoveCardFromDeck(hand, wanted.value, wanted.suit));
    // Taking the card out moves the position from 3 to 4, and no card may be lost or doubled on
    // the way.
    ExpectDealtOnly(hand, {hand.GetDeckCard(0), hand.GetDeckCard(1), hand.GetDeckCard(2), wanted});
  }
}

TEST_F(DebugPositionTest, DealtOrUnknownCardIsNotTakenAgain) {
  engine::HandState& hand = table_.GetHandState();
  hand.ShuffleDeck();
  const Card dealt = hand.DealCard();
  // One card already dealt, one with value 1, which no card has since aces are 14, and one with
  // suit 0. Unlike the file reader, this function does not turn suit 0 into clubs.
  for (Card card : {dealt, Card{1, engine::SUIT_SPADES}, Card{14, 0}}) {
    EXPECT_FALSE(RemoveCardFromDeck(hand, card.value, card.suit)) << card.value;
    // A refused card must not use up a place in the deck: the position stays at the one card dealt
    // above.
    EXPECT_EQ(hand.GetDeckPosition(), 1);
  }
}

// Both the number and its registry type count: 7 as a DWORD does not enable loading, and neither
// does the enabling number stored as binary.
TEST(DebugPositionEnabledTest, OnlyTheEnablingNumberEnablesLoading) {
  struct RegistryCase {
    const char* what;
    // Without a number neither the key nor the value is created.
    std::optional<std::uint32_t> number;
    bool binary;
    bool enabled;
  };
  const RegistryCase cases[] = {
      {"missing", std::nullopt, false, false},
      {"7", 7, false, false},
      {"8", kDebugEnablingValue, false, true},
      {"8 stored as bytes", kDebugEnablingValue, true, false},
  };
  for (const RegistryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Built before the case touches the registry and torn down before the next case begins.
    GameTestFolder folder;
    if (c.number) {
      platform::RegKey key = 0;
      ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker",
                                         &key),
                platform::ERROR_SUCCESS);
      const std::uint32_t type = c.binary ? platform::REG_BINARY : platform::REG_DWORD;
      // Writes the same four bytes under either type, so the type alone separates the last two
      // cases.
      platform::RegSetValueEx(key, u"Debug", type, &*c.number, sizeof *c.number);
      platform::RegCloseKey(key);
    }
    EXPECT_EQ(IsDebugPositionEnabled(), c.enabled);
  }
}

}  // namespace
}  // namespace table
