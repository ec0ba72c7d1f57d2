/*
 * Builds the menu from a table of buttons and carries out the user's choices. Clicks arrive at the
 * static OnButton, which turns the button's id into a call on the screen. The actions share
 * BeginAction for ending the intro music and ConfirmEndOfGame for the question before a new game;
 * Resume uses neither. The table screen held by App is the mark of a running game: it decides
 * whether Resume is enabled, whether a new game needs consent and which exit question is asked.
 */
#include "game/main_menu_screen.h"

#include <array>
#include <memory>
#include <string>

#include "engine/game_table.h"
#include "framework/app/application.h"
#include "framework/audio/background_music.h"
#include "framework/audio/sound_types.h"
#include "framework/ui/button.h"
#include "framework/ui/messages.h"
#include "framework/ui/skin_picture.h"
#include "game/app.h"
#include "game/message_box_dialog.h"
#include "game/options_screen.h"
#include "game/screen_fade.h"
#include "game/screen_title.h"
#include "game/sound_effect_ids.h"
#include "game/standalone_players.h"
#include "graphics/canvas.h"
#include "platform/random.h"
#include "platform/resources.h"

namespace game {
namespace {

constexpr const char* kPlateEntry = "wndMainMenuButton";
constexpr std::int32_t kButtonX = 65;
constexpr Colour kCaptionColour = 7288;
constexpr unsigned kCaptionFormat = platform::DT_CENTER | platform::DT_VCENTER;
// The plate's button body fills its rows from here down; the rows above are clear.
constexpr std::int32_t kCaptionTop = 15;
constexpr std::int32_t kDimmedOpacity = 80;

constexpr int kIntroSound = 124;
constexpr std::uint32_t kIntroEndMs = 15994;
// The two segments adjoin: the first ends at 15994 ms and the second starts at 15995, so a change
// to one boundary needs the other changed too.
constexpr std::uint32_t kLoopStartMs = 15995;
constexpr std::uint32_t kLoopEndMs = 35999;

constexpr int kNewGameQuestion = 16;
constexpr int kExitQuestion = 18;
constexpr int kExitDuringGameQuestion = 19;
constexpr int kQuestionLength = 100;

constexpr std::uint32_t kFadeInPauseMs = 10;
constexpr std::uint32_t kFadeOutPauseMs = 10;

struct MenuButton {
  std::int32_t id;
  std::int32_t y;
  std::u16string_view caption;
  // Neighbours overlap by four pixels; the higher layer wins there.
  std::uint32_t layer;
};

// The rows are 28 pixels apart, from 37 to 177, and the layers alternate between 4 and 3.
// Neighbours therefore never share a layer, which gives each overlap a definite winner; a new row
// should keep both patterns.
constexpr MenuButton kButtons[] = {
    {MainMenuScreen::kResumeId, 37, u"Resume", 4},
    {MainMenuScreen::kStandaloneId, 65, u"Standalone", 3},
    {MainMenuScreen::kOnlineId, 93, u"Online", 4},
    {MainMenuScreen::kOptionsId, 121, u"Options", 3},
    {MainMenuScreen::kHelpId, 149, u"Help", 4},
    {MainMenuScreen::kExitId, 177, u"Exit", 3},
};

// The buffer starts zeroed and the result ends at the first null character, so a load that writes
// nothing yields an empty string.
std::u16string Question(int stringId) {
  std::array<char16_t, kQuestionLength> text{};
  platform::LoadStringInto(stringId, text.data(), static_cast<int>(text.size()));
  return text.data();
}

}  // namespace

MainMenuScreen::MainMenuScreen(App& app) : ScreenBase(1, 0, 0, 320, 240, nullptr), app_(app) {
  AddScreenTitle(*this, app_, {kBackgroundId, kTitleBarId, kTitleId}, u"Main Menu");
  for (const MenuButton& button : kButtons)
    AddMenuButton(button.id, button.y, button.caption, button.layer);
}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::AddMenuButton(std::int32_t id, std::int32_t y, std::u16string_view caption,
                                   std::uint32_t layer) {
  const framework::SkinPicture plate = framework::LoadSkinPicture(*app_.GetUiSkins(), kPlateEntry);
  // The button takes its size from the picture, so a plate of another height changes how far
  // neighbouring rows overlap.
  auto* button = new framework::Button(id, kButtonX, y, plate.width, plate.height, this);
  button->SetColorKey(plate.colorKey);
  button->SetNormalImage(plate.bitmap);
  button->SetPressedImage(plate.bitmap);
  button->SetBitmapFont(app_.FindFont("MM"));
  button->SetPressedBitmapFont(app_.FindFont("MM_HL"));
  // Resume is the one button that OnShow disables, so it gets an image and font for that state
  // where the others get a focused image.
  if (id == kResumeId) {
    button->SetDisabledImage(plate.bitmap);
    button->SetDisabledBitmapFont(app_.FindFont("MM"));
  } else {
    button->SetFocusedImage(plate.bitmap);
  }
  button->SetTextColor(kCaptionColour);
  button->SetTextFormat(kCaptionFormat);
  button->SetVerticalMargins(kCaptionTop, 0);
  button->SetText(caption);
  button->SetCallback(this, &MainMenuScreen::OnButton);
  AddWidget(layer, button);
}

// The menu argument is the pointer given to SetCallback in AddMenuButton, so the cast must name
// that same type. Other notifications and unknown ids return 0. So does a declined exit, while a
// completed action returns 1.
std::uint8_t MainMenuScreen::OnButton(void* menu, framework::Application*,
                                      framework::Widget* button, std::uint16_t code) {
  if (code != framework::NOTIFY_CLICKED) return 0;
  auto* screen = static_cast<MainMenuScreen*>(menu);
  switch (button->GetId()) {
    case kResumeId:
      return static_cast<std::uint8_t>(screen->OnResume());
    case kStandaloneId:
      return static_cast<std::uint8_t>(screen->StartStandaloneGame());
    case kOnlineId:
      return static_cast<std::uint8_t>(screen->StartOnline());
    case kOptionsId:
      return static_cast<std::uint8_t>(screen->OnOptions());
    case kHelpId:
      return static_cast<std::uint8_t>(screen->OnHelp());
    case kExitId:
      return screen->OnExit() ? 1 : 0;
    default:
      return 0;
  }
}

std::int32_t MainMenuScreen::OnShow(framework::Application*) {
  const bool gameRunning = app_.GetTableScreen() != nullptr;
  auto* resume = static_cast<framework::Button*>(FindWidget(kResumeId));
  // Set in both directions on each showing, because a game may have started or ended since the
  // last one.
  resume->SetDisabled(!gameRunning);
  resume->SetOpacity(gameRunning ? 100 : kDimmedOpacity);

  // The count is tested before this showing is added to it. Resume does not clear firstShow_, but
  // the raised count still keeps the intro from starting again when the menu comes back.
  if (firstShow_ && app_.GetSettings().IsSoundOn() && actionCount_ == 0) StartIntroMusic();
  ++actionCount_;

  if (Canvas* display = app_.GetDisplayCanvas()) {
    // Outside a batch, so that the display turns black at once.
    display->FillRect(0, 0, display->GetWidth() - 1, display->GetHeight() - 1, 0, 0, 100);
  }
  FadeForm(*this, kQuickFadeFromBlack, kFadeInPauseMs);
  return 0;
}

void MainMenuScreen::StartIntroMusic() {
  auto music = std::make_unique<framework::BackgroundMusic>();
  music->LoadResource(kIntroSound, "SOUND", framework::SOUND_TYPE_OGG);
  music->InsertSegmentFront(0, kIntroEndMs);
  music->AppendSegment(kLoopStartMs, kLoopEndMs);
  // Both segments are in place before playback starts. App then takes ownership, which lets
  // BeginAction end the music through App without a pointer kept here.
  music->StartMusic();
  app_.SetIntroMusic(std::move(music));
}

// Runs before any question is asked, so the intro stays off even when the user then answers no.
// Exit passes false and goes without the click effect.
void MainMenuScreen::BeginAction(bool click) {
  firstShow_ = false;
  app_.EndIntroMusic();
  ++actionCount_;
  if (click) app_.PlayEffect(SFX_CLICK);
}

// Without a table screen there is nothing to lose and no question appears. Otherwise a result
// other than IDNO counts as consent.
bool MainMenuScreen::ConfirmEndOfGame() {
  if (app_.GetTableScreen() == nullptr) return true;
  return RunMessageBox(kQuestionId, kButtonsYesNo, this, Question(kNewGameQuestion)) != IDNO;
}

std::int32_t MainMenuScreen::OnResume() {
  app_.PlayEffect(SFX_CLICK);
  if (framework::Form* table = app_.GetTableScreen()) table->Show();
  return 1;
}

// A refusal returns before anything is torn down, so the running game stays intact. After consent
// the order is session, model, table screen, and only then the new table.
std::int32_t MainMenuScreen::StartStandaloneGame() {
  BeginAction(true);
  if (!ConfirmEndOfGame()) return 1;
  app_.GetNetSession().End(0);
  // Cleared first, so that App no longer holds the old model while the new one is being made.
  app_.SetTableModel(nullptr);
  app_.SetTableModel(MakeStandaloneTableModel(app_.GetSettings(), &app_, platform::Rand));
  // The old table screen goes before the new one is made.
  app_.SetTableScreen(nullptr);
  std::unique_ptr<framework::Form> table = app_.MakeStandaloneTable();
  // The plain pointer is taken before the move empties table. App owns the screen by the time Show
  // runs, and if no table was made nothing is shown.
  framework::Form* shown = table.get();
  app_.SetTableScreen(std::move(table));
  if (shown != nullptr) shown->Show();
  return 1;
}

// Tears down the same things as a standalone start but makes no table: the login screen takes over
// while App holds neither a model nor a table screen.
std::int32_t MainMenuScreen::StartOnline() {
  BeginAction(true);
  if (!ConfirmEndOfGame()) return 1;
  app_.GetNetSession().End(0);
  app_.SetTableModel(nullptr);
  app_.SetTableScreen(nullptr);
  app_.ShowLoginScreen();
  return 1;
}

std::int32_t MainMenuScreen::OnOptions() {
  BeginAction(true);
  OptionsScreen options(this, app_);
  options.DoModal();
  return 1;
}

std::int32_t MainMenuScreen::OnHelp() {
  BeginAction(true);
  if (std::unique_ptr<framework::Form> help = app_.MakeHelpScreen(*this)) help->DoModal();
  return 1;
}

// Returns false when the user declines, and the menu stays open. The question is chosen by whether
// a table screen exists, so a running game is mentioned in a single box instead of a second one.
bool MainMenuScreen::OnExit() {
  BeginAction(false);
  const int question = app_.GetTableScreen() != nullptr ? kExitDuringGameQuestion : kExitQuestion;
  if (RunMessageBox(kQuestionId, kButtonsYesNo, this, Question(question)) == IDNO) return false;
  FadeForm(*this, kFadeToBlack, kFadeOutPauseMs);
  framework::RequestQuit();
  // Kept as the last step after the fade, which still needs this form; no member is used once the
  // current screen is cleared.
  app_.SetCurrentScreen(nullptr);
  return true;
}

}  // namespace game
