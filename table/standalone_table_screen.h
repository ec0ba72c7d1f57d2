#pragma once
// The table of the standalone game: the table view with the user's FOLD, CHECK/CALL and
// BET/RAISE buttons, the in-game toolbar, the computer players' temperament icons (a tap opens
// their statistics) and, when the registry asks for it, a button that loads a saved position.
// Its handlers drive the game: hands start, the computer players move on a timer, the betting
// rounds end, the cards are revealed one seat at a time and the pots are paid.
#include <cstdint>
#include <functional>
#include <memory>

#include "table/betting_rules.h"
#include "table/table_view_screen.h"

namespace framework {
class Button;
class Form;
}  // namespace framework

namespace table {

class StandaloneTableScreen : public TableViewScreen {
 public:
  static constexpr std::int32_t kScreenId = 1;
  static constexpr std::int32_t kToolbarButtonId = ids::kToolbarButton;
  static constexpr std::int32_t kLoadButtonId = 50;
  // Widget timers: a computer player's move, one step of the showdown reveal.
  static constexpr std::uint32_t kBotMoveTimer = 1;
  static constexpr std::uint32_t kRevealTimer = 2;
  static constexpr std::uint32_t kDriverPeriodMs = 1000;
  // The first game of a table: the dealer button starts here.
  static constexpr int kFirstDealer = 5;

  explicit StandaloneTableScreen(TableContext& context);
  // Stops the screen's timers, so that no tick reaches it once it is gone.
  ~StandaloneTableScreen() override;

  // Nothing while nothing may be painted; the first painting of the run fades in.
  int Draw(Canvas* canvas) override;
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  // Adds the position-loading button when the registry enables it.
  std::int32_t OnShow(framework::Application* app) override;

  using TableViewScreen::ToggleToolbar;
  void OnToolbarCommand(int command);
  // Runs the options screen over the table.
  void RunOptions();
  void PlayerFold();
  void PlayerCheckCall();
  void PlayerBetRaise();
  void LoadDebugPosition();
  void OnSeatTap(int seat);

  bool IsNewGamePending() const { return newGamePending_; }
  // From the end of a hand's betting until its pots are paid.
  bool IsPayoutPending() const { return payoutPending_; }
  // Null unless the registry enabled it.
  framework::Button* GetLoadButton() const { return loadButton_; }

 private:
  // The user's seat shows the picture the settings choose.
  void ShowUserPicture();
  void AddLoadButton();

  // The game's flow.
  void OnShown(std::int32_t* handled);
  void OnBotMoveTimer();
  void OnRevealTimer();
  bool UserIsToAct() const;
  void Act(int seat, BettingMove move, bool soundPlayed);
  bool AnyoneElseCanAct(int seat) const;
  void ContinueAfterCall();
  void MoveTurn();
  // Starts the computer player's move timer when one is to act.
  void WaitForComputerMove();
  // The bets in front of the seats slide into the pots and are collected there.
  void GatherBets();
  void EndBettingRound();
  void RunOutBoard();
  void EndHand();
  void AwardToLastPlayer(int seat);
  void StartReveal();
  bool RevealNextSeat();
  void FinishReveal();
  void StartNewGame();
  void StartNewHand();
  void StartHand(bool newGame);
  void GiveComputerPlayersChips();
  void WriteHandHeader();
  void CountFlopSeen();
  void UpdateAllSeats();
  // The buy-in screen for the user, run with the table paused; its result.
  std::int32_t RunBuyIn(double minimum);
  std::int32_t OfferBuyIn();
  // The user's bank and chips in play become the settings' chips.
  void WriteBankBack();
  // Writes the user's money back, saves the settings and shows the main menu.
  void LeaveToMainMenu();

  void ToggleOption(std::int32_t checkBoxId);
  void AddChips();
  using ScreenMaker = std::function<std::unique_ptr<framework::Form>()>;
  void RunModalFromTable(const ScreenMaker& makeScreen);
  void ShowNotice(std::u16string_view text);
  void Repaint();
  void StartTimer(std::uint32_t timer);
  void StopTimer(std::uint32_t timer);

  static std::uint8_t OnActionButton(void* screen, framework::Application* app,
                                     framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnToolbarButton(void* screen, framework::Application* app,
                                      framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnToolbarRow(void* screen, framework::Application* app,
                                   framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnSeatTapArea(void* screen, framework::Application* app,
                                    framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnLoadButton(void* screen, framework::Application* app,
                                   framework::Widget* widget, std::uint16_t code);

  int revealSeat_ = 0;
  int revealCount_ = 0;
  bool newGamePending_ = true;
  bool payoutPending_ = false;
  framework::Button* loadButton_ = nullptr;
};

}  // namespace table
