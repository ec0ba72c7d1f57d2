/*
 * Checks how game settings travel between a Settings object and the registry: first-run defaults,
 * the byte layout of the Options and Stats blocks, the network texts, the sealed password and the
 * running statistics. A typical test stores raw or saved values, then calls Reloaded, which
 * reloads the registry and fills a fresh Settings, so nothing left in the old object can satisfy a
 * check. Tests that load or save run on the SettingsTest fixture and its folder; the statistics
 * and smiley tests work on an object in memory and use plain TEST.
 */
#include "game/settings.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/sealed_password.h"
#include "platform/crypto.h"
#include "platform/file_problems.h"
#include "platform/linux/atomic_file.h"
#include "platform/registry.h"
#include "tests/game/game_test_folder.h"

namespace {

using game::Settings;
using Bytes = std::vector<std::uint8_t>;
using namespace platform;

// The settings key holds the binary Options and Stats blocks and the sealed password; the TM key
// below it holds network values, which are stored as text, numbers included.
constexpr std::u16string_view kSettingsKey = u"Software\\Zentaro\\Poker";
constexpr std::u16string_view kNetworkKey = u"Software\\Zentaro\\Poker\\TM";

class SettingsTest : public ::testing::Test {
 protected:
  // The stored bytes of a value; empty when it is missing.
  static Bytes ReadValue(std::u16string_view keyPath, std::u16string_view name) {
    RegKey key = 0;
    // A missing key and a missing value both give an empty result, so a test that expects data has
    // to check the size before it looks inside.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, &key) != ERROR_SUCCESS) return {};
    std::uint32_t size = 0;
    Bytes data;
    // The first query passes no buffer and only learns the size; the second fills a buffer of
    // exactly that size.
    if (RegQueryValueEx(key, name, nullptr, nullptr, &size) == ERROR_SUCCESS) {
      data.resize(size);
      RegQueryValueEx(key, name, nullptr, data.data(), &size);
    }
    RegCloseKey(key);
    return data;
  }

  static void WriteValue(std::u16string_view keyPath, std::u16string_view name,
                         std::uint32_t type, const void* data, std::size_t size) {
    RegKey key = 0;
    // ASSERT_EQ can stand here because the function returns void. On failure it leaves this
    // helper, while the calling test goes on.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyPath, &key), ERROR_SUCCESS);
    RegSetValueEx(key, name, type, data, static_cast<std::uint32_t>(size));
    RegCloseKey(key);
  }

  static void WriteText(std::u16string_view name, std::u16string_view text) {
    const std::u16string terminated(text);
    // The size is in bytes and counts the terminator: "800" is stored as (3 + 1) * 2 = 8 bytes.
    WriteValue(kNetworkKey, name, REG_SZ, terminated.c_str(), (terminated.size() + 1) * 2);
  }

  // The text of a stored string, which must end in its terminator.
  static std::u16string ReadText(std::u16string_view name) {
    Bytes data = ReadValue(kNetworkKey, name);
    std::u16string text(data.size() / 2, u'\0');
    std::memcpy(text.data(), data.data(), text.size() * 2);
    // The marker keeps a missing or unterminated value apart from a stored empty string, which
    // consists of its terminator and comes back as u"".
    if (text.empty() || text.back() != u'\0') return u"<unterminated>";
    text.pop_back();
    return text;
  }

  // Settings as a new run would see them.
  static std::unique_ptr<Settings> Reloaded() {
    // The reload has to come before the load, because the new object takes its values from the
    // registry as it stands at that moment.
    ReloadRegistry();
    auto settings = std::make_unique<Settings>();
    settings->LoadSaveSettings(game::SETTINGS_LOAD);
    return settings;
  }

  template <typename T>
  static T At(const Bytes& data, std::size_t offset) {
    T value{};
    // An offset whose value would run past the end yields zero instead of reading outside the
    // buffer. A check for zero therefore means something only after the block's size has been
    // asserted, as the layout test does.
    if (offset + sizeof(T) <= data.size()) std::memcpy(&value, data.data() + offset, sizeof(T));
    return value;
  }

  static std::u16string TextAt(const Bytes& data, std::size_t offset) {
    std::u16string text;
    // Stops at the terminator or at the last whole unit, so a text without a terminator cannot
    // lead past the data.
    for (std::size_t at = offset; at + 1 < data.size(); at += 2) {
      char16_t unit = At<char16_t>(data, at);
      if (unit == 0) break;
      text.push_back(unit);
    }
    return text;
  }

