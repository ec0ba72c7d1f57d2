#pragma once
// The stored forms of the settings. Values written by one run are read by the next, and the
// network block is handed by address to the network library, so every layout is fixed to
// the byte: little-endian numbers, UTF-16LE text in the options and statistics.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace game {

static_assert(std::endian::native == std::endian::little,
              "the stored blocks are little-endian images of these structures");

inline constexpr int kHostNameSize = 256;
inline constexpr int kAddressSize = 16;

#pragma pack(push, 1)

// Narrow strings in the device's code page, NUL-terminated.
struct NetConfig {
  char host[kHostNameSize];
  char address[kAddressSize];
  char fallbackHost[kHostNameSize];
  char fallbackAddress[kAddressSize];
  char browseUrl[kHostNameSize];
  std::int32_t port;
  std::int32_t reconnectCount;
  std::int32_t reconnectDelayMs;
};

inline constexpr int kPhraseCount = 24;
inline constexpr int kPhraseLength = 60;  // code units, terminator included

// Stake types of standalone games.
inline constexpr std::int32_t STAKE_FIXED_LIMIT = 1;
inline constexpr std::int32_t STAKE_NO_LIMIT = 2;
inline constexpr std::int32_t STAKE_POT_LIMIT = 3;

inline constexpr double kDefaultChips = 5000.0;

// Registry value "Options". Flags hold 0 or 1.
struct OptionsBlock {
  std::uint8_t rememberMe;
  std::uint8_t soundOn;
  std::uint8_t animationOn;
  std::uint8_t dealerInfoOn;
  std::uint8_t autoPostBlind;
  std::uint8_t autoShowHand;
  std::uint8_t reserved1[2];
  double chips;
  std::uint8_t guest;
  std::uint8_t chatOn;
  std::uint8_t voiceShared;
  std::uint8_t pictureShared;
  std::int32_t avatarIndex;
  char16_t phrases[kPhraseCount][kPhraseLength];
  std::int32_t stakeType;
  std::int32_t reserved2;
};

inline constexpr int kStatsRecordCount = 13;
inline constexpr int kMeanCount = 6;

// One player's statistics; the means are running means of percentages.
struct StatsRecord {
  std::int32_t seconds;
  std::int32_t handsPlayed;
  std::int32_t handsWon;
  std::int32_t reserved;
  // Flops seen, folded on the pre-flop, flop, turn and river, not folded.
  double means[kMeanCount];
};

inline constexpr int kAccountTextLength = 80;  // code units, terminator included

// Registry value "Stats". The password field is stored as zeros: the password itself is
// kept sealed in a value of its own.
struct StatsBlock {
  char16_t userName[kAccountTextLength];
  char16_t password[kAccountTextLength];
  char16_t guestPassword[kAccountTextLength];
  StatsRecord records[kStatsRecordCount];
};

#pragma pack(pop)

static_assert(sizeof(NetConfig) == 812);
static_assert(offsetof(NetConfig, address) == 256);
static_assert(offsetof(NetConfig, fallbackHost) == 272);
static_assert(offsetof(NetConfig, fallbackAddress) == 528);
static_assert(offsetof(NetConfig, browseUrl) == 544);
static_assert(offsetof(NetConfig, port) == 800);
static_assert(offsetof(NetConfig, reconnectCount) == 804);
static_assert(offsetof(NetConfig, reconnectDelayMs) == 808);

static_assert(sizeof(OptionsBlock) == 2912);
static_assert(offsetof(OptionsBlock, autoShowHand) == 5);
static_assert(offsetof(OptionsBlock, chips) == 8);
static_assert(offsetof(OptionsBlock, guest) == 16);
static_assert(offsetof(OptionsBlock, pictureShared) == 19);
static_assert(offsetof(OptionsBlock, avatarIndex) == 20);
static_assert(offsetof(OptionsBlock, phrases) == 24);
static_assert(offsetof(OptionsBlock, stakeType) == 2904);
static_assert(offsetof(OptionsBlock, reserved2) == 2908);

static_assert(sizeof(StatsRecord) == 64);
static_assert(offsetof(StatsRecord, means) == 16);

static_assert(sizeof(StatsBlock) == 1312);
static_assert(offsetof(StatsBlock, password) == 160);
static_assert(offsetof(StatsBlock, guestPassword) == 320);
static_assert(offsetof(StatsBlock, records) == 480);

}  // namespace game

#include <algorithm>
#include <span>
#include <string_view>

namespace game {

// Copies text into a fixed field up to its first NUL, cut to leave room for the terminator;
// the rest of the field is zeroed, so no earlier content survives behind it.
inline void CopyIntoField(std::span<char16_t> field, std::u16string_view text) {
  if (field.empty()) return;
  text = text.substr(0, std::min(text.find(u'\0'), field.size() - 1));
  std::fill(std::copy(text.begin(), text.end(), field.begin()), field.end(), u'\0');
}

// The text of a field that may lack its terminator.
inline std::u16string_view FieldText(std::span<const char16_t> field) {
  std::u16string_view text(field.data(), field.size());
  return text.substr(0, text.find(u'\0'));
}

}  // namespace game
