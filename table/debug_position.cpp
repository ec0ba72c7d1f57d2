/*
 * Turns a text of comma-separated numbers into a game position and sets it up on a table, in two
 * separate stages. FieldReader walks the text once and remembers the first failure, and
 * ParseDebugPosition builds a DebugPosition from its fields, translating the file's codes into the
 * engine's on the way. ApplyDebugPosition then does the changing: it empties the seats, shuffles
 * the deck, and pulls the players' and the board's cards out of the undealt part. The split
 * matters because applying has no way back once the old players are gone.
 */
#include "table/debug_position.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "engine/bot_player.h"
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/money.h"
#include "engine/player.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/registry.h"

namespace table {
namespace {

constexpr std::u16string_view kPokerKey = u"Software\\Zentaro\\Poker";
constexpr std::u16string_view kDebugValue = u"Debug";

// Street numbers as the file writes them, one lower than the engine's codes. Pre-flop needs no
// name here, since it shows no board cards.
constexpr int kFileFlopStreet = 2;
constexpr int kFileTurnStreet = 3;
constexpr int kFileRiverStreet = 4;

// Reads the fields one after the other. The first bad or missing field marks the whole read
// as failed; from then on every read gives 0, so counts read later end their loops at once.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : rest_(text) {}

  bool Failed() const { return failed_; }
  // Public so that the parser can also report faults that span several fields, such as a repeated
  // seat, through the same flag.
  void Refuse() { failed_ = true; }

  int Whole() { return Number<int>(); }

  // A value out of range fails the read and gives 0, which may itself lie outside the range:
  // WholeIn(1, 4) on "7" returns 0. Where low is above 0, an empty field is refused too, because
  // it reads as 0.
  int WholeIn(int low, int high) {
    const int value = Whole();
    if (value < low || value > high) Refuse();
    return failed_ ? 0 : value;
  }

  // Money: a decimal fraction, finite, not negative and within what the game counts.
  double Amount() {
    const double value = Number<double>();
    if (!engine::IsAcceptedAmount(value)) Refuse();
    return failed_ ? 0 : value;
  }

