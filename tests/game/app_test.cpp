/*
 * Checks the application's life from start-up to exit: what it creates, when it refuses to start,
 * what it saves and what it releases. Most tests start a game::App on the headless driver through
 * the fixture, with the available memory supplied by a function, and look at its getters before or
 * after Quit. Settings travel through the registry file, so tests store values before the start
 * and read them back after the exit. The last test runs the real program as a separate process
 * instead.
 */
#include "game/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/engine_hooks.h"
#include "game/avatar_store.h"
#include "game/bitmap_font_table.h"
#include "game/screen_base.h"
#include "graphics/bitmap_font.h"
#include "graphics/font_registry.h"
#include "graphics/skin_bank.h"
#include "platform/registry.h"
#include "tests/support/headless_driver.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Used where the memory check is not the subject; it only has to be at or above
// game::kMinimumAvailableMemory.
constexpr std::uint32_t kPlentyOfMemory = 64u * 1024u * 1024u;

// Gives the raw bytes, so two reads can be compared exactly; a file that cannot be opened reads as
// an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// POKER_REGISTRY must be set before this is called, because a path cannot be made from a null
// pointer.
fs::path RegistryFile() { return std::getenv("POKER_REGISTRY"); }

// The chip count the registry holds, read the way the next run reads it.
double StoredChips() {
  game::Settings stored;
  stored.LoadSaveSettings(game::SETTINGS_LOAD);
  return stored.GetChips();
}

void StoreChips(double chips) {
  game::Settings stored;
  // Loading first means the save writes the other stored settings back along with the new chip
  // count, not the values of a fresh object.
  stored.LoadSaveSettings(game::SETTINGS_LOAD);
  stored.SetChips(chips);
  stored.LoadSaveSettings(game::SETTINGS_SAVE);
}

void SetDisplayAngle(std::uint32_t angle) {
  platform::RegKey key = 0;
  // A failed assertion here returns from this helper only; the calling test carries on with the
  // failure recorded.
  ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation",
                                     &key),
            platform::ERROR_SUCCESS);
  platform::RegSetDword(key, u"Angle", angle);
  platform::RegCloseKey(key);
}

// The application's start-up and exit run headless, with a private lock folder so that the
// single-instance check never meets another test program.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    runtime_ = fs::path(testing::TempDir()) / ("app-test-" + std::to_string(getpid()));
    fs::create_directories(runtime_);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override {
    // Tests that have already quit skip this; the others must stop the application before its
    // runtime folder is deleted.
    if (driver.Running()) driver.Quit();
    // With an error code passed in, a folder that cannot be removed does not throw out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  // Starts an application that sees the given available memory; it lives to the fixture's end.
  game::App& StartApp(std::uint32_t availableMemory) {
    app_ = std::make_unique<game::App>([availableMemory] { return availableMemory; });
    // Start succeeds even when the application finds too little memory, so tests tell the two
    // outcomes apart with IsStarted.
    EXPECT_TRUE(driver.Start(*app_));
    return *app_;
  }

  fs::path runtime_;
  std::unique_ptr<game::App> app_;
  // Declared after app_ and so destroyed before it: the driver was started with a reference to
  // that application.
  test_support::HeadlessDriver driver;
};

TEST_F(AppTest, StartUpLoadsBanksSettingsPicturesAndFonts) {
  // Has to come before the start, when the application loads its settings. The fraction .5 is
  // exact in binary, so the plain equality check below holds.
  StoreChips(4321.5);
  game::App& app = StartApp(kPlentyOfMemory);
  ASSERT_TRUE(app.IsStarted());

  EXPECT_NE(app.GetDisplayCanvas(), nullptr);
  EXPECT_NE(app.GetBackgroundSkins()->GetSkinBitmap("wndBackgroundAll"), nullptr);
  EXPECT_NE(app.GetUiSkins()->GetSkinBitmap("fontTitle"), nullptr);
  for (SkinBank* bank : {app.GetAvatarSkins(), app.GetSmileySkins(), app.GetFirstCardSkins(),
                         app.GetSecondCardSkins()}) {
    ASSERT_NE(bank, nullptr);
  }
  EXPECT_GE(app.GetAvatarStore()->GetCount(), game::BUILTIN_AVATAR_COUNT);
  EXPECT_EQ(app.GetSettings().GetChips(), 4321.5);
  // Without a splash screen the background is what the display shows.
  EXPECT_NE(driver.CanvasPixel(160, 120), 0u);
}