  GameTestFolder folder_;
};

TEST_F(SettingsTest, NewInstallationStartsWithDefaultsAndFirstSaveWritesEveryValue) {
  Settings settings;
  settings.LoadSaveSettings(game::SETTINGS_LOAD);
  RegKey key = 0;
  // Nothing has been saved yet, so this shows that loading alone creates the network key.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kNetworkKey, &key), ERROR_SUCCESS);
  RegCloseKey(key);

  EXPECT_FALSE(settings.IsRememberMe());
  EXPECT_TRUE(settings.IsSoundOn());
  EXPECT_TRUE(settings.IsAnimationOn());
  EXPECT_TRUE(settings.IsDealerInfoOn());
  EXPECT_TRUE(settings.IsChatOn());
  EXPECT_TRUE(settings.IsVoiceShared());
  EXPECT_TRUE(settings.IsPictureShared());
  EXPECT_EQ(settings.GetChips(), 5000.0);
  EXPECT_EQ(settings.GetStakeType(), game::STAKE_FIXED_LIMIT);
  EXPECT_EQ(std::u16string(settings.GetPhrase(0)), u"Hello");
  EXPECT_EQ(std::u16string(settings.GetPhrase(23)), u"Not sure");
  // The built-in phrases take indexes 0 to 23; the first index past them gives null.
  EXPECT_EQ(settings.GetPhrase(24), nullptr);
  EXPECT_EQ(settings.GetNetConfig()->port, 8800);

  settings.LoadSaveSettings(game::SETTINGS_SAVE);
  Bytes options = ReadValue(kSettingsKey, u"Options");
  ASSERT_EQ(options.size(), 2912u);
  // 5000.0 as a little-endian double, 0x40B3880000000000. It sits at offset 8 because the bytes
  // before it hold flags and the gap that aligns the double.
  const Bytes chips = {0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0xB3, 0x40};
  EXPECT_TRUE(std::equal(chips.begin(), chips.end(), options.begin() + 8));
  EXPECT_EQ(ReadValue(kSettingsKey, u"Stats").size(), 1312u);
  EXPECT_EQ(ReadText(u"Port"), u"8800");
  EXPECT_EQ(ReadText(u"Reconnect count"), u"10");
  EXPECT_EQ(ReadText(u"Reconnect delay"), u"5000");
  // An empty text still occupies its terminator, so a value that is present never reads back as
  // zero bytes, even DefaultDNS, whose text is empty.
  for (std::u16string_view name : {u"DNS", u"IP", u"DefaultDNS", u"DefaultIP", u"BrowseURL"}) {
    EXPECT_FALSE(ReadValue(kNetworkKey, name).empty()) << "missing TM value";
  }
  EXPECT_EQ(ReadText(u"DefaultDNS"), u"");
}

// How often the registry file is put in place while work runs: each time a fresh temporary
// file (of a name of its own, so the events are not merged) is renamed over it.
int RewritesOfTheRegistryFileDuring(const std::function<void()>& work) {
  // The folder is created first because a watch can be placed only on a directory that exists, and
  // on a first run the registry may not have made it yet.
  const std::filesystem::path file = RegistryFilePath();
  std::filesystem::create_directories(file.parent_path());
  // Non-blocking, so that the read loop below ends once the queued events are used up instead of
  // waiting for more.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // IN_MOVED_FROM reports the name a file had before its rename, here the temporary one. The
  // kernel queues the events while work runs, so they can be counted afterwards.
  if (watch < 0 || inotify_add_watch(watch, file.parent_path().c_str(), IN_MOVED_FROM) < 0) {
    ADD_FAILURE() << "no inotify";
    // No expected count is negative, so the caller's comparison fails as well.
    return -1;
  }
  work();
  int rewrites = 0;
  // The events are read in place through a cast pointer, so the buffer needs the alignment of
  // inotify_event.
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0 && IsTemporaryFileFor(file, event->name)) ++rewrites;
      // Records vary in size: a fixed header followed by len bytes of name, padding included.
      // Stepping by the header alone would land inside the name.
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  return rewrites;
}

