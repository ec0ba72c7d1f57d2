#pragma once
// The door to online play: the user logs in to the club as a guest or with a name and
// password typed on the hardware keys or the on-screen keyboard. The screen makes the
// network session, waits for the club's answer, offers a newer version of the game when the
// club has one (downloading and installing it), shows the club's promotion text and hands
// over to the lobby. Opened by the main menu it replaces itself by the lobby or the menu;
// run modally by another screen it ends with 1 (logged in) or 2 (gave up).
#include <cstdint>
#include <memory>
#include <string>

#include "game/screen_base.h"

namespace framework {
class Button;
class CheckBox;
class OnScreenKeyboard;
}  // namespace framework

namespace game {
class App;
class GlowEdit;
class MessageBoxDialog;
}  // namespace game

namespace online {

class GameNetClient;
class UpdateDownloader;

// Wait-box results of the login.
inline constexpr std::int32_t kLoginLost = 0;
inline constexpr std::int32_t kLoginAccepted = 1;
inline constexpr std::int32_t kLoginCancelled = 2;
inline constexpr std::int32_t kLoginNewerVersion = 9;
inline constexpr std::int32_t kDownloadComplete = 9;
inline constexpr std::int32_t kPromoArrived = 100;
inline constexpr std::int32_t kNoPromo = 101;
inline constexpr std::int32_t kLoginRefused = 102;

class LoginScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 3;
  static constexpr std::int32_t kGuestId = 3;
  static constexpr std::int32_t kUserNameId = 6;
  static constexpr std::int32_t kPasswordId = 7;
  static constexpr std::int32_t kRememberTextId = 8;
  static constexpr std::int32_t kRememberBoxId = 9;
  static constexpr std::int32_t kKeyboardId = 10;
  static constexpr std::int32_t kKeyboardCloseId = 12;
  static constexpr std::int32_t kBackId = 13;
  static constexpr std::int32_t kNextId = 14;
  static constexpr std::int32_t kWarningId = 15;
  // The dialog ids of the screen's boxes.
  static constexpr std::int32_t kWaitDialogId = 20;
  static constexpr std::int32_t kNoticeDialogId = 21;

  // Without a parent the screen stands alone; with one it is run modally over it.
  LoginScreen(game::App& app, framework::Form* parent);
  ~LoginScreen() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  framework::LRESULT OnLoginScreenEvent(framework::Application* app, std::uint32_t message,
                                        framework::WPARAM wParam, framework::LPARAM lParam,
                                        std::int32_t* handled);

  // The GUEST and NEXT buttons; each returns 1.
  std::int32_t LoginAsGuest();
  std::int32_t LoginWithAccount();
  // Asks for the promotion text and shows it; the wait box's result.
  std::int32_t WaitForPromo();

  std::int32_t OnNetMessage(NetSession* session, const Packet& packet) override;
  std::int32_t OnConnectionEvent(NetSession* session, std::int32_t status) override;
  std::int32_t OnLoginMessage(NetSession* session, const Packet& packet);
  std::int32_t OnLoginConnectionEvent(NetSession* session, std::int32_t status);

  // The wait box running now, or null.
  game::MessageBoxDialog* GetWaitBox() const { return waitBox_.get(); }

 private:
  // What one attempt at logging in came to.
  enum class Outcome { kStay, kRetry, kLoggedIn, kLeave, kQuit };
  // Which answer of the club the screen is waiting for; any other is ignored.
  enum class Phase { kNone, kLogin, kPromo, kDownload };

  void AddControls();
  void AddEntries();
  void AddKeyboard();
  game::GlowEdit* UserNameEdit() const;
  game::GlowEdit* PasswordEdit() const;
  framework::CheckBox* RememberBox() const;
  void EnableLoginButtons();
  void ShowKeyboard(bool show);
  void FocusOutEdits();
  void FocusEdit(game::GlowEdit* edit, game::GlowEdit* other);
  void Redraw();

  void RunLogin(bool guest);
  Outcome AttemptLogin(bool guest);
  bool StartSession(bool guest);
  void ForgetAttempt();
  std::int32_t RunFailureBox(std::int32_t dialogId, std::int32_t buttonSet,
                             std::u16string_view text, bool animated);
  Outcome ConnectionNotAvailable(bool animated);
  std::int32_t RunWaitBox(std::u16string_view text, Phase phase);
  void RememberAcceptedPassword();
  void Finish(Outcome outcome);

  // The update offer and download (login_screen_update.cpp).
  Outcome OfferUpdate();
  Outcome DownloadUpdate();
  bool AnnouncementIsSound() const;
  void OnUpdateChunk(const Packet& packet);
  void ShowProgress();
  void KeepAnnouncement(const Packet& packet);

  GameNetClient* Session() const;
  // Closes and deletes the session, the wait box and the lobby made for this attempt.
  void EndSession();

  static std::uint8_t OnControl(void* screen, framework::Application* app,
                                framework::Widget* control, std::uint16_t code);
  void OnEditNotify(std::int32_t id, std::uint16_t code);
  void OnRememberMeTap(std::int32_t id);
  void OnLoginBack();
  void OnKeyboardClose();

  game::App& app_;
  const bool modal_;
  bool guest_ = false;
  // The password of the account login under way, kept until the club accepts it.
  std::u16string pendingPassword_;
  Phase phase_ = Phase::kNone;

  std::int32_t latestVersion_ = 0;
  std::int32_t minVersion_ = 0;
  std::int64_t updateSize_ = 0;
  std::int32_t lastChunk_ = 0;
  std::int32_t chunkCount_ = 0;
  std::string updateFileId_;
  std::string updateFileName_;
  std::string updateSignature_;
  std::unique_ptr<game::MessageBoxDialog> waitBox_;
  std::u16string promoText_;
  std::unique_ptr<UpdateDownloader> downloader_;
};

// The version of this program, string 3 read as a number.
std::int32_t OwnVersion();

}  // namespace online
