// Prints how many hands of the standalone game the real application plays per wall-clock
// second, headless and on the virtual clock, how many frames it shows per hand and how much
// processor time (all threads) a shown frame costs. The user
// starts the game from the main menu, buys in with OK and checks or calls on every turn, all
// by taps on the screens' own buttons; the settings keep their defaults, so the table's
// effects play.
#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/game_table.h"
#include "engine/player.h"
#include "bench/scratch_folder.h"
#include "framework/app/win_main.h"
#include "framework/ui/form.h"
#include "framework/ui/widget.h"
#include "game/app.h"
#include "game/main_menu_screen.h"
#include "game/message_box_dialog.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/window.h"
#include "table/buy_in_screen.h"
#include "table/standalone_table_maker.h"
#include "table/standalone_table_screen.h"
#include "table/table_view_screen.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// User and system time of the whole process so far.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Hands measured unless the command line gives another number.
constexpr int kDefaultHands = 300;
constexpr unsigned kSeed = 20261201;
// Virtual time a single hand may take before the run counts as stuck.
constexpr std::uint32_t kStuckMs = 30u * 60u * 1000u;

// A pen tap at the centre of a widget, fed through SDL like the user's own.
void Tap(const framework::Form& form, std::int32_t id) {
  const framework::Widget* widget = form.FindWidget(id);
  if (widget == nullptr) return;
  const platform::RECT* outer = form.GetRect();
  const platform::RECT* rect = widget->GetRect();
  const int scale = platform::WindowScale();
  const int x = (outer->left + (rect->left + rect->right) / 2) * scale + scale / 2;
  const int y = (outer->top + (rect->top + rect->bottom) / 2) * scale + scale / 2;
  for (const std::uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
}

bool Usable(const framework::Form& form, std::int32_t id) {
  const framework::Widget* widget = form.FindWidget(id);
  return widget != nullptr && widget->IsVisible() && !widget->IsDisabled();
}

// Plays the user's part whenever a message loop is about to wait, and ends the run after
// the set number of hands.
class UserPlayer {
 public:
  UserPlayer(game::App& app, int hands) : app_(app), hands_(hands) {}

  // True when it fed the loop a tap.
  bool OnIdle() {
    auto* table = dynamic_cast<table::StandaloneTableScreen*>(app_.GetTableScreen());
    if (table == nullptr) return StartGame();
    CountHands();
    if (handsPlayed_ >= hands_) {
      end_ = Clock::now();
      processorAtEnd_ = ProcessorSeconds();
      framesAtEnd_ = platform::PresentedFrameCount();
      platform::PostQuitMessage(0);
      return true;
    }
    if (platform::GetTickCount() - handStartTick_ > kStuckMs) {
      std::fprintf(stderr, "bench_standalone: no hand started for %u virtual ms\n", kStuckMs);
      platform::PostQuitMessage(1);
      return true;
    }
    framework::Form* top = table;
    while (top->GetActiveChild() != nullptr) top = top->GetActiveChild();
    if (top == table) return CheckOrCall(*table);
    return AnswerModal(*top);
  }

  bool Finished() const { return handsPlayed_ >= hands_; }
  double Seconds() const { return std::chrono::duration<double>(end_ - start_).count(); }
  double ProcessorTime() const { return processorAtEnd_ - processorAtStart_; }
  std::uint32_t Frames() const { return framesAtEnd_ - framesAtStart_; }

 private:
  bool StartGame() {
    framework::Form* menu = app_.GetMainMenu();
    if (menu == nullptr || app_.GetCurrentScreen() != menu || menu->GetActiveChild() != nullptr)
      return false;
    Tap(*menu, game::MainMenuScreen::kStandaloneId);
    return true;
  }

  // Hands are numbered by their history log; the clock starts with the first one dealt.
  void CountHands() {
    engine::GameTable* model = app_.GetTableModel();
    if (model == nullptr || model->GetState() != engine::TABLE_IN_HAND) return;
    const int hand = model->GetHandState().CurrentHandLog().GetId();
    if (firstHand_ < 0) {
      firstHand_ = hand;
      start_ = Clock::now();
      processorAtStart_ = ProcessorSeconds();
      framesAtStart_ = platform::PresentedFrameCount();
    }
    if (hand != lastHand_) handStartTick_ = platform::GetTickCount();
    lastHand_ = hand;
    handsPlayed_ = hand - firstHand_;
  }

  bool CheckOrCall(const table::StandaloneTableScreen& table) {
    engine::GameTable* model = app_.GetTableModel();
    const engine::Player* user = model->GetMyPlayer();
    if (model->GetState() != engine::TABLE_IN_HAND || user == nullptr ||
        model->GetHandState().GetSeatToAct() != user->GetSeat() ||
        !Usable(table, table::ids::kCallButton)) {
      return false;
    }
    Tap(table, table::ids::kCallButton);
    return true;
  }

  // Buy-ins and re-buys are answered with OK, filling the bank first when it runs dry.
  bool AnswerModal(const framework::Form& top) {
    if (dynamic_cast<const table::BuyInScreen*>(&top) != nullptr) {
      Tap(top, Usable(top, table::BuyInScreen::kOkId) ? table::BuyInScreen::kOkId
                                                      : table::BuyInScreen::kCashierId);
      return true;
    }
    if (dynamic_cast<const game::MessageBoxDialog*>(&top) != nullptr) {
      Tap(top, game::IDOK);
      return true;
    }
    return false;
  }

  game::App& app_;
  const int hands_;
  int firstHand_ = -1;
  int lastHand_ = -1;
  int handsPlayed_ = 0;
  std::uint32_t handStartTick_ = 0;
  Clock::time_point start_;
  Clock::time_point end_;
  double processorAtStart_ = 0;
  double processorAtEnd_ = 0;
  std::uint32_t framesAtStart_ = 0;
  std::uint32_t framesAtEnd_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int hands = argc > 1 ? std::atoi(argv[1]) : kDefaultHands;
  if (hands <= 0) {
    std::fprintf(stderr, "usage: bench_standalone [hands]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path scratch = bench::MakeScratchFolder("bench-standalone");
  if (scratch.empty()) {
    std::fprintf(stderr, "bench_standalone: no scratch folder\n");
    return 1;
  }
  platform::UseVirtualClock(0, {2026, 12, 1, 21, 12, 0, 0, 0}, 0);
  platform::SeedRand(kSeed);

  bool finished = false;
  double seconds = 0;
  double processor = 0;
  std::uint32_t frames = 0;
  {
    game::App app;
    table::RegisterStandaloneTable(app);
    UserPlayer user(app, hands);
    platform::SetIdleWaitHook([&user] { return user.OnIdle(); });
    framework::WinMain(nullptr, nullptr, u"", 0);
    platform::SetIdleWaitHook({});
    finished = user.Finished();
    seconds = user.Seconds();
    processor = user.ProcessorTime();
    frames = user.Frames();
  }
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  if (!finished) {
    std::fprintf(stderr, "bench_standalone: the game stopped before %d hands\n", hands);
    return 1;
  }
  // Frames are the presents of the emulated panel to the window: what a user would see.
  std::printf("standalone: %.1f hands/s, %.1f frames/hand, %.1f us CPU/frame\n", hands / seconds,
              static_cast<double>(frames) / hands, frames > 0 ? processor * 1e6 / frames : 0.0);
  return 0;
}