// Pins the number of writes: a save that stores two blocks and several texts must still replace
// the file once, and a load that finds its keys in place must not write at all.
TEST_F(SettingsTest, LoadingAndSavingRewriteTheFileOnceEach) {
  Settings settings;
  settings.SetPassword(u"pw");
  EXPECT_EQ(RewritesOfTheRegistryFileDuring([&] {
              settings.LoadSaveSettings(game::SETTINGS_LOAD);
            }),
            2);  // the first run's empty file, then the two keys
  EXPECT_EQ(RewritesOfTheRegistryFileDuring([&] {
              settings.LoadSaveSettings(game::SETTINGS_SAVE);
            }),
            1);
  EXPECT_EQ(RewritesOfTheRegistryFileDuring([&] {
              settings.LoadSaveSettings(game::SETTINGS_LOAD);
            }),
            0);
}

TEST_F(SettingsTest, OptionsAndStatsRoundTripByteForByte) {
  {
    // The scope ends this object before the checks, which then work from the stored bytes and from
    // a reloaded object.
    Settings settings;
    settings.SetRememberMe(true);
    settings.SetSoundOn(false);
    settings.SetAnimationOn(false);
    settings.SetDealerInfoOn(false);
    settings.SetAutoPostBlind(true);
    settings.SetAutoShowHand(true);
    settings.SetChips(1234.5);
    settings.SetGuest(true);
    settings.SetChatOn(false);
    settings.SetVoiceShared(false);
    settings.SetPictureShared(false);
    settings.SetAvatarIndex(13);
    settings.SetPhrase(2, u"Well played \u00e9");
    settings.SetStakeType(game::STAKE_POT_LIMIT);
    settings.SetUserName(u"Alice");
    settings.UpdateStatistics(12, 75, 2, 1, 100.0, 0, 0, 0, 0, 100.0);
    settings.LoadSaveSettings(game::SETTINGS_SAVE);
  }
  const Bytes options = ReadValue(kSettingsKey, u"Options");
  ASSERT_EQ(options.size(), 2912u);
  struct Flag {
    std::size_t offset;
    std::uint8_t value;
  };
  // Bytes 0 to 5 are six flags, 6 and 7 fill the gap before the double at 8 and must be zero, and
  // 16 to 19 are the other four flags, of which the guest flag alone is set here.
  for (Flag flag : {Flag{0, 1}, Flag{1, 0}, Flag{2, 0}, Flag{3, 0}, Flag{4, 1}, Flag{5, 1},
                    Flag{6, 0}, Flag{7, 0}, Flag{16, 1}, Flag{17, 0}, Flag{18, 0}, Flag{19, 0}}) {
    EXPECT_EQ(options[flag.offset], flag.value) << "options byte " << flag.offset;
  }
  EXPECT_EQ(At<double>(options, 8), 1234.5);
  EXPECT_EQ(At<std::int32_t>(options, 20), 13);
  EXPECT_EQ(TextAt(options, 24), u"Hello");
  // Phrase n starts at 24 + n * 120, as each has 60 units of two bytes. Phrase 2 is at 264, and
  // phrase 23 at 2784 ends at 2904, where the last two 32-bit values begin.
  EXPECT_EQ(TextAt(options, 24 + 2 * 120), u"Well played \u00e9");
  EXPECT_EQ(TextAt(options, 24 + 23 * 120), u"Not sure");
  EXPECT_EQ(At<std::int32_t>(options, 2904), 3);
  EXPECT_EQ(At<std::int32_t>(options, 2908), 0);

  const Bytes stats = ReadValue(kSettingsKey, u"Stats");
  ASSERT_EQ(stats.size(), 1312u);
  EXPECT_EQ(TextAt(stats, 0), u"Alice");
  // The text fields take 480 bytes and 13 records of 64 bytes follow, which makes 1312. Record 12
  // is the last one, from 1248 to the end, so an error in the record size shows up here.
  const std::size_t record = 480 + 12 * 64;
  EXPECT_EQ(At<std::int32_t>(stats, record), 75);
  EXPECT_EQ(At<std::int32_t>(stats, record + 4), 2);
  EXPECT_EQ(At<std::int32_t>(stats, record + 8), 1);
  // One event worth 100 over two hands gives a mean of 50. The means start at 16, past three
  // 32-bit counts and their alignment gap, and the sixth is at 56.
  EXPECT_EQ(At<double>(stats, record + 16), 50.0);
  EXPECT_EQ(At<double>(stats, record + 56), 50.0);

  auto loaded = Reloaded();
  EXPECT_TRUE(loaded->IsRememberMe());
  EXPECT_FALSE(loaded->IsSoundOn());
  EXPECT_TRUE(loaded->IsAutoShowHand());
  EXPECT_EQ(loaded->GetChips(), 1234.5);
  EXPECT_EQ(loaded->GetAvatarIndex(), 13);
  EXPECT_EQ(std::u16string(loaded->GetPhrase(2)), u"Well played \u00e9");
  EXPECT_EQ(loaded->GetStakeType(), game::STAKE_POT_LIMIT);
  EXPECT_EQ(std::u16string(loaded->GetNickname()), u"Guest");
  // The guest flag covers the stored name without erasing it: once it is cleared, the nickname is
  // the saved one again.
  loaded->SetGuest(false);
  EXPECT_EQ(std::u16string(loaded->GetNickname()), u"Alice");
  game::StatsRecord copy;
  EXPECT_EQ(loaded->GetStatsRecord(&copy, 12)->handsWon, 1);
  EXPECT_EQ(copy.means[0], 50.0);
}

