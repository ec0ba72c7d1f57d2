/*
 * Owns what the game keeps between start and exit: skins, fonts, sounds, settings, screens and the
 * table model. The framework calls it to describe the window, to start, when idle and to exit;
 * start builds these parts in order of need and exit takes them down. A screen that is replaced or
 * ended is first set aside and deleted at a later idle moment, so it can finish the handler it is
 * running. The engine reports through the hook methods, which pass each call to the table screen,
 * the settings or the sounds.
 */
#include "game/app.h"

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/audio/background_music.h"
#include "framework/audio/sound_types.h"
#include "framework/ui/form.h"
#include "game/app_display.h"
#include "game/avatar_store.h"
#include "game/bitmap_font_table.h"
#include "game/chat_log.h"
#include "game/splash_screen.h"
#include "graphics/font_registry.h"
#include "graphics/skin_bank.h"
#include "platform/device.h"
#include "platform/file_problems.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace game {
namespace {

constexpr int kTitleString = 1;
constexpr int kClassNameString = 2;
constexpr std::int32_t kScreenWidth = 320;
constexpr std::int32_t kScreenHeight = 240;

constexpr std::u16string_view kLowMemoryText =
    u"There is not enough memory to launch the application!\r\nNeeds at least 5Mb to run\r\n"
    u"Please, free storage and try again.";
constexpr std::u16string_view kLowMemoryCaption = u"Poker";

std::uint32_t DeviceAvailableMemory() {
  framework::MemoryStatus status;
  framework::GetMemoryStatus(status);
  return status.availablePhysical;
}

// The result is never null, so callers may dereference it even when loading failed.
std::unique_ptr<SkinBank> LoadedBank(int resourceId) {
  auto bank = std::make_unique<SkinBank>();
  // A bank whose resource cannot be read stays empty; its lookups then find nothing.
  bank->LoadSkinBank(resourceId);
  return bank;
}

}  // namespace

// An empty probe falls back to the device's own figure; passing one in replaces the memory check's
// source.
App::App(MemoryProbe availableMemory)
    : availableMemory_(availableMemory ? std::move(availableMemory) : DeviceAvailableMemory) {
  // The setting is asked for through a call, not copied, so each answer reflects the settings as
  // they are at that moment.
  soundFx_.emplace([this] { return settings_.IsSoundOn(); });
}

App::~App() {
  // A run that ends without the exit step (exit() called from inside the window system)
  // still has a current screen, which the framework deletes after this: it must not be
  // deleted here as well.
  framework::Form* current = GetCurrentScreen();
  // Every member that owns a screen must be in this list, or the current screen could be deleted
  // twice. With no current screen, null matches the empty holders, and releasing those does
  // nothing.
  for (std::unique_ptr<framework::Form>* held :
       {&splash_, &endedSplash_, &mainMenu_, &tableScreen_, &lobby_, &loginScreen_}) {
    if (held->get() == current) static_cast<void>(held->release());
  }
  for (std::unique_ptr<framework::Form>& retired : retiredScreens_) {
    if (retired.get() == current) static_cast<void>(retired.release());
  }
}

// Fills title_, which OnIdle and OnExit use again when they tell of file problems.
void App::GetWindowInfo(framework::WindowConfig& config) {
  platform::LoadStringInto(kTitleString, title_.data(), static_cast<int>(title_.size()));
  platform::LoadStringInto(kClassNameString, className_.data(),
                           static_cast<int>(className_.size()));
  config.title = title_.data();
  config.className = className_.data();
  config.x = 0;
  config.y = 0;
  config.width = kScreenWidth;
  config.height = kScreenHeight;
  config.allowMultipleInstances = 0;
  const std::int32_t rotation = framework::ReadDisplayRotation();
  // A rotation of 0 is passed on as 1; other values go through unchanged.
  config.orientation = rotation != 0 ? rotation : 1;
}

// Exactly the minimum is still enough.
bool App::EnoughMemory() const { return availableMemory_() >= kMinimumAvailableMemory; }

void App::OnInit(GXDisplayProperties* display) {
  if (!EnoughMemory()) {
    platform::ShowMessageBox(kLowMemoryText, kLowMemoryCaption, platform::MB_ICONERROR);
    platform::DestroyWindow(GetWindow());
    return;
  }
  // Set only after the memory check, so a refused start leaves it false and OnExit does not save
  // settings that were never read.
  started_ = true;
  // SetDisplayCanvas hands back the canvas it replaces, which is deleted here. The new one must be
  // in place before anything is drawn below.
  delete SetDisplayCanvas(new AppDisplay(*display, *this));
  // Loaded ahead of the other banks because ShowBackground reads it before LoadSkinBanks runs.
  backgroundSkins_ = LoadedBank(kBackgroundSkinBank);
  splash_.reset(ShowSplashScreen());
  if (splash_ == nullptr) ShowBackground();
  soundFx_->LoadResource(GetInstance(), kEffectSoundId, "SOUND", framework::SOUND_TYPE_OGG);
  settings_.LoadSaveSettings(SETTINGS_LOAD);
  // Must come before the avatar store and the fonts, which dereference the avatar and interface
  // banks; until this call both pointers are null.
  LoadSkinBanks();
  avatars_ = std::make_unique<AvatarStore>(*avatarSkins_);
  fonts_ = std::make_unique<FontRegistry>();
  RegisterBitmapFonts(*fonts_, *uiSkins_);
}

