// Measures the game in a real X11 window on a display of its own (Xvfb), as a player's desktop
// runs it: the processor time it takes per second at the main menu, at the table while it
// waits for the user's move and while the computer players act, its resident memory and its
// threads. Before that, side by side, what the ways SDL offers to show a picture drawn in
// software cost for the same frames: the window's own surface (the game's way), a streaming
// texture on the software renderer and an accelerated renderer where there is one. Each of
// those runs in a process of its own, so that the threads and memory a graphics driver brings
// count for it alone.
//
// usage: bench_window [seconds per measurement]   (needs Xvfb and xdotool)
#include <SDL.h>
#include <dirent.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/scratch_folder.h"
#include "tests/app/child_process.h"
#include "tests/app/virtual_display.h"
#include "tests/app/window_pictures.h"

namespace {

namespace fs = std::filesystem;
using app_tests::Milliseconds;

constexpr int kDefaultSeconds = 10;
constexpr int kScale = 3;
constexpr int kWindowWidth = 320 * kScale;
constexpr int kWindowHeight = 240 * kScale;
// The turn marker's picture, enlarged: what changes on the table while it waits.
constexpr SDL_Rect kMarker{54 * kScale, 1 * kScale, 65 * kScale, 53 * kScale};
constexpr SDL_Rect kWhole{0, 0, kWindowWidth, kWindowHeight};
constexpr int kMarkerFrames = 400;
constexpr int kWholeFrames = 100;
constexpr Milliseconds kLimit{120000};

// ---- Figures of a process, from /proc ----

// Processor time of every thread of the process so far, in seconds.
double ProcessorSeconds(int pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total = 0;
  std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(tasks.c_str()), closedir);
  if (!folder) return 0;
  while (const dirent* entry = readdir(folder.get())) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    double nanoseconds = 0;
    if (in >> nanoseconds) total += nanoseconds * 1e-9;
  }
  return total;
}

// A field of /proc/<pid>/status such as "VmRSS" (kB) or "Threads".
long StatusField(int pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == name + ":" && in >> value) return value;
    in.ignore(1 << 12, '\n');
  }
  return -1;
}

double Megabytes(long kilobytes) { return kilobytes / 1024.0; }

// ---- The ways of showing a picture, each run in its own process ----

// Where the pixels of a rectangle of the window picture are written, and how they are shown.
class Shower {
 public:
  virtual ~Shower() = default;
  virtual const char* Name() const = 0;
  // Null when the pixels cannot be had.
  virtual std::uint8_t* Begin(const SDL_Rect& rect, int* pitch) = 0;
  virtual void Show(const SDL_Rect& rect) = 0;
};

class SurfaceShower : public Shower {
 public:
  explicit SurfaceShower(SDL_Window* window) : window_(window) {}
  const char* Name() const override { return "window surface"; }
  std::uint8_t* Begin(const SDL_Rect& rect, int* pitch) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return nullptr;
    *pitch = surface->pitch;
    return static_cast<std::uint8_t*>(surface->pixels) + rect.y * surface->pitch + rect.x * 4;
  }
  void Show(const SDL_Rect& rect) override { SDL_UpdateWindowSurfaceRects(window_, &rect, 1); }

 private:
  SDL_Window* window_;
};

class TextureShower : public Shower {
 public:
  TextureShower(SDL_Window* window, bool software) : software_(software) {
    renderer_ = SDL_CreateRenderer(window, -1,
                                   software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) return;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = std::string(software ? "software renderer" : "accelerated renderer") + " (" +
            info.name + "), streaming texture";
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kWindowWidth, kWindowHeight);
  }
  ~TextureShower() override {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  }
  bool Ready() const { return texture_ != nullptr; }
  const char* Name() const override { return name_.c_str(); }
  std::uint8_t* Begin(const SDL_Rect& rect, int* pitch) override {
    void* pixels = nullptr;
    if (SDL_LockTexture(texture_, &rect, &pixels, pitch) != 0) return nullptr;
    return static_cast<std::uint8_t*>(pixels);
  }
  void Show(const SDL_Rect& rect) override {
    SDL_UnlockTexture(texture_);
    // The software renderer keeps its picture between frames; others start each one afresh.
    if (software_) {
      SDL_RenderCopy(renderer_, texture_, &rect, &rect);
    } else {
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
  }

 private:
  bool software_;
  std::string name_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

// Processor time per frame, in microseconds, of writing the rectangle in one of two colours
// and showing it, frame after frame.
double MicrosecondsPerFrame(Shower& shower, const SDL_Rect& rect, int frames) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (int frame = 0; frame < frames; ++frame) {
    SDL_PumpEvents();
    int pitch = 0;
    std::uint8_t* pixels = shower.Begin(rect, &pitch);
    if (pixels == nullptr) return -1;
    const std::uint32_t colour = frame % 2 == 0 ? 0x00336699 : 0x00996633;
    for (int y = 0; y < rect.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * pitch);
      for (int x = 0; x < rect.w; ++x) row[x] = colour ^ static_cast<std::uint32_t>(x);
    }
    shower.Show(rect);
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const auto seconds = [](const rusage& u) {
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
  };
  return (seconds(after) - seconds(before)) * 1e6 / frames;
}