TEST_F(AppTest, EveryBitmapFontIsRegisteredUnderItsName) {
  game::App& app = StartApp(kPlentyOfMemory);
  for (const game::BitmapFontRow& row : game::BitmapFontTable()) {
    SCOPED_TRACE(row.name);
    // The cast gives null both for an unknown name and for a font of another class, so one
    // assertion covers both.
    auto* font = dynamic_cast<GlyphStripFont*>(app.FindFont(row.name));
    ASSERT_NE(font, nullptr);
    const std::string glyphs = row.glyphs;
    // Each byte of the table's string widens to one char16_t, so the order of the glyphs is
    // compared as well as their number.
    EXPECT_EQ(font->GetGlyphString(), std::u16string(glyphs.begin(), glyphs.end()));
  }
  EXPECT_EQ(app.FindFont("NoSuchFont"), nullptr);
}

TEST(BitmapFontTable, LongStripsHoldEveryCharacterOnce) {
  for (const auto& [name, length] : {std::pair{"SmallAvatar", 91u}, std::pair{"SmallAvatarDark", 91u}, std::pair{"Warning", 64u}}) {
    SCOPED_TRACE(name);
    for (const game::BitmapFontRow& row : game::BitmapFontTable()) {
      if (std::string(row.name) != name) continue;
      const std::string glyphs = row.glyphs;
      EXPECT_EQ(glyphs.size(), length);
      EXPECT_EQ(glyphs.back(), ' ');
      // The first and last positions of a character agree only if it occurs once. A repeated one
      // would make the position of its glyph in the strip ambiguous.
      for (char c : glyphs) EXPECT_EQ(glyphs.find(c), glyphs.rfind(c)) << c;
    }
  }
}

TEST_F(AppTest, MemoryCheckPassesAtExactlyTheMinimum) {
  // Together with the next test, which gives one byte less, this fixes the limit as inclusive.
  game::App& app = StartApp(game::kMinimumAvailableMemory);
  EXPECT_TRUE(app.IsStarted());
  EXPECT_NE(app.GetUiSkins(), nullptr);
}

TEST_F(AppTest, ShortMemoryCreatesNothingAndLeavesStoredSettingsAlone) {
  StoreChips(777.0);
  const std::string before = ReadFile(RegistryFile());
  {
    game::App& app = StartApp(game::kMinimumAvailableMemory - 1);
    EXPECT_FALSE(app.IsStarted());
    EXPECT_EQ(app.GetDisplayCanvas(), nullptr);
    EXPECT_EQ(app.GetBackgroundSkins(), nullptr);
    EXPECT_EQ(app.GetUiSkins(), nullptr);
    EXPECT_EQ(app.GetAvatarStore(), nullptr);
    EXPECT_EQ(app.GetFontRegistry(), nullptr);
    // Quitting inside the test, before the file is read again, brings any save made at exit into
    // the comparison below.
    driver.Quit();
  }
  EXPECT_EQ(ReadFile(RegistryFile()), before);
  EXPECT_EQ(StoredChips(), 777.0);
}

TEST_F(AppTest, ExitSavesTheSettingsAndReleasesEverything) {
  game::App& app = StartApp(kPlentyOfMemory);
  // Changes only the settings in memory; the registry gets the new count when the application
  // quits.
  app.GetSettings().SetChips(2500.25);
  driver.Quit();

  EXPECT_EQ(StoredChips(), 2500.25);
  // The fixture still owns the application object after Quit, so its getters can be asked what is
  // left.
  EXPECT_EQ(app.GetUiSkins(), nullptr);
  EXPECT_EQ(app.GetBackgroundSkins(), nullptr);
  EXPECT_EQ(app.GetAvatarStore(), nullptr);
  EXPECT_EQ(app.GetFontRegistry(), nullptr);
  EXPECT_EQ(app.GetSoundFx(), nullptr);
  EXPECT_EQ(app.GetDisplayCanvas(), nullptr);
  EXPECT_EQ(app.GetCurrentScreen(), nullptr);
}

