#pragma once
// The table of online play. The club plays the game; this screen mirrors it: every game
// event the club sends is checked and written into the table model and the view, and the
// user's moves (fold, check or call, bet or raise, blinds, sitting down, the toolbar's
// commands) go to the club as game messages, whose answers change the model in their turn.
// It also runs the turn countdown, the chat box, received pictures and voice, and ends the
// session safely when the connection is lost or the account signs in elsewhere.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "online/table_events.h"
#include "table/table_view_screen.h"

namespace engine {
class Player;
}

namespace framework {
class ProgressBar;
}

namespace game {
class MessageBoxDialog;
}

namespace online {

class TableSocial;
class VoicePlayer;

class OnlineTableScreen : public table::TableViewScreen {
 public:
  static constexpr std::int32_t kScreenId = 2;
  static constexpr std::int32_t kCountdownId = 5;
  static constexpr std::int32_t kToolbarButtonId = 59;
  static constexpr std::int32_t kPushToTalkId = 106;
  static constexpr std::int32_t kChatTapId = 105;
  // Widget timers: the turn countdown and the voice playback's end.
  static constexpr std::uint32_t kTurnTimer = 4;
  static constexpr std::uint32_t kVoiceTimer = 5;
  static constexpr std::uint32_t kTurnTickMs = 1000;
  static constexpr std::uint32_t kVoicePollMs = 100;
  static constexpr std::int32_t kTurnSeconds = 30;
  // The results of the sit request's wait box that the seat messages give.
  static constexpr std::int32_t kSeatedResult = 1;
  static constexpr std::int32_t kSitRefusedResult = 4;

  OnlineTableScreen(table::TableContext& context, TableSocial& social);
  ~OnlineTableScreen() override;

  // The first drawing of an online table in a run fades in from black.
  int Draw(Canvas* canvas) override;
  // Not while more of the club's events wait: effects that play one after another behind
  // them would leave the table seconds behind the club, and the user's turn with it.
  bool EffectsMayPlay() const override;
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  std::int32_t OnShow(framework::Application* app) override;

  // The session's listener: the table's messages and the connection's end.
  std::int32_t OnNetMessage(NetSession* session, const Packet& packet) override;
  std::int32_t OnConnectionEvent(NetSession* session, std::int32_t status) override;

  // The user's commands.
  void OpenChatScreen();
  void PlayVoiceMessage();
  using TableViewScreen::ToggleToolbar;
  void OnToolbarCommand(int command);
  void SendFold();
  void SendCheckCall();
  void SendBetRaise();
  void OnSeatTap(int seat);
  void OnSitButton(int seat);

  // A result of 101 (connection lost) or 102 (signed in elsewhere) ends the session, the
  // table and this screen, shows why and returns to the main menu: true then, and the caller
  // must stop, for the screen is going. Any other result: false, and nothing happens.
  bool HandleSessionEnd(std::int32_t result);
  bool StopVoicePlayback();

  // The turn countdown and the blind prompt.
  void StartTurnTimer(int seat, bool mine, bool repaint);
  void StopTurnTimer();
  void PromptBlind(double amount);
  void ShowBlindButtons(double amount, bool repaint);
  void HideActionButtons();

  std::int32_t GetTurnTicks() const { return turnTicks_; }
  game::MessageBoxDialog* GetWaitBox() const { return waitBox_.get(); }

 private:
  void BuildCountdown();
  void BuildToolbar();
  void BuildActionButtons();
  void BuildSeatControls();
  void BuildSitButtons();
  void BuildPushToTalk();
  void BuildChatTapArea();

  // Showing and the timers.
  void OnShown();
  void OnFirstShow();
  void AnnouncePictureIfChanged();
  void OnTurnTick();
  void OnVoiceTick();
  void Repaint();
  void ToggleOption(int command);
  // The options screen over the table; what it changed takes effect at the table.
  void RunOptions();

  // Type 222 and the other table messages.
  std::int32_t OnGameMessage(const Packet& packet);
  void OnChatLine(const Packet& packet);
  void OnPictureIndex(const Packet& packet);
  void OnPictureRequest(const Packet& packet);
  void OnBinary(const Packet& packet);
  void OnPicture(int seat, std::span<const std::uint8_t> attachment);
  void OnVoice(std::span<const std::uint8_t> attachment);

  void OnNewGameMessage(const NewHandEvent& event);
  void OnBlindsMessage(const BlindEvent& event);
  void OnTurnMessage(const TurnEvent& event);
  void OnDealMessage(const DealEvent& event);
  void OnActionMessage(const ActionEvent& event);
  void OnPotsMessage(const PotsEvent& event);
  void OnHandOverMessage();
  void OnShowdownMessage(const CardsShownEvent& event);
  void OnWinnersMessage(const WinnersEvent& event);
  void OnTableBuyInMessage(const BuyInEvent& event);
  void OnBankMessage(double bank);
  void OnSnapshotMessage(const SnapshotEvent& event);
  void OnSeatMessage(const SeatEvent& event);
  void OnPlayerLeftMessage(const PlayerLeftEvent& event);
  void OnChipsMessage(const ChipsEvent& event);
  void OnKeepAliveMessage(int value);
  void OnTableInfoMessage(const TableInfoEvent& event);

  // The steps the handlers share.
  enum class HandOverForm { kAction, kBlind };
  void HandTurnOver(int actingSeat, int next, HandOverForm form, double blind);
  // The player a message names at its seat; null (and nothing applied) for an empty seat.
  engine::Player* PlayerAt(int seat) const;
  void ApplySeatAfterMove(engine::Player& player, const SeatAfterMove& after);
  void AddHistoryLine(const std::u16string& line);
  void AddDealerInfoLine(const std::u16string& line, unsigned colour);
  void UpdateAllSeats(bool repaint);
  void UpdateUserSeat();
  // The user's seat was taken away: back to watching, with the sit buttons.
  void ForgetUserSeat();
  bool UserIsSeated() const;
  bool UserIsToAct() const;
  // In a running hand with the turn at the user's seat.
  bool UserMayAct() const;
  // Whether a prompted blind is the table's small blind, to the cent.
  bool IsSmallBlindAmount(double amount) const;
  // 100 into one of the user's running statistics means (0 flops seen .. 5 not folded).
  void RecordUserMean(int mean);
  void SendTurnStarted();
  void SendShowHandOption();
  void ShowNotice(std::u16string_view text);

  // Runs a screen or box over the table with the table in the background; its result.
  std::int32_t RunModalOverTable(framework::Form& form);
  // The buy-in screen over the table, then the listener back and the user's seat updated;
  // true when the session ended meanwhile.
  bool RunBuyInOverTable();
  void EndBetBoxOnTurnChange();
  void LeaveTable();
  void EndTimers();

  static std::uint8_t OnActionButton(void* screen, framework::Application* app,
                                     framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnToolbarButton(void* screen, framework::Application* app,
                                      framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnToolbarRow(void* screen, framework::Application* app,
                                   framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnSeatTapArea(void* screen, framework::Application* app,
                                    framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnSitPressed(void* screen, framework::Application* app,
                                   framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnPushToTalk(void* screen, framework::Application* app,
                                   framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnChatTap(void* screen, framework::Application* app,
                                framework::Widget* widget, std::uint16_t code);

  TableSocial& social_;
  bool pictureSharedSent_ = false;
  bool firstShowPending_ = true;
  std::int32_t turnTicks_ = 0;
  std::unique_ptr<game::MessageBoxDialog> waitBox_;
  std::unique_ptr<VoicePlayer> voice_;
  framework::ProgressBar* countdown_ = nullptr;
};

}  // namespace online
