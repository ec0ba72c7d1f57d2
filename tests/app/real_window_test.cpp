// The real program in a real X11 window, played through the mouse and keyboard as a player
// would: what the headless tests cannot see of the window, its input and its timing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "tests/app/child_process.h"
#include "tests/app/virtual_display.h"
#include "tests/app/window_pictures.h"

namespace app_tests {
namespace {

namespace fs = std::filesystem;

constexpr Milliseconds kStartLimit{30000};
constexpr Milliseconds kScreenLimit{15000};
// What a player takes for an answer to a click, not for a click that was lost; the fade of
// the intro music alone took 1.7 s.
constexpr Milliseconds kPromptAnswer{1500};
// The action buttons go as the click lands, not after the action's label has faded (1 s).
constexpr Milliseconds kButtonsGone{600};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
      GTEST_SKIP() << "needs Xvfb and xdotool (tools/setup-deps installs them)";
    std::string pattern = (fs::temp_directory_path() / "poker-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    fs::create_directories(home_ / "run");
    fs::permissions(home_ / "run", fs::perms::owner_all);
    display_ = std::make_unique<VirtualDisplay>(1024, 768);
    ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
  }

  void TearDown() override {
    game_.reset();
    display_.reset();
    if (!home_.empty()) fs::remove_all(home_);
  }

  // The program with a home of its own; sound goes to SDL's silent driver, so the intro music
  // plays as it does on a desktop with a sound card.
  void StartGame(const std::vector<std::string>& extra = {}) {
    game_ = std::make_unique<ChildProcess>(std::vector<std::string>{POKER_PROGRAM},
                                           GameEnvironment(extra));
    ASSERT_TRUE(game_->Started());
    window_ = DisplayWindow::Find(display_->Name(), "Poker", kStartLimit);
    ASSERT_TRUE(window_.has_value()) << "no window; the program said:\n" << game_->Output();
  }