void App::LoadSkinBanks() {
  uiSkins_ = LoadedBank(kUiSkinBank);
  avatarSkins_ = LoadedBank(kAvatarSkinBank);
  smileySkins_ = LoadedBank(kSmileySkinBank);
  firstCardSkins_ = LoadedBank(kFirstCardSkinBank);
  secondCardSkins_ = LoadedBank(kSecondCardSkinBank);
}

// The caller takes ownership of the returned screen.
framework::Form* App::ShowSplashScreen() {
  auto splash = std::make_unique<SplashScreen>(*this);
  splash->Show();
  return splash.release();
}

// Only moved aside: the next OnIdle deletes it, so it outlives the call that ends it.
void App::RetireSplashScreen() { endedSplash_ = std::move(splash_); }

bool App::OnIdle(std::uint32_t) {
  endedSplash_.reset();
  // A modal loop can be running inside a handler of a retired screen, so these wait until none is
  // left.
  if (!framework::IsModalLoopRunning()) retiredScreens_.clear();
  // A file problem met during start-up or play is told as soon as the game has a moment.
  platform::TellFileProblems(title_.data());
  return false;
}

// Draws nothing when the canvas or the picture is missing, but the background bank itself must
// exist.
void App::ShowBackground() {
  Canvas* canvas = GetDisplayCanvas();
  Bitmap* background = backgroundSkins_->GetSkinBitmap("wndBackgroundAll");
  if (canvas == nullptr || background == nullptr) return;
  canvas->DrawBitmap(0, 0, background->GetLogicalWidth(), background->GetLogicalHeight(),
                     background, 0, 0, kNoDrawKey, 100, ROT_NONE);
}

// Takes everything down in a fixed order while the window system is still there. The settings are
// saved first, the connection is reset before the screens it may serve, and sound and canvas go
// last.
void App::OnExit() {
  // Settings that were never loaded must not overwrite the stored ones.
  if (started_) settings_.LoadSaveSettings(SETTINGS_SAVE);
  netSession_.Reset();
  // Before the screens go, so that nothing reaches a deleted one through the framework.
  SetCurrentScreen(nullptr);
  uiSkins_.reset();
  avatarSkins_.reset();
  smileySkins_.reset();
  firstCardSkins_.reset();
  secondCardSkins_.reset();
  backgroundSkins_.reset();
  avatars_.reset();
  mainMenu_.reset();
  splash_.reset();
  endedSplash_.reset();
  tableScreen_.reset();
  lobby_.reset();
  loginScreen_.reset();
  retiredScreens_.clear();
  tableModel_.reset();
  chatLog_.reset();
  introMusic_.reset();
  fadingMusic_.reset();
  fonts_.reset();
  // What the last saves met.
  platform::TellFileProblems(title_.data());
  // What remains would otherwise go after main returns, when the window system, the clock
  // and the audio device may already be gone.
  soundFx_.reset();
  // Passing null returns the canvas installed by OnInit, which is deleted here, after the screens
  // that draw on it.
  delete SetDisplayCanvas(nullptr);
  started_ = false;
}

// Gives null before the fonts are registered and after exit, as well as when the registry has no
// such font.
BitmapFont* App::FindFont(const std::string& name) {
  return fonts_ != nullptr ? fonts_->FindFont(name) : nullptr;
}

void App::EndIntroMusic() {
  if (introMusic_ == nullptr) return;
  // The fade must not hold up the screen the user asked for: it plays on by itself.
  introMusic_->BeginFadeOut();
  // Keeps the piece alive during its fade and destroys one that was still held from an earlier
  // call. introMusic_ is empty afterwards, so a second call does nothing.
  fadingMusic_ = std::move(introMusic_);
}

void App::SetIntroMusic(std::unique_ptr<framework::BackgroundMusic> music) {
  introMusic_ = std::move(music);
}

// The former table screen is deleted at once. A caller that may be inside one of its handlers must
// pass it to RetireScreen first.
void App::SetTableScreen(std::unique_ptr<framework::Form> screen) {
  tableScreen_ = std::move(screen);
}

void App::SetChatLog(std::unique_ptr<ChatLog> log) { chatLog_ = std::move(log); }

// Drops the packet unless a reader, a chat log and a table are all present, the reader finds a
// line in it and a player sits at that line's seat. The name shown comes from the table, not from
// the packet.
void App::AddChatFromPacket(const online::Packet& packet) {
  if (!chatPacketReader_ || chatLog_ == nullptr || tableModel_ == nullptr) return;
  const std::optional<ChatLine> line = chatPacketReader_(packet);
  const engine::Player* player = line ? tableModel_->GetPlayer(line->seat) : nullptr;
  // A player is looked up only when there is a line, so this test also covers the uses of line.
  if (player != nullptr) chatLog_->AddChatEntry(player->GetShortName(), line->seat, line->text);
}

