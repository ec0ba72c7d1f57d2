#pragma once
// The texts of history lines: string-table formats read into 100-character buffers and
// formatted into lines of at most 259 characters.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/resources.h"

namespace engine {

// String-table ids of the texts the engine writes.
constexpr int kTextWonMainPot = 45;
constexpr int kTextWonSidePot = 46;
constexpr int kTextWon = 49;
constexpr int kTextCongratulations = 53;
constexpr int kTextHandHeader = 55;
constexpr int kTextTableId = 56;
constexpr int kTextSmallBlind = 60;
constexpr int kTextBigBlind = 62;

// And of the lines the table's driver writes for each hand and each action.
constexpr int kTextNewGame = 52;
constexpr int kTextDealer = 57;
constexpr int kTextPlayerCount = 58;
constexpr int kTextSeat = 59;
constexpr int kTextBet = 64;
constexpr int kTextCalled = 66;
constexpr int kTextRaised = 68;
constexpr int kTextFolded = 70;
constexpr int kTextChecked = 72;
constexpr int kTextAllIn = 74;
constexpr int kTextShowed = 79;

// Fixed texts with the same wording as strings 76 to 78.
inline constexpr std::u16string_view kDealingFlopFormat = u"Dealing Flop [%s%s,%s%s,%s%s]";
inline constexpr std::u16string_view kDealingTurnFormat = u"Dealing Turn [%s%s]";
inline constexpr std::u16string_view kDealingRiverFormat = u"Dealing River [%s%s]";
// String 79 without its hand name, for the cards of a hand won without a showdown.
inline constexpr std::u16string_view kShowedUnnamedFormat = u"%s showed [%s%s,%s%s]";

constexpr int kHistoryFormatCapacity = 100;
constexpr std::size_t kHistoryLineLength = 259;

// Formats a history line, cut to kHistoryLineLength characters.
std::u16string FormatHistoryLine(std::u16string_view format,
                                 std::initializer_list<platform::FormatArg> args);

template <typename... Args>
std::u16string HistoryLine(std::u16string_view format, const Args&... args) {
  return FormatHistoryLine(format, {platform::FormatArg(args)...});
}

// The same from a string-table format; an id without a text gives an empty line.
std::u16string FormatTableHistoryLine(int stringId,
                                      std::initializer_list<platform::FormatArg> args);

template <typename... Args>
std::u16string HistoryLineFromTable(int stringId, const Args&... args) {
  return FormatTableHistoryLine(stringId, {platform::FormatArg(args)...});
}

}  // namespace engine
