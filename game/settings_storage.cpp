// Settings to and from the registry. Everything read is checked before use: a block of
// another length keeps what is in memory, text fields always end in a terminator and codes
// and amounts are brought into range.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/money.h"
#include "game/sealed_password.h"
#include "game/settings.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "platform/text_codec.h"

namespace game {
namespace {

using platform::RegKey;

constexpr std::u16string_view kSettingsKey = u"Software\\Zentaro\\Poker";
constexpr std::u16string_view kNetworkKey = u"Software\\Zentaro\\Poker\\TM";
constexpr std::u16string_view kOptionsValue = u"Options";
constexpr std::u16string_view kStatsValue = u"Stats";
constexpr std::uint32_t kNetworkValueCapacity = 512;  // bytes

// An open key, closed when it goes; 0 when it could be neither opened nor created.
class OpenedKey {
 public:
  explicit OpenedKey(std::u16string_view path) {
    if (platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, path, &key_) !=
            platform::ERROR_SUCCESS &&
        platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, path, &key_) !=
            platform::ERROR_SUCCESS) {
      key_ = 0;
    }
  }
  ~OpenedKey() {
    if (key_ != 0) platform::RegCloseKey(key_);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;

  RegKey get() const { return key_; }

 private:
  RegKey key_ = 0;
};

// Copies a binary value into block only when it has exactly the block's size.
template <typename Block>
bool ReadBlock(RegKey key, std::u16string_view name, Block& block) {
  std::vector<std::uint8_t> data(sizeof(Block));
  std::uint32_t type = 0;
  std::uint32_t size = sizeof(Block);
  if (platform::RegQueryValueEx(key, name, &type, data.data(), &size) !=
          platform::ERROR_SUCCESS ||
      type != platform::REG_BINARY || size != sizeof(Block)) {
    return false;
  }
  std::memcpy(&block, data.data(), sizeof(Block));
  return true;
}

template <typename Block>
void WriteBlock(RegKey key, std::u16string_view name, const Block& block) {
  platform::RegSetValueEx(key, name, platform::REG_BINARY, &block, sizeof(Block));
}

void Terminate(std::span<char16_t> field) { field.back() = u'\0'; }

std::uint8_t AsFlag(std::uint8_t value) { return value != 0 ? 1 : 0; }

void CheckOptions(OptionsBlock& options) {
  for (std::uint8_t* flag : {&options.rememberMe, &options.soundOn, &options.animationOn,
                             &options.dealerInfoOn, &options.autoPostBlind, &options.autoShowHand,
                             &options.guest, &options.chatOn, &options.voiceShared,
                             &options.pictureShared}) {
    *flag = AsFlag(*flag);
  }
  if (!engine::IsAcceptedAmount(options.chips)) options.chips = kDefaultChips;
  if (options.avatarIndex < 0) options.avatarIndex = 0;
  if (options.stakeType < STAKE_FIXED_LIMIT || options.stakeType > STAKE_POT_LIMIT) {
    options.stakeType = STAKE_FIXED_LIMIT;
  }
  for (auto& phrase : options.phrases) Terminate(phrase);
  std::memset(options.reserved1, 0, sizeof(options.reserved1));
  options.reserved2 = 0;
}

void CheckRecord(StatsRecord& record) {
  for (std::int32_t* counter : {&record.seconds, &record.handsPlayed, &record.handsWon}) {
    if (*counter < 0) *counter = 0;
  }
  record.reserved = 0;
  for (int i = 0; i < kMeanCount; ++i) {
    const double mean = record.means[i];
    if (!std::isfinite(mean) || mean < 0 || mean > 100) record.means[i] = 0;
  }
}

void CheckStats(StatsBlock& stats) {
  Terminate(stats.userName);
  Terminate(stats.password);
  Terminate(stats.guestPassword);
  for (StatsRecord& record : stats.records) CheckRecord(record);
}

// A text value of at most 512 bytes, up to its first NUL.
bool ReadText(RegKey key, std::u16string_view name, std::u16string* text) {
  std::vector<char16_t> data(kNetworkValueCapacity / 2);
  std::uint32_t type = 0;
  std::uint32_t size = kNetworkValueCapacity;
  if (platform::RegQueryValueEx(key, name, &type, data.data(), &size) !=
          platform::ERROR_SUCCESS ||
      type != platform::REG_SZ) {
    return false;
  }
  *text = std::u16string(FieldText(std::span<const char16_t>(data.data(), size / 2)));
  return true;
}

void WriteText(RegKey key, std::u16string_view name, std::u16string_view text) {
  const std::u16string terminated(text);
  platform::RegSetValueEx(key, name, platform::REG_SZ, terminated.c_str(),
                          static_cast<std::uint32_t>((terminated.size() + 1) * 2));
}

// Leading blanks, a sign and decimal digits, as the C library reads a number; text that is
// not a number gives 0 and a number too large for the field its nearest bound.
std::int32_t ParseDecimal(std::u16string_view text) {
  const std::string narrow = platform::Utf16ToCodePage(text);
  const long long value = std::strtoll(narrow.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

struct NetworkText {
  std::u16string_view name;
  std::span<char> field;
};

struct NetworkNumber {
  std::u16string_view name;
  std::int32_t* field;
};

std::vector<NetworkText> NetworkTexts(NetConfig& net) {
  return {{u"DNS", net.host},
          {u"IP", net.address},
          {u"DefaultDNS", net.fallbackHost},
          {u"DefaultIP", net.fallbackAddress},
          {u"BrowseURL", net.browseUrl}};
}

std::vector<NetworkNumber> NetworkNumbers(NetConfig& net) {
  return {{u"Port", &net.port},
          {u"Reconnect count", &net.reconnectCount},
          {u"Reconnect delay", &net.reconnectDelayMs}};
}

std::string_view NarrowFieldText(std::span<const char> field) {
  std::string_view text(field.data(), field.size());
  return text.substr(0, text.find('\0'));
}

void LoadNetwork(RegKey key, NetConfig& net) {
  std::u16string text;
  for (const NetworkText& value : NetworkTexts(net)) {
    if (!ReadText(key, value.name, &text)) continue;
    const std::string narrow = platform::Utf16ToCodePage(text);
    const std::size_t length = std::min(narrow.size(), value.field.size() - 1);
    std::fill(std::copy_n(narrow.begin(), length, value.field.begin()), value.field.end(), '\0');
  }
  for (const NetworkNumber& value : NetworkNumbers(net)) {
    if (ReadText(key, value.name, &text)) *value.field = ParseDecimal(text);
  }
}

void SaveNetwork(RegKey key, const NetConfig& config) {
  // The value tables point into a block they may write: they are given a copy, aligned as
  // the block in the settings is.
  alignas(8) NetConfig net = config;
  for (const NetworkText& value : NetworkTexts(net)) {
    WriteText(key, value.name, platform::CodePageToUtf16(NarrowFieldText(value.field)));
  }
  for (const NetworkNumber& value : NetworkNumbers(net)) {
    WriteText(key, value.name, platform::Format(u"%d", *value.field));
  }
}

// Earlier versions stored a stand-in club at reserved addresses that no club can have; such
// settings reach the club on this machine instead, as a fresh installation does.
bool IsRetiredStandInClub(const NetConfig& net) {
  return NarrowFieldText(net.host) == "club.zentaro.example" &&
         NarrowFieldText(net.address) == "192.0.2.1" &&
         NarrowFieldText(net.fallbackAddress) == "192.0.2.2";
}

}  // namespace

void Settings::Load() {
  // Keys missing on a first run are created in one write.
  platform::RegistryBatch batch;
  {
    OpenedKey key(kSettingsKey);
    if (key.get() != 0) {
      if (ReadBlock(key.get(), kOptionsValue, options_)) CheckOptions(options_);
      if (ReadBlock(key.get(), kStatsValue, stats_)) CheckStats(stats_);
      unopenedPassword_ = LoadSealedPassword(key.get(), stats_.password);
    }
  }
  OpenedKey key(kNetworkKey);
  if (key.get() != 0) LoadNetwork(key.get(), net_);
  if (IsRetiredStandInClub(net_)) SetDefaultNetwork();
}

void Settings::Save() const {
  // One rewrite of the file for all values, so a crash leaves the old settings or the new.
  platform::RegistryBatch batch;
  {
    OpenedKey key(kSettingsKey);
    if (key.get() != 0) {
      WriteBlock(key.get(), kOptionsValue, options_);
      StatsBlock stored = stats_;
      std::memset(stored.password, 0, sizeof(stored.password));
      WriteBlock(key.get(), kStatsValue, stored);
      SaveSealedPassword(key.get(), stats_.password, unopenedPassword_);
    }
  }
  OpenedKey key(kNetworkKey);
  if (key.get() != 0) SaveNetwork(key.get(), net_);
}

}  // namespace game
