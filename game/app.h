#pragma once
// The game's application object: start-up and exit, and the hub through which screens and the
// engine reach the skin banks, fonts, settings, sound effects and player pictures. The program
// holds exactly one.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "framework/app/application.h"
#include "game/chat_line.h"
#include "game/game_shell.h"
#include "game/net_session_holder.h"
#include "game/settings.h"
#include "game/sound_fx.h"

class FontRegistry;
class SkinBank;

namespace engine {
class GameTable;
}

namespace framework {
class BackgroundMusic;
class Form;
}  // namespace framework

namespace game {

class AvatarStore;
class ChatLog;

// Start-up refuses to go on with less available physical memory than this.
inline constexpr std::uint32_t kMinimumAvailableMemory = 5u * 1024u * 1024u;

inline constexpr int kUiSkinBank = 102;
inline constexpr int kSmileySkinBank = 106;
inline constexpr int kFirstCardSkinBank = 131;
inline constexpr int kSecondCardSkinBank = 134;
inline constexpr int kBackgroundSkinBank = 141;
inline constexpr int kEffectSoundId = 143;

class App : public framework::Application, public GameShell, public engine::EngineHooks {
 public:
  // Reports the available physical memory in bytes; the device's figure when not given.
  using MemoryProbe = std::function<std::uint32_t()>;

  explicit App(MemoryProbe availableMemory = {});
  // OnExit has emptied the fields by then; what is left (no start-up ran) goes with it.
  ~App() override;

  void GetWindowInfo(framework::WindowConfig& config) override;
  void OnInit(GXDisplayProperties* display) override;
  void OnExit() override;

  // False after the memory check stopped the start-up, and before it.
  bool IsStarted() const { return started_; }

  // The splash screen while it runs.
  framework::Form* GetSplashScreen() { return splash_.get(); }
  // A splash that has ended is still handling the message that ended it: its field is
  // cleared at once, and the screen is deleted when the message loop next goes idle.
  void RetireSplashScreen();
  bool OnIdle(std::uint32_t idleCount) override;

  SkinBank* GetUiSkins() override { return uiSkins_.get(); }
  SkinBank* GetAvatarSkins() { return avatarSkins_.get(); }
  SkinBank* GetSmileySkins() { return smileySkins_.get(); }
  SkinBank* GetFirstCardSkins() { return firstCardSkins_.get(); }
  SkinBank* GetSecondCardSkins() { return secondCardSkins_.get(); }
  SkinBank* GetBackgroundSkins() override { return backgroundSkins_.get(); }
  BitmapFont* FindFont(const std::string& name) override;
  FontRegistry* GetFontRegistry() { return fonts_.get(); }
  AvatarStore* GetAvatarStore() { return avatars_.get(); }
  Settings& GetSettings() { return settings_; }
  // Null once exit has released the channels.
  SoundFx* GetSoundFx() { return soundFx_ ? &*soundFx_ : nullptr; }

  framework::BackgroundMusic* GetIntroMusic() override { return introMusic_.get(); }
  void EndIntroMusic() override;
  // The application owns the music from here on; an earlier one is deleted.
  void SetIntroMusic(std::unique_ptr<framework::BackgroundMusic> music);

  // The main menu, held from the end of the splash until exit.
  void SetMainMenu(std::unique_ptr<framework::Form> menu);
  framework::Form* GetMainMenu() { return mainMenu_.get(); }
  void ShowMainMenu() override;

  // The table screens live above this library: the program registers how a standalone table
  // screen is made for this application, and the main menu asks for one.
  using TableScreenMaker = std::function<std::unique_ptr<framework::Form>(App&)>;
  void SetStandaloneTableMaker(TableScreenMaker maker) { standaloneTableMaker_ = std::move(maker); }
  // Null when no maker was registered.
  std::unique_ptr<framework::Form> MakeStandaloneTable();
  // The help screen lives above this library too; the main menu runs one modally over itself.
  using ModalScreenMaker = std::function<std::unique_ptr<framework::Form>(framework::Form& parent)>;
  void SetHelpScreenMaker(ModalScreenMaker maker) { helpScreenMaker_ = std::move(maker); }
  // Null when no maker was registered.
  std::unique_ptr<framework::Form> MakeHelpScreen(framework::Form& parent);
  // So do the screens the options screen takes player pictures from: the user's picture
  // files and the club's collection. Null when no maker was registered.
  void SetPictureBrowseMaker(ModalScreenMaker maker) { pictureBrowseMaker_ = std::move(maker); }
  void SetPictureDownloadMaker(ModalScreenMaker maker) { pictureDownloadMaker_ = std::move(maker); }
  std::unique_ptr<framework::Form> MakePictureBrowseScreen(framework::Form& parent);
  std::unique_ptr<framework::Form> MakePictureDownloadScreen(framework::Form& parent);
  // Online play lives above this library too: the login screen the main menu opens, and the
  // table screen the lobby makes on entering a table (with the table model in place).
  void SetLoginScreenMaker(TableScreenMaker maker) { loginScreenMaker_ = std::move(maker); }
  void SetOnlineTableMaker(TableScreenMaker maker) { onlineTableMaker_ = std::move(maker); }
  std::unique_ptr<framework::Form> MakeOnlineTable();