  // A value 2..14 and a suit: 1, 2 and 3 as they are, any other clubs.
  engine::Card CardField() {
    // Value and suit are both read before the check, so a card takes two fields. There is no way
    // to write "no card": a value of 0 is below the lowest and is refused.
    const int value = WholeIn(engine::kLowestCardValue, engine::kAceValue);
    const int suit = Whole();
    if (failed_) return engine::kNoCard;
    const bool named = suit == engine::SUIT_SPADES || suit == engine::SUIT_HEARTS ||
                       suit == engine::SUIT_DIAMONDS;
    // Folding unknown suits into clubs can make two different entries the same card: 14,7 and 14,9
    // both become the ace of clubs, and the repeat check then refuses the position.
    return engine::Card{value, named ? suit : engine::SUIT_CLUBS};
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  // The next field as a number, all of it; an empty field is 0.
  template <typename T>
  T Number() {
    const std::string_view field = Next();
    T value{};
    if (!field.empty()) {
      const char* end = field.data() + field.size();
      const auto [stop, error] = std::from_chars(field.data(), end, value);
      // The number must fill the field: "12x" stops early and is refused, and so is "2.5" read as
      // a whole number. from_chars ignores the locale, so the decimal sign is a point everywhere,
      // and it takes no leading plus.
      if (error != std::errc{} || stop != end) Refuse();
    }
    return failed_ ? T{} : value;
  }

  // The next field without the blanks around it; empty and failed when there is none.
  std::string_view Next() {
    // An empty rest is not the same as no rest. After "5," one more empty field follows and reads
    // as 0; after "5" nothing follows and the next read fails.
    if (failed_ || !rest_) {
      failed_ = true;
      return {};
    }
    std::string_view field = *rest_;
    const std::size_t comma = field.find(',');
    if (comma == std::string_view::npos) {
      rest_.reset();
    } else {
      rest_ = field.substr(comma + 1);
      field = field.substr(0, comma);
    }
    while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
    while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
    return field;
  }

  // The text not yet read; without a value once the last field has been taken.
  std::optional<std::string_view> rest_;
  bool failed_ = false;
};

// Unlike the range checks, the three translators below replace an unknown code instead of refusing
// the file: here by waiting, then by the aggressive bot and by fixed limit.
int StatusFromFile(int status) {
  const bool kept = status == engine::PLAYER_ACTIVE || status == engine::PLAYER_OUT ||
                    status == engine::PLAYER_FOLDED || status == engine::PLAYER_ALL_IN;
  return kept ? status : engine::PLAYER_WAITING;
}

int BotTypeFromFile(int botType) {
  return botType == engine::BOT_PASSIVE || botType == engine::BOT_NORMAL ? botType
                                                                         : engine::BOT_AGGRESSIVE;
}

int GameTypeFromFile(int gameType) {
  return gameType == engine::GAME_NO_LIMIT || gameType == engine::GAME_POT_LIMIT
             ? gameType
             : engine::GAME_FIXED_LIMIT;
}

// The order of the statements is the order of the fields, so none may be moved. A human takes 10
// fields and a computer 11. Any kind other than the human code counts as a computer and so must be
// followed by a bot type.
DebugPlayer ReadPlayer(FieldReader& fields) {
  DebugPlayer player;
  player.seat = fields.WholeIn(0, engine::kSeatCount - 1);
  player.status = StatusFromFile(fields.Whole());
  player.kind = fields.Whole() == engine::KIND_HUMAN ? engine::KIND_HUMAN : engine::KIND_COMPUTER;
  if (player.kind == engine::KIND_COMPUTER) player.botType = BotTypeFromFile(fields.Whole());
  player.chips = fields.Amount();
  player.roundBet = fields.Amount();
  player.cardsShown = fields.Whole() == 1;
  player.card1 = fields.CardField();
  player.card2 = fields.CardField();
  return player;
}

engine::Pot ReadPot(FieldReader& fields) {
  engine::Pot pot;
  pot.amount = fields.Amount();
  const int eligibleCount = fields.WholeIn(0, engine::kSeatCount);
  for (int i = 0; i < eligibleCount; ++i) {
    // A refused seat comes back as 0, so the index stays inside the array even after a failure. A
    // seat listed twice just sets its flag again.
    pot.eligible[static_cast<std::size_t>(fields.WholeIn(0, engine::kSeatCount - 1))] = 1;
  }
  return pot;
}

// How many board cards a street of the file shows.
int BoardCardsOnStreet(int fileStreet) {
  // Streets 1 to 4 give 0, 3, 4 and 5 cards. The 0 left by a failed street read gives none.
  if (fileStreet >= kFileRiverStreet) return 5;
  if (fileStreet == kFileTurnStreet) return 4;
  return fileStreet == kFileFlopStreet ? 3 : 0;
}

bool HasRepeatedSeat(const std::vector<DebugPlayer>& players) {
  std::array<bool, engine::kSeatCount> taken{};
  for (const DebugPlayer& player : players) {
    bool& seat = taken[static_cast<std::size_t>(player.seat)];
    if (seat) return true;
    seat = true;
  }
  return false;
}

bool HasRepeatedCard(const DebugPosition& position) {
  // Indexed directly by card value and suit code, hence the sizes one past the ace and one past
  // clubs.
  std::array<std::array<bool, engine::SUIT_CLUBS + 1>, engine::kAceValue + 1> seen{};
  auto repeated = [&seen](engine::Card card) {
    // Board slots the street does not reach all hold the same kNoCard and would otherwise count as
    // repeats.
    if (!engine::IsRealCard(card)) return false;
    bool& slot = seen[static_cast<std::size_t>(card.value)][static_cast<std::size_t>(card.suit)];
    if (slot) return true;
    slot = true;
    return false;
  };
  for (const DebugPlayer& player : position.players) {
    if (repeated(player.card1) || repeated(player.card2)) return true;
  }
  // any_of works on a copy of the lambda, but the copy refers to the same table, so board cards
  // are compared with the players' cards as well as with each other.
  return std::any_of(position.board.begin(), position.board.end(), repeated);
}

// Opens the key, creating it when missing, and reads the number; false when there is none.
bool ReadDebugValue(std::uint32_t& value) {
  platform::RegKey key = 0;
  if (platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, kPokerKey, &key) !=
      platform::ERROR_SUCCESS) {
    return false;
  }
  // The result is kept in a variable so that the key is closed whether or not the value was found.
  const bool found = platform::RegQueryDword(key, kDebugValue, &value) == platform::ERROR_SUCCESS;
  platform::RegCloseKey(key);
  return found;
}

// Also changes the hand: both of the player's cards leave the undealt deck here. It must therefore
// run after the shuffle.
std::unique_ptr<engine::Player> MakePlayer(const DebugPlayer& entry, engine::HandState& hand) {
  std::unique_ptr<engine::Player> player;
  if (entry.kind == engine::KIND_HUMAN) {
    player = std::make_unique<engine::Player>();
  } else {
    player = std::make_unique<engine::BotPlayer>(entry.botType);
  }
  player->SetName(platform::Format(u"%d", entry.seat));
  player->SetStatus(entry.status);
  player->SetKind(entry.kind);
  player->SetChips(entry.chips);
  player->SetRoundBet(entry.roundBet);
  player->SetCardsShown(entry.cardsShown);
  for (const engine::Card& card : {entry.card1, entry.card2}) {
    RemoveCardFromDeck(hand, card.value, card.suit);
  }
  player->SetCard1(entry.card1);
  player->SetCard2(entry.card2);
  player->SetStatsIndex(kDebugStatsIndex);
  return player;
}

}  // namespace