int RunShower(const std::string& way) {
  // Without the hint SDL tries the graphics driver out before it makes a window surface,
  // which the software renderer draws into too.
  if (way != "accelerated") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bench_window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                                        SDL_WINDOW_SHOWN);
  if (window == nullptr) return 1;
  std::unique_ptr<Shower> shower;
  if (way == "surface") {
    shower = std::make_unique<SurfaceShower>(window);
  } else {
    auto texture = std::make_unique<TextureShower>(window, way == "software");
    if (texture->Ready()) shower = std::move(texture);
  }
  if (shower == nullptr) {
    std::printf("  %s: none on this display\n", way.c_str());
  } else {
    const double marker = MicrosecondsPerFrame(*shower, kMarker, kMarkerFrames);
    const double whole = MicrosecondsPerFrame(*shower, kWhole, kWholeFrames);
    const int pid = static_cast<int>(getpid());
    std::printf("  %s: %.0f us CPU per turn-marker frame, %.0f us per whole frame, %ld threads, "
                "%.1f MB resident\n",
                shower->Name(), marker, whole, StatusField(pid, "Threads"),
                Megabytes(StatusField(pid, "VmRSS")));
  }
  shower.reset();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// ---- The game ----

class GameRun {
 public:
  GameRun(const std::string& display, const fs::path& home) {
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Sound goes to SDL's silent driver, so the intro music plays as on a desktop with sound.
    const std::vector<std::string> env = {
        "DISPLAY=" + display,
        "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_RUNTIME_DIR=" + (home / "run").string(),
        "SDL_AUDIODRIVER=dummy",
        std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"),
    };
    game_ = std::make_unique<app_tests::ChildProcess>(std::vector<std::string>{POKER_PROGRAM}, env);
    if (game_->Started()) window_ = app_tests::DisplayWindow::Find(display, "Poker", kLimit);
  }

  bool Ready() const { return window_.has_value(); }
  int Pid() const { return static_cast<int>(game_->Pid()); }

  bool WaitFor(const std::function<bool(const app_tests::WindowPicture&)>& shows) {
    const auto end = std::chrono::steady_clock::now() + kLimit;
    do {
      const app_tests::WindowPicture picture = window_->Capture();
      if (!picture.Empty() && shows(picture)) return true;
      std::this_thread::sleep_for(Milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

  void Click(app_tests::Point at) { window_->Click(at.x, at.y); }

  // Processor seconds per second over the time, the picture left alone meanwhile.
  double Load(int seconds) {
    const double before = ProcessorSeconds(Pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double spent = ProcessorSeconds(Pid()) - before;
    return spent / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  std::unique_ptr<app_tests::ChildProcess> game_;
  std::optional<app_tests::DisplayWindow> window_;
};

void Report(const char* what, double value, const char* format, double target) {
  std::printf("  %s: ", what);
  std::printf(format, value);
  std::printf(" (target at most %g%s)\n", target, value <= target ? "" : ", NOT reached");
}

int MeasureGame(const std::string& display, int seconds) {
  const fs::path home = bench::MakeScratchFolder("bench-window");
  if (home.empty()) return 1;
  int result = 1;
  {
    GameRun game(display, home);
    if (!game.Ready()) {
      std::fprintf(stderr, "bench_window: the game showed no window\n");
    } else if (!game.WaitFor(app_tests::MenuShown)) {
      std::fprintf(stderr, "bench_window: no main menu\n");
    } else {
      // The menu's fade-in and first paint are over by then.
      std::this_thread::sleep_for(std::chrono::seconds(2));
      const double menu = game.Load(seconds);
      game.Click(app_tests::kStandalone);
      game.WaitFor(app_tests::BuyInShown);
      game.Click(app_tests::kBuyInOk);
      if (!game.WaitFor(app_tests::ActionButtonsLive)) {
        std::fprintf(stderr, "bench_window: the user's turn never came\n");
      } else {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double waiting = game.Load(seconds);
        const long threads = game.Pid() > 0 ? StatusField(game.Pid(), "Threads") : -1;
        game.Click(app_tests::kFold);
        const double acting = game.Load(seconds);
        const long peak = StatusField(game.Pid(), "VmHWM");
        std::printf("the game in a real window (Xvfb, %d x %d, %d s each):\n", kWindowWidth,
                    kWindowHeight, seconds);
        Report("main menu, idle", menu, "%.4f CPU s/s", 0.005);
        Report("table, waiting for the user's move", waiting, "%.4f CPU s/s", 0.01);
        std::printf("  table, the computer players acting: %.4f CPU s/s\n", acting);
        Report("resident memory at its peak", Megabytes(peak), "%.1f MB", 60);
        Report("threads at the table", static_cast<double>(threads), "%.0f", 12);
        result = 0;
      }
    }
  }
  std::error_code ignored;
  fs::remove_all(home, ignored);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--show") return RunShower(argv[2]);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : kDefaultSeconds;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: bench_window [seconds per measurement]\n");
    return 2;
  }
  if (!app_tests::OnPath("Xvfb") || !app_tests::OnPath("xdotool")) {
    std::fprintf(stderr, "bench_window: needs Xvfb and xdotool (tools/setup-deps installs them)\n");
    return 2;
  }
  app_tests::VirtualDisplay display(1024, 768);
  if (display.Name().empty()) {
    std::fprintf(stderr, "bench_window: Xvfb did not start\n");
    return 1;
  }
  std::printf("ways to show a %d x %d picture drawn in software, one process each:\n",
              kWindowWidth, kWindowHeight);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (const char* way : {"surface", "software", "accelerated"}) {
    std::fputs(app_tests::RunForOutput({self, "--show", way}, {"DISPLAY=" + display.Name()}, kLimit)
                   .c_str(),
               stdout);
  }
  std::fflush(stdout);
  return MeasureGame(display.Name(), seconds);
}