  // Makes and shows the login screen, which the application holds until it retires.
  void ShowLoginScreen();
  framework::Form* GetLoginScreen() { return loginScreen_.get(); }
  // The lobby of online play (owned; an earlier one is deleted).
  void SetLobby(std::unique_ptr<framework::Form> lobby);
  framework::Form* GetLobby() { return lobby_.get(); }
  // A held screen (the login screen, the lobby or the table screen) that ends itself while
  // its own handler still runs: the application lets go of it at once and deletes it once
  // no handler or modal loop is left running.
  void RetireScreen(framework::Form* screen);

  // The network session of online play, while one exists; ending it closes it at once and
  // deletes it once no event of it is being delivered.
  NetSessionHolder& GetNetSession() { return netSession_; }
  void PumpNetEvent() override { netSession_.Pump(); }
  void ForgetNetListener(const NetListener* listener) override { netSession_.ForgetListener(listener); }
  // Packets are online play's, above this library: it gives the reader of a table chat line
  // (the sender checked), and the line reaches the chat log with the short name of the
  // player at its seat.
  using ChatPacketReader = std::function<std::optional<ChatLine>(const online::Packet&)>;
  void SetChatPacketReader(ChatPacketReader reader) { chatPacketReader_ = std::move(reader); }
  void AddChatFromPacket(const online::Packet& packet) override;

  // The table screen of the running game (owned; an earlier one is deleted) and its model.
  void SetTableScreen(std::unique_ptr<framework::Form> screen);
  framework::Form* GetTableScreen() override { return tableScreen_.get(); }
  void SetTableModel(std::unique_ptr<engine::GameTable> table);
  engine::GameTable* GetTableModel() { return tableModel_.get(); }
  // The chat lines of the online table the user is at (owned; an earlier log is deleted).
  void SetChatLog(std::unique_ptr<ChatLog> log);
  ChatLog* GetChatLog() { return chatLog_.get(); }

  // The engine's calls out: drawing goes to the table screen while there is one, the rest is
  // served here. PlayEffect also serves the screens.
  void RepaintSeat(int seat) override;
  void ShowDealerButton(int seat, bool show, bool repaint) override;
  void ShowTurnMarker(int seat, bool show) override;
  void PlayBoardCardEffect(int boardIndex) override;
  void AddTableChatLine(std::u16string_view text, unsigned colour, bool repaint) override;
  void PlayWinnerEffect() override;
  bool IsDealerInfoOn() override { return settings_.IsDealerInfoOn(); }
  void UpdateStatistics(int record, int seconds, int handsPlayed, int handsWon, double flopsSeen,
                        double foldedPreflop, double foldedFlop, double foldedTurn,
                        double foldedRiver, double notFolded) override;
  void PlayEffect(int effect) override;
  void PlayEffectToEnd(int effect) override;

 protected:
  // Makes and shows the start-up splash screen, which then owns its own end; null when there
  // is none, and the background stays on the display instead.
  virtual framework::Form* ShowSplashScreen();

 private:
  bool EnoughMemory() const;
  void LoadSkinBanks();
  void ShowBackground();
  engine::EngineHooks* TableHooks();

  MemoryProbe availableMemory_;
  bool started_ = false;

  std::unique_ptr<SkinBank> uiSkins_;
  std::unique_ptr<SkinBank> avatarSkins_;
  std::unique_ptr<SkinBank> smileySkins_;
  std::unique_ptr<SkinBank> firstCardSkins_;
  std::unique_ptr<SkinBank> secondCardSkins_;
  std::unique_ptr<SkinBank> backgroundSkins_;
  // Declared before the screens it makes, so that it outlives them.
  TableScreenMaker standaloneTableMaker_;
  ModalScreenMaker helpScreenMaker_;
  ModalScreenMaker pictureBrowseMaker_;
  ModalScreenMaker pictureDownloadMaker_;
  TableScreenMaker loginScreenMaker_;
  TableScreenMaker onlineTableMaker_;
  ChatPacketReader chatPacketReader_;
  // Before the screens too: a screen that goes makes sure it is no longer the listener.
  NetSessionHolder netSession_;
  std::unique_ptr<framework::Form> splash_;
  std::unique_ptr<framework::Form> endedSplash_;
  std::unique_ptr<framework::Form> mainMenu_;
  std::unique_ptr<framework::Form> tableScreen_;
  std::unique_ptr<framework::Form> lobby_;
  std::unique_ptr<framework::Form> loginScreen_;
  std::vector<std::unique_ptr<framework::Form>> retiredScreens_;
  std::unique_ptr<engine::GameTable> tableModel_;
  std::unique_ptr<ChatLog> chatLog_;
  std::unique_ptr<framework::BackgroundMusic> introMusic_;
  // The intro music while its fade-out plays on; exit cuts it short.
  std::unique_ptr<framework::BackgroundMusic> fadingMusic_;
  std::unique_ptr<AvatarStore> avatars_;
  // Held in place for the whole run; exit releases the channels early so that nothing of
  // them is left for the destruction after main returns, when the devices are gone.
  std::optional<SoundFx> soundFx_;
  Settings settings_;
  std::unique_ptr<FontRegistry> fonts_;

  std::array<char16_t, 128> title_{};
  std::array<char16_t, 128> className_{};
};

// A hook for tracing events; returns its argument and does nothing else.
void* DebugTrace(void* p);

}  // namespace game