bool IsDebugPositionEnabled() {
  std::uint32_t value = 0;
  return ReadDebugValue(value) && value == kDebugEnablingValue;
}

std::optional<DebugPosition> ParseDebugPosition(std::string_view text) {
  // The upper limit also catches files that are too long, because the loader reads up to one byte
  // beyond it.
  if (text.empty() || text.size() > kDebugPositionMaxBytes) return std::nullopt;
  FieldReader fields(text);
  DebugPosition position;
  position.gameType = GameTypeFromFile(fields.Whole());
  const int fileStreet = fields.WholeIn(1, kFileRiverStreet);
  // File streets 1 to 4 become engine streets 2 to 5.
  position.street = fileStreet + 1;
  const int playerCount = fields.WholeIn(0, engine::kSeatCount);
  for (int i = 0; i < playerCount; ++i) position.players.push_back(ReadPlayer(fields));
  position.dealerSeat = fields.WholeIn(0, engine::kSeatCount - 1);
  position.seatToAct = fields.WholeIn(0, engine::kSeatCount - 1);
  const int potCount = fields.WholeIn(0, engine::kMaxPots);
  for (int i = 0; i < potCount; ++i) position.pots.push_back(ReadPot(fields));
  position.board.fill(engine::kNoCard);
  // Needs the file's street, not position.street: a flop is 2 in the file but 3 in the position,
  // which would ask for four cards.
  for (int i = 0; i < BoardCardsOnStreet(fileStreet); ++i) {
    position.board[static_cast<std::size_t>(i)] = fields.CardField();
  }
  // Runs even when a field has already failed. Failed seats are 0 and failed cards are kNoCard, so
  // the lookups stay in range and the result is refused anyway.
  if (HasRepeatedSeat(position.players) || HasRepeatedCard(position)) fields.Refuse();
  if (fields.Failed()) return std::nullopt;
  return position;
}