// Phrases have 60 units and names and passwords 80, the last unit being kept for the terminator. A
// text of 100 units is therefore cut to 59 or 79, not refused.
TEST_F(SettingsTest, TextSettersKeepRoomForTheTerminator) {
  Settings settings;
  settings.SetPhrase(0, std::u16string(100, u'x'));
  settings.SetUserName(std::u16string(100, u'y'));
  settings.SetPassword(std::u16string(100, u'z'));
  EXPECT_EQ(std::u16string(settings.GetPhrase(0)).size(), 59u);
  EXPECT_EQ(std::u16string(settings.GetNickname()).size(), 79u);
  EXPECT_EQ(std::u16string(settings.GetPassword()).size(), 79u);
}

TEST_F(SettingsTest, NetworkValuesAreCutParsedAndKeptWhenMissing) {
  // These 19 characters are too long for the address field, which keeps the first 15, the longest
  // dotted IPv4 address.
  WriteText(u"DefaultIP", u"123.123.123.123.999");
  // 256 units are exactly 512 bytes, the largest size that is still read. With no terminator
  // stored, the last unit has to give way to one, which leaves 255 characters.
  const std::u16string unterminated(256, u'h');
  WriteValue(kNetworkKey, u"DNS", REG_SZ, unterminated.data(), unterminated.size() * 2);
  WriteText(u"BrowseURL", std::u16string(300, u'u'));  // above 512 bytes: not read
  WriteText(u"IP", u"10.0.0.1");
  // Text without a leading number reads as 0 and replaces the default port; it does not count as
  // missing. In the next value the leading blanks are skipped and parsing stops after 42.
  WriteText(u"Port", u"not a number");
  WriteText(u"Reconnect count", u"  42 tries");
  auto settings = Reloaded();
  const game::NetConfig* net = settings->GetNetConfig();
  EXPECT_EQ(std::string(net->fallbackAddress), "123.123.123.123");
  EXPECT_EQ(std::string(net->host), std::string(255, 'h'));
  EXPECT_EQ(std::string(net->address), "10.0.0.1");
  EXPECT_EQ(net->port, 0);
  EXPECT_EQ(net->reconnectCount, 42);
  EXPECT_EQ(net->reconnectDelayMs, 5000);  // missing: the default stays
  // This object is never loaded, so it supplies the built-in address that the oversized BrowseURL
  // must have left untouched.
  Settings defaults;
  EXPECT_EQ(std::string(net->browseUrl), std::string(defaults.GetNetConfig()->browseUrl));
}

// Earlier versions stored a stand-in club that cannot exist; those settings now reach the club
// on this machine. A club the user set, even at one of those names, is kept.
TEST_F(SettingsTest, TheRetiredStandInClubGivesWayToTheLocalOne) {
  const auto store = [](std::u16string_view address) {
    WriteText(u"DNS", u"club.zentaro.example");
    WriteText(u"IP", address);
    WriteText(u"DefaultDNS", u"");
    WriteText(u"DefaultIP", u"192.0.2.2");
    WriteText(u"Port", u"800");
  };
  store(u"192.0.2.1");
  auto settings = Reloaded();
  const game::NetConfig* net = settings->GetNetConfig();
  EXPECT_EQ(std::string(net->host), "localhost");
  EXPECT_EQ(std::string(net->address), "127.0.0.1");
  EXPECT_EQ(std::string(net->fallbackAddress), "");
  EXPECT_EQ(net->port, 8800);

  store(u"10.1.2.3");
  // The assignment destroys the first Settings, so the checks below ask the new object for its
  // configuration and no longer use net.
  settings = Reloaded();
  EXPECT_EQ(std::string(settings->GetNetConfig()->host), "club.zentaro.example");
  EXPECT_EQ(std::string(settings->GetNetConfig()->address), "10.1.2.3");
  EXPECT_EQ(settings->GetNetConfig()->port, 800);
}

