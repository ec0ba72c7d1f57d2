/*
 * Drives an application from a test without a user or a real clock. Input methods turn calls into
 * SDL events, which wait in SDL's queue until RunUntilIdle takes them out as window messages; Tap,
 * Drag, PressKey and TypeText run it themselves, while the single pen and key calls only queue.
 * RunFor moves virtual time from timer to timer. A loop that blocks ends up in OnBlockedWait,
 * which schedules the next WhenIdle step, waits for other threads or closes the program.
 */
#include "tests/support/headless_driver.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstring>
#include <thread>

#include "framework/app/application.h"
#include "graphics/canvas.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/window.h"

namespace test_support {
namespace {

constexpr std::uint32_t kVirtualStart = 1'000'000;
// Scripted steps run from a timer tick of their own, so a loop sees their effects exactly as
// it would see a handler's.
constexpr std::uintptr_t kStepTimer = 0x7FFF0001;
constexpr std::uint32_t kStepDelay = 10;
// A timer callback gets no pointer to the driver, so RunNextStep finds it here. The latest driver
// constructed takes the place; a destructor clears it only if it is still its own.
HeadlessDriver* activeDriver = nullptr;

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "poker-screen-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

int ToWindow(int coordinate) {
  const int scale = platform::WindowScale();
  // Aims at the middle of the block of window pixels that shows one picture pixel: at scale 3,
  // coordinate 10 covers 30 to 32 and gives 31.
  return coordinate * scale + scale / 2;
}

}  // namespace

std::uint16_t Rgb565(std::uint32_t colour) {
  const std::uint32_t r = colour & 0xFF;
  const std::uint32_t g = (colour >> 8) & 0xFF;
  const std::uint32_t b = (colour >> 16) & 0xFF;
  // Drops the low bits of each channel and moves red to the top: 0x0000FF, pure red, gives 31 <<
  // 11 = 0xF800.
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

bool SavePng(const Picture& picture, const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = Picture::kWidth;
  image.height = Picture::kHeight;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.pixels.size() * 3);
  for (int y = 0; y < Picture::kHeight; ++y) {
    for (int x = 0; x < Picture::kWidth; ++x) {
      const std::uint16_t p = picture.At(x, y);
      // Channels go back to eight bits by shifting only, so full red 31 is stored as 248, not 255.
      rgb.push_back(static_cast<std::uint8_t>(((p >> 11) & 0x1F) << 3));
      rgb.push_back(static_cast<std::uint8_t>(((p >> 5) & 0x3F) << 2));
      rgb.push_back(static_cast<std::uint8_t>((p & 0x1F) << 3));
    }
  }
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

HeadlessDriver::HeadlessDriver() : folder_(MakeFolder()) {
  setenv("POKER_REGISTRY", (folder_ / "registry").c_str(), 1);
  std::filesystem::create_directory(folder_ / "device");
  setenv("POKER_DEVICE_ROOT", (folder_ / "device").c_str(), 1);
  // POKER_REGISTRY must point into the new folder before this reload, or the registry would be
  // read from the place used before.
  platform::ReloadRegistry();
  platform::UseVirtualClock(kVirtualStart, platform::SystemTime{2026, 12, 1, 21, 12, 0, 0, 0}, 0);
  platform::SetIdleWaitHook([this] { return OnBlockedWait(); });
  activeDriver = this;
}

HeadlessDriver::~HeadlessDriver() {
  // Quitting comes first because the closing messages and OnExit may still use the virtual clock,
  // the hook and the private folder.
  if (Running()) Quit();
  platform::SetIdleWaitHook(nullptr);
  if (activeDriver == this) activeDriver = nullptr;
  platform::UseRealClock();
  unsetenv("POKER_REGISTRY");
  unsetenv("POKER_DEVICE_ROOT");
  platform::ReloadRegistry();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool HeadlessDriver::Start(framework::Application& app) {
  app_ = &app;
  run_ = std::make_unique<framework::ApplicationRun>(app);
  if (!run_->Start(nullptr)) {
    run_.reset();
    return false;
  }
  RunUntilIdle();
  return true;
}

void HeadlessDriver::Quit() {
  if (!Running()) return;
  framework::RequestQuit();
  RunUntilIdle();
  // A program without a screen has nobody to take the close request.
  if (platform::IsWindow(framework::GetMainWindow()))
    platform::DestroyWindow(framework::GetMainWindow());
  run_->Finish();
  run_.reset();
}

void HeadlessDriver::Push(SDL_Event event) { SDL_PushEvent(&event); }

void HeadlessDriver::PushPen(std::uint32_t type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = ToWindow(x);
    event.motion.y = ToWindow(y);
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = ToWindow(x);
    event.button.y = ToWindow(y);
  }
  Push(event);
}

void HeadlessDriver::PenDown(int x, int y) { PushPen(SDL_MOUSEBUTTONDOWN, x, y); }
void HeadlessDriver::PenMove(int x, int y) { PushPen(SDL_MOUSEMOTION, x, y); }
void HeadlessDriver::PenUp(int x, int y) { PushPen(SDL_MOUSEBUTTONUP, x, y); }

void HeadlessDriver::Tap(int x, int y) {
  PenDown(x, y);
  PenUp(x, y);
  RunUntilIdle();
}

void HeadlessDriver::Drag(int fromX, int fromY, int toX, int toY, int steps) {
  PenDown(fromX, fromY);
  // Multiplying before dividing makes the last move land exactly on the target: 10 to 20 in 4
  // steps gives 12, 15, 17, 20.
  for (int i = 1; i <= steps; ++i)
    PenMove(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
  PenUp(toX, toY);
  RunUntilIdle();
}

void HeadlessDriver::PushKey(std::uint32_t type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  Push(event);
}

void HeadlessDriver::KeyDown(SDL_Keycode key) { PushKey(SDL_KEYDOWN, key); }
void HeadlessDriver::KeyUp(SDL_Keycode key) { PushKey(SDL_KEYUP, key); }

void HeadlessDriver::PressKey(SDL_Keycode key) {
  KeyDown(key);
  KeyUp(key);
  RunUntilIdle();
}

void HeadlessDriver::TypeText(std::string_view utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  const std::size_t capacity = sizeof(event.text.text) - 1;
  std::size_t count = 0;
  for (std::size_t start = 0; start < utf8.size(); start += count) {
    count = std::min(capacity, utf8.size() - start);
    // Never split a UTF-8 sequence between two events.
    while (start + count < utf8.size() && (utf8[start + count] & 0xC0) == 0x80) --count;
    // Clearing the whole buffer ends each piece with a zero and removes the tail of a longer piece
    // before it.
    std::memset(event.text.text, 0, sizeof(event.text.text));
    std::memcpy(event.text.text, utf8.data() + start, count);
    Push(event);
  }
  RunUntilIdle();
}

void HeadlessDriver::RunUntilIdle() {
  platform::Message message;
  while (platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE)) {
    if (message.message == platform::WM_QUIT) break;
    platform::TranslateMessage(&message);
    platform::DispatchMessage(&message);
  }
  platform::UpdateWindow(framework::GetMainWindow());
}

void HeadlessDriver::RunFor(std::uint32_t milliseconds) {
  RunUntilIdle();
  std::uint32_t left = milliseconds;
  for (;;) {
    const std::uint32_t next = platform::MillisecondsToNextTimer();
    // Stops at the earliest timer so that each tick is handled at its own time: with a 100 ms
    // repeating timer, 250 ms pass as 100, 100 and 50. Without timers next is UINT32_MAX and the
    // whole rest passes at once.
    const std::uint32_t step = std::min(next, left);
    platform::AdvanceVirtualTime(step);
    left -= step;
    RunUntilIdle();
    if (left == 0 || next > step) return;
  }
}

void HeadlessDriver::WhenIdle(std::function<void()> step) { idleSteps_.push_back(std::move(step)); }

void HeadlessDriver::RunNextStep(platform::WindowHandle window, std::uint32_t, std::uintptr_t id,
                                 std::uint32_t) {
  // Makes the step timer fire once; the next blocked wait arms it again if steps remain.
  platform::KillTimer(window, id);
  HeadlessDriver* driver = activeDriver;
  if (driver == nullptr || driver->idleSteps_.empty()) return;
  // The step leaves the queue before it runs, because it may open another nested loop whose own
  // blocked wait must find the next step, not this one.
  auto step = std::move(driver->idleSteps_.front());
  driver->idleSteps_.pop_front();
  step();
}

void HeadlessDriver::AllowRealTimeWaits(std::chrono::milliseconds limit) {
  realTimeWaitsUntil_ = std::chrono::steady_clock::now() + limit;
}

// Called when a message loop has nothing to dispatch. True makes the loop look for messages again;
// false means a timer is pending that can wake it.
bool HeadlessDriver::OnBlockedWait() {
  const bool realTime =
      realTimeWaitsUntil_ && std::chrono::steady_clock::now() < *realTimeWaitsUntil_;
  // Virtual time must not run away from what the other threads do meanwhile.
  if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Tested before the pending timers, since a screen with a repeating timer would otherwise return
  // below each time and never reach its steps.
  if (!idleSteps_.empty()) {
    platform::SetTimer(framework::GetMainWindow(), kStepTimer, kStepDelay, &RunNextStep);
    return false;
  }
  if (platform::MillisecondsToNextTimer() != UINT32_MAX) return false;
  // Look again for a message from another thread.
  if (realTime) return true;
  // Nothing can ever wake this loop: end the program instead of hanging the test.
  ADD_FAILURE() << "a message loop waits with nothing left to do; quitting the program";
  if (platform::IsWindow(framework::GetMainWindow()))
    platform::DestroyWindow(framework::GetMainWindow());
  return true;
}

std::vector<std::uint16_t> HeadlessDriver::Panel() const {
  const std::uint16_t* panel = platform::AttachedPanel();
  if (panel == nullptr) return {};
  return {panel, panel + platform::kPanelWidth * platform::kPanelHeight};
}

Picture HeadlessDriver::Screen() const {
  Picture picture;
  const std::uint16_t* panel = platform::AttachedPanel();
  if (panel == nullptr) return picture;
  picture.pixels.resize(static_cast<std::size_t>(Picture::kWidth) * Picture::kHeight);
  platform::PanelToLandscape(panel, picture.pixels.data());
  return picture;
}

std::uint32_t HeadlessDriver::CanvasPixel(int x, int y) const {
  Canvas* canvas = framework::GetAppCanvas();
  return canvas != nullptr ? canvas->GetBitmap()->GetPixel(x, y) : 0;
}

std::filesystem::path HeadlessDriver::SaveScreen(std::string_view name) const {
  const char* out = std::getenv("POKER_SCREENSHOTS");
  // Not folder_, which the destructor deletes, so the pictures remain after the test.
  const std::filesystem::path folder =
      out != nullptr ? out : std::filesystem::temp_directory_path();
  const std::filesystem::path path = folder / (std::string(name) + ".png");
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  SavePng(Screen(), path);
  return path;
}

}  // namespace test_support