// A run that ends without the exit step (the C library's exit() from inside the window system)
// destroys the application with one of its own screens still current: it goes once.
TEST_F(AppTest, AnOwnScreenStillCurrentAtDestructionIsDeletedOnce) {
  auto app = std::make_unique<game::App>([] { return kPlentyOfMemory; });
  app->SetLobby(std::make_unique<game::ScreenBase>(7, 0, 0, 320, 240, nullptr));
  // The lobby is now reachable twice, as an owned screen and as the current one. Destruction must
  // delete it through one of them only; a second delete would be a double free, so the test has no
  // expectation of its own.
  app->SetCurrentScreen(app->GetLobby());
  app.reset();
}

TEST_F(AppTest, WindowInfoComesFromTheStringTableAndTheDisplayAngle) {
  const struct {
    std::uint32_t angle;
    std::int32_t orientation;
  } cases[] = {{0, 1}, {90, 1}, {270, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // The angle is written before the application is made, so each case sees its own value: 0 and
    // 90 give orientation 1, and 270 gives 2.
    SetDisplayAngle(c.angle);
    game::App app([] { return kPlentyOfMemory; });
    framework::WindowConfig config;
    // The style and log path are filled in beforehand to show that GetWindowInfo leaves them
    // alone; the path is compared as a pointer, not as text.
    config.style = 0x1234;
    const char16_t* logPath = u"\\keep.log";
    config.logPath = logPath;
    app.GetWindowInfo(config);
    EXPECT_EQ(std::u16string(config.title), u"Poker");
    EXPECT_EQ(std::u16string(config.className), u"Poker Zentaro");
    EXPECT_EQ(config.x, 0);
    EXPECT_EQ(config.y, 0);
    EXPECT_EQ(config.width, 320);
    EXPECT_EQ(config.height, 240);
    EXPECT_EQ(config.allowMultipleInstances, 0);
    EXPECT_EQ(config.orientation, c.orientation);
    EXPECT_EQ(config.style, 0x1234u);
    EXPECT_EQ(config.logPath, logPath);
  }
}

// A table screen that records what the engine asked of it.
class RecordingTable : public game::ScreenBase, public engine::EngineHooks {
 public:
  RecordingTable() : ScreenBase(7, 0, 0, 320, 240, nullptr) {}
  void RepaintSeat(int seat) override { repainted = seat; }
  // Stays at -1 until the first call, so a repaint of seat 0 could not be mistaken for none.
  int repainted = -1;
};

TEST_F(AppTest, EngineCallsReachTheSettingsAndTheTableScreen) {
  game::App& app = StartApp(kPlentyOfMemory);
  engine::EngineHooks& hooks = app;

  hooks.RepaintSeat(3);  // no table screen yet: nothing happens
  auto table = std::make_unique<RecordingTable>();
  // Taken before the move, since the unique pointer is empty afterwards while the application
  // keeps the table alive.
  RecordingTable* screen = table.get();
  app.SetTableScreen(std::move(table));
  hooks.RepaintSeat(3);
  EXPECT_EQ(screen->repainted, 3);

  app.GetSettings().SetDealerInfoOn(true);
  EXPECT_TRUE(hooks.IsDealerInfoOn());
  // The first argument picks the record that is read back below; the next three arrive as 60
  // seconds, 2 hands played and 1 won.
  hooks.UpdateStatistics(0, 60, 2, 1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  game::StatsRecord record{};
  app.GetSettings().GetStatsRecord(&record, 0);
  EXPECT_EQ(record.seconds, 60);
  EXPECT_EQ(record.handsPlayed, 2);
  EXPECT_EQ(record.handsWon, 1);
}

// The real program, started headless and closed as a window manager would close it.
TEST_F(AppTest, ProgramStartsAndClosesCleanly) {
  const fs::path registry = RegistryFile();
  test_support::RunningProgram program(POKER_PROGRAM, {});
  // Waits at most 20 seconds, so a program that hangs fails the test instead of blocking the run.
  const test_support::ProgramEnd end = program.Close(std::chrono::seconds(20));
  ASSERT_TRUE(end.closed) << "the program did not close";
  // Signal 0 means the process ended by itself and was not killed by a crash.
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.exitCode, 0) << end.errorOutput;
  // The close saved the settings.
  EXPECT_NE(ReadFile(registry).find("\"Options\" = binary"), std::string::npos);
}

}  // namespace