// Each case damages one stored value; what could not be trusted comes back as the default.
TEST_F(SettingsTest, DamagedStoredValuesLeaveTheDefaults) {
  game::OptionsBlock valid;
  // An all-zero block is a valid start: flags off and phrases empty. It also gives the gap bytes a
  // known value.
  std::memset(&valid, 0, sizeof(valid));
  struct Case {
    const char* what;
    void (*damage)(game::OptionsBlock&);
    bool (*holds)(const Settings&);
  };
  // The chips cases need different tests: NaN fails ordinary range comparisons, while 1e300 is
  // finite and is caught only by an upper bound. The lambdas capture nothing, so they convert to
  // the plain function pointers in Case.
  const Case cases[] = {
      {"flag of 7 reads as on", [](game::OptionsBlock& o) { o.rememberMe = 7; },
       [](const Settings& s) { return s.IsRememberMe(); }},
      {"stake type 9", [](game::OptionsBlock& o) { o.stakeType = 9; },
       [](const Settings& s) { return s.GetStakeType() == game::STAKE_FIXED_LIMIT; }},
      {"chips not a number",
       [](game::OptionsBlock& o) { o.chips = std::numeric_limits<double>::quiet_NaN(); },
       [](const Settings& s) { return s.GetChips() == 5000.0; }},
      {"chips infinite",
       [](game::OptionsBlock& o) { o.chips = std::numeric_limits<double>::infinity(); },
       [](const Settings& s) { return s.GetChips() == 5000.0; }},
      {"chips negative", [](game::OptionsBlock& o) { o.chips = -10; },
       [](const Settings& s) { return s.GetChips() == 5000.0; }},
      {"chips beyond every count", [](game::OptionsBlock& o) { o.chips = 1e300; },
       [](const Settings& s) { return s.GetChips() == 5000.0; }},
      {"negative picture index", [](game::OptionsBlock& o) { o.avatarIndex = -4; },
       [](const Settings& s) { return s.GetAvatarIndex() == 0; }},
      {"phrase without terminator",
       [](game::OptionsBlock& o) { std::fill_n(o.phrases[5], game::kPhraseLength, u'a'); },
       [](const Settings& s) {
         return std::u16string(s.GetPhrase(5)) == std::u16string(59, u'a');
       }},
  };
  for (const Case& c : cases) {
    game::OptionsBlock options = valid;
    // Both values are valid but differ from the defaults, so a default read back cannot come from
    // the undamaged part of the block.
    options.stakeType = game::STAKE_NO_LIMIT;
    options.chips = 100;
    c.damage(options);
    WriteValue(kSettingsKey, u"Options", REG_BINARY, &options, sizeof(options));
    auto loaded = Reloaded();
    EXPECT_TRUE(c.holds(*loaded)) << c.what;
    // What was brought into range is what the next save stores.
    loaded->LoadSaveSettings(game::SETTINGS_SAVE);
    const Bytes stored = ReadValue(kSettingsKey, u"Options");
    // A flag byte of 7 must be stored again as 1, not copied through. Bytes 6 and 7 are left out
    // because they are the alignment gap.
    for (std::size_t flag : {0, 1, 2, 3, 4, 5, 16, 17, 18, 19}) {
      EXPECT_LE(stored.at(flag), 1) << c.what << ", byte " << flag;
    }
  }
}

