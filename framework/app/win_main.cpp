/*
 * Brings the program up, runs the application's message loop and shuts it down again. WinMain
 * wraps the application in an ApplicationRun, whose Start settles the window configuration, takes
 * the instance lock, registers the window class and makes the window before OnInit runs. Finish
 * belongs after the loop, and the destructor then gives back class and lock. The configuration's
 * texts live in three static buffers, so the pointers to them stay good after Start's local config
 * is gone.
 */
#include "framework/app/win_main.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "framework/app/main_window.h"
#include "framework/sys/log_file.h"
#include "graphics/display_access.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/format.h"
#include "platform/random.h"

namespace framework {
namespace {

using TextBuffer = std::array<char16_t, 256>;

TextBuffer& TitleBuffer() {
  static TextBuffer buffer{};
  return buffer;
}
TextBuffer& ClassBuffer() {
  static TextBuffer buffer{};
  return buffer;
}
TextBuffer& LogPathBuffer() {
  static TextBuffer buffer{};
  return buffer;
}

// Copies at most 255 characters and a terminator.
void CopyInto(TextBuffer& buffer, std::u16string_view text) {
  // One place is kept for the terminator: a text of 300 characters is cut to 255, with the zero at
  // index 255.
  const std::size_t count = std::min(text.size(), buffer.size() - 1);
  std::copy_n(text.begin(), count, buffer.begin());
  buffer[count] = 0;
}

std::u16string_view View(const char16_t* text) {
  // A null pointer becomes an empty view, so a text the application set to null ends as an empty
  // buffer.
  return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

// These defaults stand for every field that GetWindowInfo leaves alone.
void PresetConfig(WindowConfig& config) {
  CopyInto(TitleBuffer(), u"OVC Tevlaro default application");
  CopyInto(ClassBuffer(), u"class OVC Tevlaro default application");
  CopyInto(LogPathBuffer(), u"\\Debug.log");
  config = WindowConfig{};
  config.width = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  config.height = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  config.style = platform::WS_VISIBLE;
  config.title = TitleBuffer().data();
  config.className = ClassBuffer().data();
  config.logPath = LogPathBuffer().data();
}

// Brings the given texts into the default buffers and points the config at them.
void AdoptConfigTexts(WindowConfig& config) {
  // An unchanged pointer means the text is already in its buffer, so there is nothing to copy.
  if (config.title != TitleBuffer().data()) CopyInto(TitleBuffer(), View(config.title));
  if (config.className != ClassBuffer().data()) CopyInto(ClassBuffer(), View(config.className));
  // The title is settled first because the default log path is built from it: the title Foo gives
  // \Foo.log. A path the application chose is copied as given.
  if (config.logPath == LogPathBuffer().data())
    CopyInto(LogPathBuffer(), platform::Format(u"\\%s.log", TitleBuffer().data()));
  else
    CopyInto(LogPathBuffer(), View(config.logPath));
  config.title = TitleBuffer().data();
  config.className = ClassBuffer().data();
  config.logPath = LogPathBuffer().data();
}

bool RegisterMainWindowClass(const WindowConfig& config) {
  return platform::RegisterWindowClass(config.className, &MainWndProc);
}

// A square that covers the screen in either orientation; the application comes with WM_CREATE.
platform::WindowHandle CreateMainWindow(Application& app, const WindowConfig& config) {
  // On a 240 by 320 screen both sides are 320. The width and height in the config play no part
  // here.
  const int side = std::max(platform::GetSystemMetrics(platform::SM_CXSCREEN),
                            platform::GetSystemMetrics(platform::SM_CYSCREEN));
  return platform::CreateMainWindow(config.className, config.title, config.style, config.x,
                                    config.y, side, side, &app);
}

}  // namespace

ApplicationRun::~ApplicationRun() {
  if (classRegistered_) platform::UnregisterWindowClass(ClassBuffer().data());
  platform::ReleaseInstanceLock(&lock_);
}

bool ApplicationRun::Start(InstanceHandle instance) {
  // Both steps come before the window exists, because creating it already sends messages to the
  // window procedure.
  NoteDisplayRotation(ReadDisplayRotation());
  ForgetWindowApplication();
  app_.SetInstance(instance);
  WindowConfig config;
  PresetConfig(config);
  app_.GetWindowInfo(config);
  AdoptConfigTexts(config);

  // The lock goes by the class name, so programs that keep the same class name exclude each other.
  // Results other than kAlreadyRunning let the start go on.
  if (!config.allowMultipleInstances && platform::AcquireInstanceLock(config.className, &lock_) ==
                                            platform::InstanceLockResult::kAlreadyRunning) {
    // There is no window of the first copy to bring forward here, so the user is told.
    platform::ShowMessageBox(
        platform::Format(u"%s is already running: only one game at a time can use its settings.",
                         config.title),
        config.title, platform::MB_OK);
    return false;
  }

  classRegistered_ = RegisterMainWindowClass(config);
  if (!classRegistered_) return false;
  platform::WindowHandle window = CreateMainWindow(app_, config);
  if (window == nullptr) return false;

  app_.SetWindow(window);
  GXDisplayProperties display{};
  OpenDisplay(window, &display);
  app_.displayActive_ = 1;
  platform::ShowWindow(window, platform::SW_SHOW);
  app_.SetConfig(config);
  app_.UpdateRotation();
  // OnInit comes after window, display, config and rotation are set, so it can rely on them. The
  // random seed follows, so numbers drawn inside OnInit come before it.
  app_.OnInit(&display);
  platform::SeedRand(platform::GetTickCount());
  started_ = true;
  return true;
}

void ApplicationRun::Finish() {
  if (!started_) return;
  // Cleared before OnExit, so a further call, even from within OnExit, returns at the check above.
  started_ = false;
  app_.OnExit();
  if (LogFile* log = app_.GetLog()) log->WriteStopBanner();
}

int WinMain(InstanceHandle instance, InstanceHandle, const char16_t*, int) {
  Application* app = GetApplication();
  if (app == nullptr) return 0;
  ApplicationRun run(*app);
  if (run.Start(instance)) {
    app->RunMessageLoop();
    run.Finish();
  }
  return 0;
}

}  // namespace framework
