/*
 * Keeps options, statistics and network settings in packed blocks that the setters write into
 * directly. The constructor fills the blocks with defaults and then the smiley list; a later load
 * lays the registry's values over them, so a default stays where a value is absent.
 * UpdateStatistics raises a record's counters first and then works out its running means from the
 * new count.
 */
#include "game/settings.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace game {
namespace {

// SetDefaults copies entry n into phrase n, so the order here is the numbering that GetPhrase
// uses.
constexpr std::u16string_view kDefaultPhrases[kPhraseCount] = {
    u"Hello",       u"Nice try",       u"Next time",     u"Play again?",
    u"Good job",    u"Good game",      u"Oops!",         u"Ouch!",
    u"Not again!",  u"It's your turn", u"Are you still there?",
    u"Sorry, I have to go",            u"Yes",           u"No",
    u"Goodbye",     u"Thank you",      u"You're welcome", u"It was luck",
    u"Be right back...",               u"OK, I'm back",  u"LOL",
    u"See you later",                  u"Cool",          u"Not sure",
};

struct BuiltInSmiley {
  std::u16string_view code;
  std::string_view name;
};

constexpr BuiltInSmiley kBuiltInSmileys[] = {
    {u":)", "1.Smile"},          {u":o", "2.Surprised"},    {u"(y)", "3.Thumbs up"},
    {u"(n)", "4.Thumbs down"},   {u"(f)", "5.Red rose"},    {u":d", "6.Open-mouthed"},
    {u":p", "7.Tongue out"},     {u":(", "8.Sad"},          {u":|", "9.Disappointed"},
    {u":$", "10.Embarrassed"},   {u":@", "11.Angry"},       {u"(6)", "12.Devilish"},
    {u"8o|", "13.Baring teeth"}, {u"+o(", "14.Sick"},       {u"(i)", "15.Light bulb"},
};

// The club on this machine (./club), so that online play needs no set-up.
constexpr char kDefaultHost[] = "localhost";
constexpr char kDefaultAddress[] = "127.0.0.1";
constexpr std::int32_t kDefaultPort = 8800;
constexpr char kDefaultBrowseUrl[] = "http://www.zentaro.example/";

template <std::size_t N>
void CopyNarrow(char (&field)[N], const char* text) {
  // strncpy zero-fills the rest but adds no terminator when the text takes all N - 1 places, so
  // the last one is set by hand.
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

// Counters stay within their 32-bit fields however many calls add to them.
std::int32_t AddClamped(std::int32_t value, int add) {
  // Summed in 64 bits, where two 32-bit values cannot overflow: 2147483647 plus 5 is clamped back
  // to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(value) + add;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool IsRecordIndex(int n) { return n >= 0 && n < kStatsRecordCount; }

}  // namespace

Settings::Settings() {
  SetDefaults();
  AddBuiltInSmileys();
}

Settings::~Settings() { smileys_.Clear(); }

void Settings::SetDefaults() {
  SetDefaultNetwork();
  // Both blocks are zeroed whole, so what is not set below starts as off, 0 or empty text,
  // reserved bytes included.
  std::memset(&options_, 0, sizeof(options_));
  std::memset(&stats_, 0, sizeof(stats_));

  options_.soundOn = 1;
  options_.animationOn = 1;
  options_.dealerInfoOn = 1;
  options_.chips = kDefaultChips;
  options_.chatOn = 1;
  options_.voiceShared = 1;
  options_.pictureShared = 1;
  options_.stakeType = STAKE_FIXED_LIMIT;
  for (int n = 0; n < kPhraseCount; ++n) SetPhrase(n, kDefaultPhrases[n]);
}

// Load calls this too, to replace the network block alone and leave options and statistics as they
// are.
void Settings::SetDefaultNetwork() {
  std::memset(&net_, 0, sizeof(net_));
  CopyNarrow(net_.host, kDefaultHost);
  CopyNarrow(net_.address, kDefaultAddress);
  CopyNarrow(net_.browseUrl, kDefaultBrowseUrl);
  net_.port = kDefaultPort;
  net_.reconnectCount = 10;
  net_.reconnectDelayMs = 5000;
}

void Settings::AddBuiltInSmileys() {
  for (const BuiltInSmiley& smiley : kBuiltInSmileys) {
    smileys_.Add(SmileyEntry{std::u16string(smiley.code), std::string(smiley.name)});
  }
}

const char16_t* Settings::GetPhrase(int n) const {
  return n >= 0 && n < kPhraseCount ? options_.phrases[n] : nullptr;
}

void Settings::SetPhrase(int n, std::u16string_view text) {
  if (n >= 0 && n < kPhraseCount) CopyIntoField(options_.phrases[n], text);
}

void Settings::SetUserName(std::u16string_view name) { CopyIntoField(stats_.userName, name); }

void Settings::SetPassword(std::u16string_view password) {
  CopyIntoField(stats_.password, password);
  // A password typed anew replaces one that could not be opened.
  unopenedPassword_.clear();
}

// Points at a literal or into stats_, so a later SetUserName or load changes the text behind a
// kept pointer.
const char16_t* Settings::GetNickname() const {
  return IsGuest() ? u"Guest" : stats_.userName;
}

const SmileyEntry* Settings::GetSmiley(int n) const {
  if (n < 0) return nullptr;
  // The list is walked from its start, so the cost grows with n; a handle that turns null at the
  // end stops the loop early.
  SmileyList::Handle at = smileys_.First();
  for (int step = 0; step < n && at != nullptr; ++step) at = smileys_.Next(at);
  return at != nullptr ? &smileys_.Entry(at) : nullptr;
}

StatsRecord* Settings::GetStatsRecord(StatsRecord* buffer, int n) const {
  if (IsRecordIndex(n)) {
    *buffer = stats_.records[n];
  } else {
    std::memset(buffer, 0, sizeof(*buffer));
  }
  return buffer;
}

void Settings::UpdateStatistics(int n, int seconds, int handsPlayed, int handsWon,
                                double flopsSeen, double foldedPreflop, double foldedFlop,
                                double foldedTurn, double foldedRiver, double notFolded) {
  if (!IsRecordIndex(n)) return;
  StatsRecord& record = stats_.records[n];
  record.seconds = AddClamped(record.seconds, seconds);
  record.handsPlayed = AddClamped(record.handsPlayed, handsPlayed);
  record.handsWon = AddClamped(record.handsWon, handsWon);

  // The counter already includes this call, so the old mean weighs hands - 1. With 4 hands at a
  // mean of 50, one more hand reporting 100 gives (50 * 4 + 100) / 5 = 60.
  const double hands = record.handsPlayed;
  if (hands < 1) return;
  const double values[kMeanCount] = {flopsSeen,  foldedPreflop, foldedFlop,
                                     foldedTurn, foldedRiver,   notFolded};
  for (int i = 0; i < kMeanCount; ++i) {
    if (values[i] != 0.0) record.means[i] = (record.means[i] * (hands - 1) + values[i]) / hands;
  }
}

// Any mode other than SETTINGS_SAVE loads, which replaces unsaved changes with the stored values.
int Settings::LoadSaveSettings(int mode) {
  if (mode == SETTINGS_SAVE) {
    Save();
  } else {
    Load();
  }
  return 1;
}

}  // namespace game