TEST_F(SettingsTest, ValuesOfAnotherLengthOrTypeAreIgnored) {
  // One byte less than the 2912 of a real block. If these zeros were accepted, sound would be off
  // and the chips would be 0.
  const Bytes shortOptions(2911, 0);
  WriteValue(kSettingsKey, u"Options", REG_BINARY, shortOptions.data(), shortOptions.size());
  // One byte more than the 1312 of a real block. The filling would show up as a nickname, so an
  // empty nickname proves that the block was ignored.
  const Bytes longStats(1313, 0x41);
  WriteValue(kSettingsKey, u"Stats", REG_BINARY, longStats.data(), longStats.size());
  // The port is expected as text, so a number of another registry type must leave the default of
  // 8800.
  const std::uint32_t port = 99;
  WriteValue(kNetworkKey, u"Port", REG_DWORD, &port, sizeof(port));
  auto settings = Reloaded();
  EXPECT_TRUE(settings->IsSoundOn());
  EXPECT_EQ(settings->GetChips(), 5000.0);
  EXPECT_EQ(std::u16string(settings->GetNickname()), u"");
  EXPECT_EQ(settings->GetNetConfig()->port, 8800);
}

TEST_F(SettingsTest, DamagedStatsAreTerminatedAndBoundedOnLoad) {
  game::StatsBlock stats;
  std::memset(&stats, 0, sizeof(stats));
  // Both fields are filled to their last unit, so loading has to put a terminator over it and 79
  // of 80 units remain.
  std::fill(std::begin(stats.userName), std::end(stats.userName), u'n');
  std::fill(std::begin(stats.guestPassword), std::end(stats.guestPassword), u'g');
  // The repair works value by value. A negative count and a mean that is no number become 0, a
  // mean of 250 is reset to 0 and not lowered to 100, and the valid 40 beside them is kept.
  stats.records[0].handsPlayed = -3;
  stats.records[0].means[1] = std::numeric_limits<double>::quiet_NaN();
  stats.records[0].means[2] = 250.0;
  stats.records[0].means[3] = 40.0;
  WriteValue(kSettingsKey, u"Stats", REG_BINARY, &stats, sizeof(stats));
  auto settings = Reloaded();
  EXPECT_EQ(std::u16string(settings->GetNickname()), std::u16string(79, u'n'));
  EXPECT_EQ(std::u16string(settings->GetGuestPassword()), std::u16string(79, u'g'));
  game::StatsRecord record;
  settings->GetStatsRecord(&record, 0);
  EXPECT_EQ(record.handsPlayed, 0);
  EXPECT_EQ(record.means[1], 0.0);
  EXPECT_EQ(record.means[2], 0.0);
  EXPECT_EQ(record.means[3], 40.0);
}

// Adds what the password tests share: a search through the raw registry file, a Stats block with
// the password in clear, and a check that this field is blank.
class SettingsPasswordTest : public SettingsTest {
 protected:
  // Whether the UTF-16 text occurs anywhere in the registry file.
  bool RegistryFileHolds(std::u16string_view text) const {
    std::ifstream file(RegistryFilePath(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), {});
    // The text is looked for in two forms, one byte per unit and two bytes with the low one first,
    // so a password written in either would be found.
    const std::string narrow(text.begin(), text.end());
    std::string wide;
    for (char16_t unit : text) {
      wide.push_back(static_cast<char>(unit & 0xFF));
      wide.push_back(static_cast<char>(unit >> 8));
    }
    return content.find(narrow) != std::string::npos || content.find(wide) != std::string::npos;
  }

  void StoreLegacyStats(std::u16string_view password) {
    // The rest of the block is zero and no sealed value is written, so the clear field is the one
    // source of the password.
    game::StatsBlock stats;
    std::memset(&stats, 0, sizeof(stats));
    game::CopyIntoField(stats.userName, u"Bob");
    game::CopyIntoField(stats.password, password);
    WriteValue(kSettingsKey, u"Stats", REG_BINARY, &stats, sizeof(stats));
  }

  static bool PasswordFieldIsZero() {
    const Bytes stats = ReadValue(kSettingsKey, u"Stats");
    // The password takes bytes 160 to 319, right after the 160 bytes of the user name. The size is
    // compared first, so the iterators stay within the block.
    return stats.size() == 1312 &&
           std::all_of(stats.begin() + 160, stats.begin() + 320, [](auto b) { return b == 0; });
  }

  const std::u16string password_ = u"Secr3t-pw";
};