void App::SetMainMenu(std::unique_ptr<framework::Form> menu) { mainMenu_ = std::move(menu); }

void App::ShowMainMenu() {
  if (mainMenu_ != nullptr) mainMenu_->Show();
}

// This and the other Make methods return null when no maker was set, so callers must be ready for
// that.
std::unique_ptr<framework::Form> App::MakeStandaloneTable() {
  return standaloneTableMaker_ ? standaloneTableMaker_(*this) : nullptr;
}

std::unique_ptr<framework::Form> App::MakeHelpScreen(framework::Form& parent) {
  return helpScreenMaker_ ? helpScreenMaker_(parent) : nullptr;
}

std::unique_ptr<framework::Form> App::MakePictureBrowseScreen(framework::Form& parent) {
  return pictureBrowseMaker_ ? pictureBrowseMaker_(parent) : nullptr;
}

std::unique_ptr<framework::Form> App::MakePictureDownloadScreen(framework::Form& parent) {
  return pictureDownloadMaker_ ? pictureDownloadMaker_(parent) : nullptr;
}

std::unique_ptr<framework::Form> App::MakeOnlineTable() {
  return onlineTableMaker_ ? onlineTableMaker_(*this) : nullptr;
}

void App::ShowLoginScreen() {
  // Retired before the assignment, which would otherwise delete the old screen at once. Without a
  // maker the holder is then empty and nothing is shown.
  RetireScreen(loginScreen_.get());
  if (loginScreenMaker_) loginScreen_ = loginScreenMaker_(*this);
  if (loginScreen_ != nullptr) loginScreen_->Show();
}

void App::SetLobby(std::unique_ptr<framework::Form> lobby) {
  // A lobby may be replaced from inside its own handler.
  RetireScreen(lobby_.get());
  lobby_ = std::move(lobby);
}

void App::RetireScreen(framework::Form* screen) {
  // Without this test null would match every empty holder below and fill the list with empty
  // entries.
  if (screen == nullptr) return;
  // Only these three holders are searched; another screen, such as the main menu, is left where it
  // is. A match leaves its holder empty, so the screen is no longer reachable through it.
  for (std::unique_ptr<framework::Form>* held : {&loginScreen_, &lobby_, &tableScreen_}) {
    if (held->get() == screen) retiredScreens_.push_back(std::move(*held));
  }
}

// The former table is deleted here; null removes the table without setting a new one.
void App::SetTableModel(std::unique_ptr<engine::GameTable> table) {
  tableModel_ = std::move(table);
  // The engine reaches the statistics, the sounds and the table screen through the app.
  if (tableModel_ != nullptr) tableModel_->SetHooks(this);
}

// The cast gives null both when there is no table screen and when the screen does not take engine
// calls; the methods below then drop the call silently.
engine::EngineHooks* App::TableHooks() {
  return dynamic_cast<engine::EngineHooks*>(tableScreen_.get());
}

void App::RepaintSeat(int seat) {
  if (engine::EngineHooks* hooks = TableHooks()) hooks->RepaintSeat(seat);
}

void App::ShowDealerButton(int seat, bool show, bool repaint) {
  if (engine::EngineHooks* hooks = TableHooks()) hooks->ShowDealerButton(seat, show, repaint);
}

void App::ShowTurnMarker(int seat, bool show) {
  if (engine::EngineHooks* hooks = TableHooks()) hooks->ShowTurnMarker(seat, show);
}

void App::PlayBoardCardEffect(int boardIndex) {
  if (engine::EngineHooks* hooks = TableHooks()) hooks->PlayBoardCardEffect(boardIndex);
}

void App::AddTableChatLine(std::u16string_view text, unsigned colour, bool repaint) {
  if (engine::EngineHooks* hooks = TableHooks()) hooks->AddTableChatLine(text, colour, repaint);
}

void App::PlayWinnerEffect() {
  if (engine::EngineHooks* hooks = TableHooks()) hooks->PlayWinnerEffect();
}

// Goes to the settings, not to the table screen, so the figures count even when no table is shown.
void App::UpdateStatistics(int record, int seconds, int handsPlayed, int handsWon,
                           double flopsSeen, double foldedPreflop, double foldedFlop,
                           double foldedTurn, double foldedRiver, double notFolded) {
  settings_.UpdateStatistics(record, seconds, handsPlayed, handsWon, flopsSeen, foldedPreflop,
                             foldedFlop, foldedTurn, foldedRiver, notFolded);
}

void App::PlayEffectToEnd(int effect) {
  // The sounds are gone once OnExit has run, and a late call from the engine is then ignored.
  if (soundFx_) soundFx_->PlayEffectToEnd(effect);
}

void App::PlayEffect(int effect) {
  if (soundFx_) soundFx_->PlayEffect(effect);
}

void* DebugTrace(void* p) { return p; }

}  // namespace game
