// The table repaints only what changed (the turn marker's rectangle on a quiet tick, the parts
// a batch drew instead of the whole canvas) and shows exactly the frames it showed when every
// tick repainted the whole screen and every batch copied the whole canvas: the same seeded
// game is played both ways, each in a process of its own, and every frame shown is compared.
// The window, which gets only the parts of a frame that changed, shows every frame whole.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/linux/presenter.h"
#include "platform/window.h"
#include "table/table_view_screen.h"
#include "tests/support/program_run.h"
#include "tests/support/window_surface_check.h"
#include "tests/table/standalone_fixture.h"

namespace standalone_tests {
namespace {

constexpr int kHands = 12;
constexpr const char* kRecordTest = "StandaloneGameTest.DISABLED_RecordsEveryFrameShown";

// A frame as shown: when, and a fingerprint of the whole panel.
struct Frame {
  std::uint32_t tick = 0;
  std::size_t picture = 0;
  bool operator==(const Frame&) const = default;
};

std::size_t Fingerprint(const std::uint16_t* panel) {
  return std::hash<std::string_view>{}(std::string_view(
      reinterpret_cast<const char*>(panel), platform::kPanelWidth * platform::kPanelHeight * 2));
}

// Run by the comparing test in a child process: plays the game with the repaint rule its
// environment names and writes every frame shown, one "tick fingerprint" line each. A frame
// that shows what the one before it showed is left out: nothing changed on the display.
TEST_F(StandaloneGameTest, DISABLED_RecordsEveryFrameShown) {
  const char* out = std::getenv("POKER_FRAMES_FILE");
  ASSERT_NE(out, nullptr);
  const char* whole = std::getenv("POKER_FRAMES_WHOLE");
  const bool wholeScreen = whole != nullptr && std::string(whole) == "1";
  table::TableViewScreen::SetWholeScreenRepaints(wholeScreen);
  const char* keep = std::getenv("POKER_FRAMES_SAVE");
  const long frameToSave = keep != nullptr ? std::atol(keep) : -1;

  std::vector<Frame> frames;
  // The window gets only the tiles that changed: after every frame it must still show the
  // whole panel.
  int windowFramesUnlike = 0;
  platform::detail::SetFrameObserver([&](const std::uint16_t* panel) {
    const Frame frame{platform::GetTickCount(), Fingerprint(panel)};
    if (!frames.empty() && frames.back().picture == frame.picture) return;
    if (!wholeScreen && test_support::WindowPixelsUnlike(driver.Screen()) != 0)
      ++windowFramesUnlike;
    if (static_cast<long>(frames.size()) == frameToSave)
      driver.SaveScreen(std::string("table_frames_") + (wholeScreen ? "whole" : "changed"));
    frames.push_back(frame);
  });
  // Silent: a sound effect that waits for a free channel waits as long as the sound device
  // takes, which would make the two games part.
  app->GetSettings().SetSoundOn(false);
  StartFromMenu(engine::GAME_NO_LIMIT);
  PlayHands(kHands);
  platform::detail::SetFrameObserver({});
  table::TableViewScreen::SetWholeScreenRepaints(false);
  EXPECT_EQ(windowFramesUnlike, 0);

  std::ofstream file(out);
  for (const Frame& frame : frames) file << frame.tick << ' ' << frame.picture << '\n';
}

std::vector<Frame> ReadFrames(const std::filesystem::path& path) {
  std::vector<Frame> frames;
  std::ifstream in(path);
  Frame frame;
  while (in >> frame.tick >> frame.picture) frames.push_back(frame);
  return frames;
}

// Plays the recording test in a process of its own; empty when it failed.
std::vector<Frame> PlayedFrames(bool wholeScreen, long frameToSave = -1) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) /
                                     (std::string("table-frames-") + std::to_string(getpid()) +
                                      (wholeScreen ? "-whole" : "-changed"));
  test_support::RunningProgram game("/proc/self/exe",
                                    {{"GTEST_FILTER", kRecordTest},
                                     {"GTEST_ALSO_RUN_DISABLED_TESTS", "1"},
                                     {"POKER_FRAMES_FILE", file.string()},
                                     {"POKER_FRAMES_WHOLE", wholeScreen ? "1" : "0"},
                                     {"POKER_FRAMES_SAVE", std::to_string(frameToSave)}});
  const test_support::ProgramEnd end = game.WaitForEnd(std::chrono::minutes(4));
  EXPECT_TRUE(end.closed && end.exitCode == 0) << end.errorOutput;
  std::vector<Frame> frames = ReadFrames(file);
  std::filesystem::remove(file);
  return frames;
}

TEST(TableFramesTest, ChangedPartRepaintsShowTheFramesOfWholeScreenRepaints) {
  const std::vector<Frame> whole = PlayedFrames(true);
  const std::vector<Frame> changed = PlayedFrames(false);
  ASSERT_GT(whole.size(), static_cast<std::size_t>(kHands * 100));
  std::size_t same = 0;
  while (same < whole.size() && same < changed.size() && whole[same] == changed[same]) ++same;
  if (same == whole.size() && same == changed.size()) return;
  ADD_FAILURE() << "frame " << same << " of " << whole.size() << " differs, shown at "
                << (same < whole.size() ? whole[same].tick : 0) << " and "
                << (same < changed.size() ? changed[same].tick : 0)
                << " ms; both pictures are saved as table_frames_whole and table_frames_changed";
  PlayedFrames(true, static_cast<long>(same));
  PlayedFrames(false, static_cast<long>(same));
}

}  // namespace
}  // namespace standalone_tests