  std::vector<std::string> GameEnvironment(const std::vector<std::string>& extra) const {
    std::vector<std::string> env = {
        "DISPLAY=" + display_->Name(),
        "HOME=" + home_.string(),
        "XDG_CONFIG_HOME=" + (home_ / "config").string(),
        "XDG_DATA_HOME=" + (home_ / "data").string(),
        "XDG_RUNTIME_DIR=" + (home_ / "run").string(),
        "SDL_AUDIODRIVER=dummy",
    };
    for (const char* name : {"PATH", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    // The desktop's libraries (the session bus, the GL driver's compiled code) keep memory to
    // the end; the headless start-and-close test looks for leaks of the program's own.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0");
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }

  // Waits until the window's picture shows what the check looks for; false after the limit.
  bool WaitFor(const std::function<bool(const WindowPicture&)>& shows, Milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      const WindowPicture picture = window_->Capture();
      if (!picture.Empty() && shows(picture)) return true;
      std::this_thread::sleep_for(Milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

  void Click(Point at) { ASSERT_TRUE(window_->Click(at.x, at.y)); }

  // Plays the user's turns, CALL first and FOLD after, until the count is reached.
  void PlayTurns(int turns) {
    for (int turn = 0; turn < turns; ++turn) {
      ASSERT_TRUE(WaitFor(ActionButtonsLive, Milliseconds(120000))) << "turn " << turn;
      const auto clicked = std::chrono::steady_clock::now();
      Click(turn == 0 ? kCall : kFold);
      ASSERT_TRUE(WaitFor([](const WindowPicture& p) { return !ActionButtonsLive(p); },
                          kScreenLimit))
          << "the buttons stayed after turn " << turn;
      const auto took = std::chrono::steady_clock::now() - clicked;
      EXPECT_LT(took, kButtonsGone) << "turn " << turn;
    }
  }

  fs::path home_;
  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<ChildProcess> game_;
  std::optional<DisplayWindow> window_;
};

TEST_F(RealWindowTest, ANewPlayerStartsAGamePlaysAFewHandsAndLeaves) {
  StartGame();
  // 1024 x 768 holds the 320 x 240 picture three times over.
  EXPECT_EQ(window_->Scale(), 3);
  ASSERT_TRUE(WaitFor(MenuShown, kStartLimit)) << "no main menu";

  // One click, while the intro music plays, opens the buy-in at once.
  const auto clicked = std::chrono::steady_clock::now();
  Click(kStandalone);
  ASSERT_TRUE(WaitFor(BuyInShown, kScreenLimit)) << "the click on Standalone was lost";
  EXPECT_LT(std::chrono::steady_clock::now() - clicked, kPromptAnswer);

  Click(kBuyInOk);
  ASSERT_TRUE(WaitFor(TableShown, kScreenLimit)) << "no table after the buy-in";
  PlayTurns(2);

  Click(kToolbarButton);
  std::this_thread::sleep_for(Milliseconds(500));
  Click(kToolbarMainMenu);
  ASSERT_TRUE(WaitFor(MenuShown, kScreenLimit)) << "MAIN MENU did not lead to the menu";

  // F4 pauses the game, as on the handheld; with no window manager to minimise it the window
  // stays, and the click that wakes the game does nothing else.
  ASSERT_TRUE(window_->PressKey("F4"));
  std::this_thread::sleep_for(Milliseconds(300));
  Click(kExit);
  EXPECT_FALSE(WaitFor(QuestionShown, kPromptAnswer)) << "the waking click was replayed";
  Click(kExit);
  ASSERT_TRUE(WaitFor(QuestionShown, kScreenLimit)) << "Exit asked nothing";
  Click(kQuestionYes);
  const std::optional<int> status = game_->WaitForExit(kScreenLimit);
  ASSERT_TRUE(status.has_value()) << "YES did not end the program";
  ASSERT_TRUE(WIFEXITED(*status)) << game_->OutputAfterExit();
  EXPECT_EQ(WEXITSTATUS(*status), 0) << game_->OutputAfterExit();
  // The user's money went back to the settings on the way out.
  EXPECT_NE(ReadFile(home_ / "config" / "zentaro-poker" / "registry").find("\"Options\""),
            std::string::npos);
}

// POKER_SCALE is used when the window then fits the screen; otherwise the largest factor that
// fits is, and the player is told why.
TEST_F(RealWindowTest, TheWindowFitsTheScreenAndAScaleThatCannotBeUsedIsReported) {
  struct Case {
    const char* value;
    int scale;
    bool told;
  };
  for (const Case& c : {Case{"2", 2, false}, Case{"abc", 3, true}, Case{"8", 3, true}}) {
    SCOPED_TRACE(c.value);
    StartGame({std::string("POKER_SCALE=") + c.value});
    EXPECT_EQ(window_->Scale(), c.scale);
    EXPECT_EQ(window_->Height(), 240 * c.scale);
    game_->Signal(SIGTERM);
    ASSERT_TRUE(game_->WaitForExit(kScreenLimit).has_value());
    EXPECT_EQ(game_->OutputAfterExit().find("POKER_SCALE=") != std::string::npos, c.told)
        << game_->OutputAfterExit();
  }
}

// The process that shows a program's message box: its one child.
std::optional<pid_t> BoxProcessOf(pid_t program, Milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    std::ifstream children("/proc/" + std::to_string(program) + "/task/" +
                           std::to_string(program) + "/children");
    pid_t child = 0;
    if (children >> child) return child;
    std::this_thread::sleep_for(Milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

// Gone, or ended and waiting for init to collect it.
bool ProcessEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int k = 0; k < 3 && stat >> field; ++k) {
  }
  return !stat || field == "Z" || field == "X";
}

// A second start tells the user that the game runs already and leaves it to the first. Asked
// to terminate while it says so, it ends at once and takes its box with it.
TEST_F(RealWindowTest, ASecondStartEndsOnATerminationSignalWhileItsNoticeIsOpen) {
  StartGame();
  ASSERT_TRUE(WaitFor(MenuShown, kStartLimit)) << "no main menu";
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ChildProcess second({POKER_PROGRAM}, GameEnvironment({}));
    ASSERT_TRUE(second.Started());
    const std::optional<pid_t> box = BoxProcessOf(second.Pid(), kStartLimit);
    ASSERT_TRUE(box.has_value()) << "no notice; the second start said:\n" << second.Output();
    second.Signal(signal);
    const std::optional<int> status = second.WaitForExit(kScreenLimit);
    bool boxEnded = false;
    for (int wait = 0; wait < 100 && !boxEnded; ++wait) {
      boxEnded = ProcessEnded(*box);
      if (!boxEnded) std::this_thread::sleep_for(Milliseconds(50));
    }
    // The box's output pipe must close for the test to go on.
    if (!boxEnded) kill(*box, SIGKILL);
    ASSERT_TRUE(status.has_value()) << "the second start ignored the signal";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << second.OutputAfterExit();
    EXPECT_TRUE(boxEnded) << "the notice stayed on the screen";
  }
  EXPECT_FALSE(game_->WaitForExit(Milliseconds(0)).has_value()) << "the first game ended";
}

}  // namespace
}  // namespace app_tests
