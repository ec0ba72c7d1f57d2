/*
 * Runs the opening screen from its first paint to the main menu. OnShow starts the end timer; the
 * first Draw fades in and fills the bar, holding the thread while it does, and later ones paint a
 * single frame. OnMessage passes everything to OnScreenEvent, where a timer message or a key leads
 * to End. End paints once more, fades out, shows the menu and only then retires this screen.
 */
#include "game/splash_screen.h"

#include <memory>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "game/app.h"
#include "game/main_menu_screen.h"
#include "game/screen_fade.h"
#include "graphics/canvas.h"
#include "platform/clock.h"

namespace game {
namespace {

constexpr const char* kProgressEntry = "wndSplashProgress";
constexpr std::int32_t kProgressStep = 20;
constexpr std::uint32_t kProgressPauseMs = 55;
constexpr std::uint32_t kFadeInPauseMs = 10;
constexpr std::uint32_t kFadeOutPauseMs = 5;

// Every key ends the splash but the volume keys, which keep their use.
bool EndsSplash(std::uint32_t message, framework::WPARAM key) {
  // The timer's id is not looked at: whichever timer message arrives ends the splash.
  if (message == framework::MSG_TIMER) return true;
  if (message != platform::WM_KEYDOWN && message != platform::WM_KEYUP) return false;
  return key != platform::VK_F6 && key != platform::VK_F7;
}

}  // namespace

SplashScreen::SplashScreen(App& app) : ScreenBase(1, 0, 0, 320, 240, nullptr), app_(app) {
  // The bank must be loaded before the logos below are taken from it. The background comes from
  // the application's own bank and sits at 0, 0.
  skins_.LoadSkinBank(kSkinBank);
  AddPicture(kBackgroundId, 1, *app_.GetBackgroundSkins(), "wndBackgroundAll", false);
  // Nothing looks the logos up, so they share one id.
  AddPicture(kLogoId, 2, skins_, "wndSplashProgressFrame", true);
  AddPicture(kLogoId, 3, skins_, "wndSplashZentaroLogo", true);
  AddPicture(kLogoId, 4, skins_, "wndSplashCopyright", true);
  AddPicture(kLogoId, 5, skins_, "wndSplashGameLogo", true);
  AddPicture(kLogoId, 6, skins_, "wndSplashLucraneCasinoLogo", true);
}

// The pictures point into the bank, which goes first; they never draw on the way out.
SplashScreen::~SplashScreen() = default;

void SplashScreen::AddPicture(std::int32_t id, std::uint32_t layer, SkinBank& bank,
                              const char* entry, bool atStoredPlace) {
  const framework::SkinPicture picture = framework::LoadSkinPicture(bank, entry);
  int x = 0;
  int y = 0;
  if (atStoredPlace) bank.GetSkinPosition(entry, x, y);
  AddWidget(layer,
            new framework::Picture(id, x, y, picture.width, picture.height, picture.bitmap, this));
}

std::int32_t SplashScreen::OnShow(framework::Application*) {
  framework::StartWidgetTimer(this, kEndTimer, kEndAfterMs);
  return 1;
}

int SplashScreen::Draw(Canvas* canvas) {
  if (!drawn_) {
    // Set before the fade, so that a Draw reached from inside the fade or the fill would paint a
    // frame and not start them again.
    drawn_ = true;
    FadeForm(*this, kFadeFromBlack, kFadeInPauseMs);
    FillProgressBar(canvas);
  }
  DrawFrame(canvas);
  return 1;
}

// Shows 0, 20, 40, 60, 80 and 100 percent with a 55 ms sleep after each, so it takes at least 330
// ms. The progress stays at 100 for later frames.
void SplashScreen::FillProgressBar(Canvas* canvas) {
  for (std::int32_t percent = 0; percent <= 100; percent += kProgressStep) {
    SetProgress(percent);
    DrawFrame(canvas);
    platform::Sleep(kProgressPauseMs);
  }
}

void SplashScreen::DrawFrame(Canvas* canvas) {
  canvas->BeginUpdate(nullptr, nullptr);
  Form::Draw(canvas);
  // Painted after the form, so that the bar lies over the pictures.
  DrawProgressBar(canvas);
  canvas->EndUpdate(nullptr);
}

// Uncovers the bar picture from the left: at 60 percent a bar 200 pixels wide shows its first 200
// * 60 / 100 = 120 columns.
void SplashScreen::DrawProgressBar(Canvas* canvas) {
  Bitmap* bar = skins_.GetSkinBitmap(kProgressEntry);
  const int width = bar->GetLogicalWidth();
  // The division rounds down, so a narrow bar can come to 0 columns, as 4 * 20 / 100 does; then
  // nothing is drawn.
  if (progress_ <= 0 || width * progress_ / 100 <= 0) return;
  int x = 0;
  int y = 0;
  skins_.GetSkinPosition(kProgressEntry, x, y);
  canvas->DrawBitmap(x, y, progress_ * width / 100, bar->GetLogicalHeight(), bar, 0, 0, kNoDrawKey,
                     100, ROT_NONE);
}

framework::LRESULT SplashScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                           framework::WPARAM wParam, framework::LPARAM lParam,
                                           std::int32_t* handled) {
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

framework::LRESULT SplashScreen::OnScreenEvent(framework::Application* app, std::uint32_t message,
                                               framework::WPARAM wParam, framework::LPARAM lParam,
                                               std::int32_t* handled) {
  // Tested before *handled, so a key that was already marked as handled still ends the splash.
  if (EndsSplash(message, wParam)) {
    End();
    *handled = 1;
    return 0;
  }
  // Taps fall through to the base, which has no use for them.
  if (*handled == 0) return ScreenBase::OnScreenEvent(app, message, wParam, lParam, handled);
  return 0;
}

void SplashScreen::End() {
  // Stopped first, so that the timer does not ask for a second End during the fade.
  framework::StopWidgetTimer(this, kEndTimer);
  // If the splash ends before its first paint, this call runs the whole fade-in and bar fill
  // before the fade-out.
  if (Canvas* display = app_.GetDisplayCanvas()) Draw(display);
  FadeScreen(
      [this](Canvas& canvas) {
        DrawFormLayers(*this, canvas);
        // The bar is not one of the form's widgets, so the fade has to paint it itself or it would
        // be missing.
        DrawProgressBar(&canvas);
      },
      kFadeToBlack, kFadeOutPauseMs);
  auto menu = std::make_unique<MainMenuScreen>(app_);
  // The move below empties menu, so the pointer for Show is taken beforehand.
  MainMenuScreen* shown = menu.get();
  app_.SetMainMenu(std::move(menu));
  shown->Show();
  // This screen is still handling the message: the application deletes it afterwards.
  app_.RetireSplashScreen();
}

}  // namespace game