TEST_F(SettingsPasswordTest, PasswordIsStoredSealedAndComesBack) {
  {
    Settings settings;
    settings.SetPassword(password_);
    settings.LoadSaveSettings(game::SETTINGS_SAVE);
  }
  EXPECT_TRUE(PasswordFieldIsZero());
  EXPECT_FALSE(ReadValue(kSettingsKey, game::kSealedPasswordValue).empty());
  EXPECT_FALSE(RegistryFileHolds(password_));
  EXPECT_EQ(std::u16string(Reloaded()->GetPassword()), password_);

  Settings cleared;
  cleared.LoadSaveSettings(game::SETTINGS_LOAD);
  // Setting an empty password is a deliberate change, so the save must drop the sealed value and
  // not keep the old one.
  cleared.SetPassword(u"");
  cleared.LoadSaveSettings(game::SETTINGS_SAVE);
  EXPECT_TRUE(ReadValue(kSettingsKey, game::kSealedPasswordValue).empty());
  EXPECT_EQ(std::u16string(Reloaded()->GetPassword()), u"");
}

TEST_F(SettingsPasswordTest, ClearPasswordOfAnEarlierVersionIsReadAndSealedAtNextSave) {
  StoreLegacyStats(password_);
  {
    auto settings = Reloaded();
    EXPECT_EQ(std::u16string(settings->GetPassword()), password_);
    // This save moves the password: it is written sealed and the clear field is blanked, while the
    // user name in the same block stays.
    settings->LoadSaveSettings(game::SETTINGS_SAVE);
  }
  EXPECT_TRUE(PasswordFieldIsZero());
  EXPECT_FALSE(RegistryFileHolds(password_));
  auto again = Reloaded();
  EXPECT_EQ(std::u16string(again->GetPassword()), password_);
  EXPECT_EQ(std::u16string(again->GetNickname()), u"Bob");
}

TEST_F(SettingsPasswordTest, WithoutItsKeyOrWithADamagedBlobThePasswordIsEmpty) {
  // The first pass removes the key and the second damages the blob. The second save therefore also
  // has to work after the key has been deleted.
  for (const bool damageBlob : {false, true}) {
    Settings settings;
    settings.SetPassword(password_);
    settings.LoadSaveSettings(game::SETTINGS_SAVE);
    if (damageBlob) {
      Bytes sealed = ReadValue(kSettingsKey, game::kSealedPasswordValue);
      ASSERT_FALSE(sealed.empty());
      // XOR with a nonzero value always changes the byte, whatever it was, so the blob is certain
      // to differ from the sealed one.
      sealed.back() ^= 0x5A;
      WriteValue(kSettingsKey, game::kSealedPasswordValue, REG_BINARY, sealed.data(),
                 sealed.size());
    } else {
      std::filesystem::remove(ProtectionKeyPath());
    }
    // A clear password left in the stats by an earlier version must not be used either.
    Bytes stats = ReadValue(kSettingsKey, u"Stats");
    game::StatsBlock block;
    // The save above stored a whole Stats block, so there are sizeof(block) bytes to copy.
    std::memcpy(&block, stats.data(), sizeof(block));
    game::CopyIntoField(block.password, password_);
    WriteValue(kSettingsKey, u"Stats", REG_BINARY, &block, sizeof(block));
    EXPECT_EQ(std::u16string(Reloaded()->GetPassword()), u"") << "damaged blob " << damageBlob;
  }
}

TEST_F(SettingsPasswordTest, PasswordThatCannotBeOpenedIsKeptUntilANewOneIsTyped) {
  {
    Settings settings;
    settings.SetPassword(password_);
    settings.LoadSaveSettings(game::SETTINGS_SAVE);
  }
  const Bytes sealed = ReadValue(kSettingsKey, game::kSealedPasswordValue);
  // Discards earlier messages, so that the count below covers just this load and save.
  ResetFileProblems();
  // An intact key that others could read is not used, but it is not lost either.
  ::chmod(ProtectionKeyPath().c_str(), 0644);
  {
    auto settings = Reloaded();
    EXPECT_EQ(std::u16string(settings->GetPassword()), u"");
    // The password is empty here because it could not be opened, not because it was cleared. The
    // save must tell the two apart and leave the sealed value byte for byte as it was.
    settings->LoadSaveSettings(game::SETTINGS_SAVE);
  }
  EXPECT_EQ(ReadValue(kSettingsKey, game::kSealedPasswordValue), sealed);
  const std::vector<std::u16string> told = ResetFileProblems();
  // One message is expected although both the load and the save ran with the key in this state.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(u"others may read"), std::u16string::npos);
  ::chmod(ProtectionKeyPath().c_str(), 0600);
  EXPECT_EQ(std::u16string(Reloaded()->GetPassword()), password_);

  // The password asked again at the next login replaces it.
  ::chmod(ProtectionKeyPath().c_str(), 0644);
  {
    auto settings = Reloaded();
    settings->SetPassword(u"typed again");
    settings->LoadSaveSettings(game::SETTINGS_SAVE);
  }
  // The file mode is not set back before this reload, so the save itself must have left a key that
  // can be used.
  EXPECT_EQ(std::u16string(Reloaded()->GetPassword()), u"typed again");
  // Takes out the messages this test caused, so they do not carry over to the next one.
  ResetFileProblems();
}