DebugPositionLoad LoadDebugPositionFile() {
  DebugPositionLoad load;
  const platform::FileHandle file =
      platform::CreateFile(kDebugPositionPath, platform::GENERIC_READ, platform::FILE_SHARE_READ,
                           platform::OPEN_EXISTING, platform::FILE_ATTRIBUTE_NORMAL);
  if (file == platform::INVALID_HANDLE_VALUE) {
    load.outcome = DebugLoadOutcome::kNoFile;
    return load;
  }
  // One byte more than allowed, so that a too long file shows.
  std::string text(kDebugPositionMaxBytes + 1, '\0');
  std::uint32_t done = 0;
  const bool read = platform::ReadFile(file, text.data(), static_cast<std::uint32_t>(text.size()),
                                       &done);
  platform::CloseFile(file);
  if (!read) {
    load.outcome = DebugLoadOutcome::kReadFailed;
    return load;
  }
  // Drops the unused zero bytes; left in place, they would become part of the last field. An empty
  // file ends up as empty text, which is refused and not reported as a read failure.
  text.resize(done);
  std::optional<DebugPosition> position = ParseDebugPosition(text);
  // The outcome starts as kRefused, so a position that does not parse needs no assignment.
  if (!position) return load;
  load.outcome = DebugLoadOutcome::kLoaded;
  load.position = std::move(*position);
  return load;
}

std::u16string_view DebugLoadNotice(DebugLoadOutcome outcome) {
  switch (outcome) {
    case DebugLoadOutcome::kLoaded: return kDebugLoadedNotice;
    case DebugLoadOutcome::kNoFile: return kNoDebugFileNotice;
    case DebugLoadOutcome::kReadFailed: return kDebugReadFailedNotice;
    // Leaves the switch for the shared return below. Without a default case, compilers can warn
    // when a new outcome is not handled.
    case DebugLoadOutcome::kRefused: break;
  }
  return kDebugRefusedNotice;
}

// With the deck position at 4 and the card at index 9, the card from 4 moves to 9, the wanted card
// goes to 4 and the position becomes 5. The deck still holds the same cards, and the wanted one
// now counts as dealt.
bool RemoveCardFromDeck(engine::HandState& hand, int value, int suit) {
  const engine::Card wanted{value, suit};
  const int top = hand.GetDeckPosition();
  for (int index = top; index < engine::kDeckSize; ++index) {
    if (hand.GetDeckCard(index) != wanted) continue;
    hand.SetDeckCard(index, hand.GetDeckCard(top));
    hand.SetDeckCard(top, wanted);
    hand.SetDeckPosition(top + 1);
    return true;
  }
  return false;
}

void ApplyDebugPosition(engine::GameTable& table, const DebugPosition& position) {
  for (int seat = 0; seat < engine::kSeatCount; ++seat) table.RemovePlayer(seat);
  engine::HandState& hand = table.GetHandState();
  // The shuffle comes before any card is taken out, as a later one would move the taken cards back
  // among the undealt.
  hand.ShuffleDeck();
  hand.SetCurrentBet(0);
  hand.SetGameType(position.gameType);
  hand.SetStreet(position.street);
  // Stays 0 when the position has no players, so the current bet is then 0.
  double largestBet = 0;
  for (const DebugPlayer& entry : position.players) {
    // The table takes over the new player; MakePlayer has already pulled its cards from the deck.
    table.SitPlayer(entry.seat, MakePlayer(entry, hand));
    largestBet = std::max(largestBet, entry.roundBet);
  }
  hand.SetCurrentBet(largestBet);
  hand.SetDealerSeat(position.dealerSeat);
  hand.SetSeatToAct(position.seatToAct);
  hand.ClearPots();
  hand.SetPotCount(0);
  for (const engine::Pot& pot : position.pots) hand.AddPot(pot);
  // Every slot is written, so a board left from the last hand never shows beside the cards.
  for (int slot = 0; slot < engine::kBoardSize; ++slot) {
    const engine::Card card = position.board[static_cast<std::size_t>(slot)];
    hand.SetBoardCard(slot, card);
    if (engine::IsRealCard(card)) RemoveCardFromDeck(hand, card.value, card.suit);
  }
}

DebugLoadOutcome LoadDebugPositionOnto(engine::GameTable& table) {
  const DebugPositionLoad load = LoadDebugPositionFile();
  if (load.outcome == DebugLoadOutcome::kLoaded) ApplyDebugPosition(table, load.position);
  return load.outcome;
}

}  // namespace table