TEST(SettingsStatistics, MeansMoveOnlyOnHandsThatReportedTheirEvent) {
  struct Step {
    int handsPlayed;
    double flopsSeen;
    double notFolded;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    double flopsSeen;
    double notFolded;
  };
  // An event moves its mean to (old * (hands - 1) + value) / hands. In the last case the third
  // hand gives (100 * 2 + 40) / 3 = 80; the second hand reported 0.0 and left the mean at 100.
  // With no hand played yet there is nothing to average over.
  const Case cases[] = {
      {"100 then 100 stays 100", {{1, 100, 0}, {1, 100, 100}}, 100.0, 50.0},
      {"0.0 changes nothing", {{1, 100, 0}, {1, 0, 0}}, 100.0, 0.0},
      {"event without a hand is ignored", {{0, 100, 100}}, 0.0, 0.0},
      {"event in a later call of the hand", {{1, 0, 0}, {0, 100, 0}}, 100.0, 0.0},
      {"three hands", {{1, 100, 0}, {1, 0, 0}, {1, 40, 0}}, 80.0, 0.0},
  };
  for (const Case& c : cases) {
    Settings settings;
    for (const Step& step : c.steps) {
      settings.UpdateStatistics(3, 10, step.handsPlayed, 0, step.flopsSeen, 0, 0, 0, 0,
                                step.notFolded);
    }
    game::StatsRecord record;
    settings.GetStatsRecord(&record, 3);
    EXPECT_DOUBLE_EQ(record.means[0], c.flopsSeen) << c.what;
    EXPECT_DOUBLE_EQ(record.means[5], c.notFolded) << c.what;
    // Seconds add up on each call, 10 at a time, including calls that bring no new hand.
    EXPECT_EQ(record.seconds, 10 * static_cast<int>(c.steps.size())) << c.what;
  }
}

TEST(SettingsStatistics, RecordsOutsideTheTableAreIgnored) {
  Settings settings;
  settings.UpdateStatistics(13, 5, 1, 1, 100, 100, 100, 100, 100, 100);
  settings.UpdateStatistics(-1, 5, 1, 1, 100, 100, 100, 100, 100, 100);
  game::StatsRecord record;
  // Records 0 and 12 are the edges of the table, where an update with an index just outside could
  // have landed. Reading at -1 and 13 must be harmless as well.
  for (int n : {-1, 0, 12, 13}) {
    settings.GetStatsRecord(&record, n);
    EXPECT_EQ(record.handsPlayed, 0) << n;
  }
}

TEST(SettingsSmileys, BuiltInListInOrder) {
  Settings settings;
  ASSERT_EQ(settings.GetSmileyCount(), 15);
  struct Expected {
    int n;
    std::u16string_view code;
    std::string_view name;
  };
  // The number in a name is the index plus one, so index 14 is "15.Light bulb". The samples
  // include both ends of the list.
  for (Expected e : {Expected{0, u":)", "1.Smile"}, Expected{5, u":d", "6.Open-mouthed"},
                     Expected{12, u"8o|", "13.Baring teeth"},
                     Expected{14, u"(i)", "15.Light bulb"}}) {
    const game::SmileyEntry* entry = settings.GetSmiley(e.n);
    ASSERT_NE(entry, nullptr) << e.n;
    EXPECT_EQ(entry->code, e.code);
    EXPECT_EQ(entry->name, e.name);
  }
  EXPECT_EQ(settings.GetSmiley(15), nullptr);
  EXPECT_EQ(settings.GetSmiley(-1), nullptr);
}

}  // namespace
