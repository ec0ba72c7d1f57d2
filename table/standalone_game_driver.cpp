// The standalone game's flow on its table screen: the start of play, the user's buttons, the
// computer players' moves, the ends of the betting rounds, the showdown reveal and the payout.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bot_player.h"
#include "engine/game_table.h"
#include "engine/hand_evaluator.h"
#include "engine/history_text.h"
#include "engine/money.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "game/avatar_store.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "table/action_labels.h"
#include "table/bet_amount_box.h"
#include "table/buy_in_screen.h"
#include "table/standalone_table_screen.h"
#include "table/table_animations.h"

namespace table {
namespace {

constexpr std::uint32_t kPauseMs = 1000;

// The statistics call with only the given running values, the rest left alone.
struct StatisticsValues {
  double flopsSeen = 0;
  double foldedPreflop = 0;
  double foldedFlop = 0;
  double foldedTurn = 0;
  double foldedRiver = 0;
};

void ReportStatistics(game::Settings* settings, const engine::Player& player,
                      const StatisticsValues& values) {
  if (settings == nullptr) return;
  settings->UpdateStatistics(player.GetStatsIndex(), 0, 0, 0, values.flopsSeen,
                             values.foldedPreflop, values.foldedFlop, values.foldedTurn,
                             values.foldedRiver, 0);
}

// Marks the street of the fold with 100: a fold on the turn yields foldedTurn 100 and zeros
// elsewhere. A street outside the four yields zeros throughout.
StatisticsValues FoldedOn(int street) {
  StatisticsValues values;
  switch (street) {
    case engine::STREET_PREFLOP:
      values.foldedPreflop = 100.0;
      break;
    case engine::STREET_FLOP:
      values.foldedFlop = 100.0;
      break;
    case engine::STREET_TURN:
      values.foldedTurn = 100.0;
      break;
    case engine::STREET_RIVER:
      values.foldedRiver = 100.0;
      break;
    default:
      break;
  }
  return values;
}

// The reveal line of a seat's cards. A hand won without a showdown was never evaluated: it has
// no name to give, and its line ends with the cards.
std::u16string ShowedLine(const engine::Player& player, bool wonWithoutShowdown) {
  const engine::Card first = player.GetCard1();
  const engine::Card second = player.GetCard2();
  const std::u16string_view name = player.GetShortName();
  const std::u16string_view firstValue = engine::CardValueText(first.value);
  const std::u16string_view firstSuit = engine::CardSuitText(first.suit);
  const std::u16string_view secondValue = engine::CardValueText(second.value);
  const std::u16string_view secondSuit = engine::CardSuitText(second.suit);
  if (wonWithoutShowdown) {
    return engine::HistoryLine(engine::kShowedUnnamedFormat, name, firstValue, firstSuit,
                               secondValue, secondSuit);
  }
  // The name comes from the category and high card held by the player, so this branch relies on
  // Showdown having run before the reveal starts, as it does in EndHand.
  return engine::HistoryLineFromTable(
      engine::kTextShowed, name, firstValue, firstSuit, secondValue, secondSuit,
      engine::HandName(player.GetHandCategory(), player.GetHighCard()));
}

}  // namespace

// Decides what a table coming into view does: a user without chips and with no hand under way must
// buy in before a game or hand starts, otherwise play resumes. Sets handled only when the user
// declines and the main menu takes over; newGamePending_ then keeps its value for the next
// showing.
void StandaloneTableScreen::OnShown(std::int32_t* handled) {
  UpdateStatusIndicators(false);
  StartTimer(kIndicatorTimer);
  ShowUserPicture();
  engine::Player* user = Table()->GetMyPlayer();
  // A hand still to be played out or paid goes on first; the payout offers the buy-in.
  const bool handUnfinished =
      !newGamePending_ && (Table()->GetState() == engine::TABLE_IN_HAND || payoutPending_);
  if (user != nullptr && user->GetChips() == 0 && !handUnfinished) {
    if (OfferBuyIn() != 1) {
      LeaveToMainMenu();
      *handled = 1;
      return;
    }
    StartSessionClock();
    if (newGamePending_) {
      newGamePending_ = false;
      StartNewGame();
    } else {
      StartNewHand();
    }
    return;
  }
  // Play goes on where it stood: painting and the session clock with it.
  SetPaintState(2);
  SetShowing(true);
  StartSessionClock();
}

std::int32_t StandaloneTableScreen::RunBuyIn(double minimum) {
  BuyInScreen buyIn(minimum, Table()->GetHandState().GetMaxBuyIn(), this, Context());
  return buyIn.DoModal();
}

// The table counts as not showing while the screen is open, which makes the move and reveal ticks
// return early. After a refusal it stays that way, because both callers then leave for the main
// menu.
std::int32_t StandaloneTableScreen::OfferBuyIn() {
  SetShowing(false);
  SetPaintState(1);
  const std::int32_t result = RunBuyIn(Table()->GetHandState().GetBigBlind());
  if (result == 1) {
    SetPaintState(2);
    SetShowing(true);
  }
  return result;
}

// Guards the three action buttons against a press while a computer player is to act or the hand is
// over. An empty seat to act counts as no.
bool StandaloneTableScreen::UserIsToAct() const {
  const engine::GameTable* model = Table();
  const engine::Player* actor = model->GetPlayer(model->GetHandState().GetSeatToAct());
  return model->GetState() == engine::TABLE_IN_HAND && actor != nullptr &&
         actor->GetKind() == engine::KIND_HUMAN && actor->GetStatus() == engine::PLAYER_ACTIVE;
}

void StandaloneTableScreen::PlayerFold() {
  if (IsToolbarOpen()) CloseToolbar();
  if (!UserIsToAct()) return;
  Act(Table()->GetHandState().GetSeatToAct(), {BettingMove::kFold, 0}, false);
}

void StandaloneTableScreen::PlayerCheckCall() {
  if (IsToolbarOpen()) CloseToolbar();
  if (!UserIsToAct()) return;
  Act(Table()->GetHandState().GetSeatToAct(), {BettingMove::kCheckOrCall, 0}, false);
}

void StandaloneTableScreen::PlayerBetRaise() {
  if (IsToolbarOpen()) CloseToolbar();
  if (!UserIsToAct()) return;
  engine::HandState& hand = Table()->GetHandState();
  const int seat = hand.GetSeatToAct();
  if (!CanBetOrRaise(*Table(), seat)) return;
  if (hand.GetGameType() == engine::GAME_FIXED_LIMIT) {
    Act(seat, {BettingMove::kBetOrRaise, FixedLimitBet(hand.GetStreet())}, false);
    return;
  }
  // The box sounds its own buttons.
  PlayEffect(game::SFX_CLICK);
  SetShowing(false);
  SliderMessageBox box(SliderMessageBox::kStandalonePopupId, 0, this, *Table(), this);
  const std::int32_t result = box.DoModal();
  SetShowing(true);
  if (result != SliderMessageBox::kDoneResult) return;
  // The box leaves its amount in cents, while the move takes currency units: 250 becomes 2.5. Act
  // is told that the sound was played, since the box made its own.
  Act(seat, {BettingMove::kBetOrRaise, GetPendingAmountCents() * 0.01}, true);
}

void StandaloneTableScreen::OnBotMoveTimer() {
  // The timer is left running here, so the move is made on a later tick, once the table shows
  // again.
  if (!IsShowing()) return;
  // Stopped before Act, which starts the timer again when another computer player is next;
  // stopping it afterwards would leave that player waiting.
  StopTimer(kBotMoveTimer);
  StopTimer(kRevealTimer);
  engine::GameTable& model = *Table();
  const int seat = model.GetHandState().GetSeatToAct();
  const engine::Player* actor = model.GetPlayer(seat);
  // A tick left over from an earlier turn must not move anybody else.
  if (model.GetState() != engine::TABLE_IN_HAND || actor == nullptr ||
      actor->GetKind() != engine::KIND_COMPUTER || actor->GetStatus() != engine::PLAYER_ACTIVE) {
    return;
  }
  Act(seat, ChooseComputerMove(model, seat), false);
}

// The user's and the computer players' moves both go through here. It applies the move, shows it
// at the seat, then picks what follows: the next turn, the next street, the run-out of the board
// or the end of the hand.
void StandaloneTableScreen::Act(int seat, BettingMove move, bool soundPlayed) {
  engine::GameTable& model = *Table();
  SeatAction action;
  switch (move.kind) {
    case BettingMove::kFold:
      PlayEffect(game::SFX_FOLD);
      ReportStatistics(Context().GetTableSettings(), *model.GetPlayer(seat),
                       FoldedOn(model.GetHandState().GetStreet()));
      action = ApplyFold(model, seat);
      break;
    case BettingMove::kCheckOrCall:
      PlayEffect(game::SFX_BET);
      action = ApplyCheckOrCall(model, seat);
      break;
    case BettingMove::kBetOrRaise:
      if (!soundPlayed) PlayEffect(game::SFX_BET);
      action = ApplyBetOrRaise(model, seat, move.raise);
      break;
  }
  // The user's turn is over the moment the user acts, not once the action label has faded.
  if (model.GetPlayer(seat)->GetKind() != engine::KIND_COMPUTER) HideActionButtons();
  UpdateSeat(seat, IsShowing());
  ShowSeatAction(Context(), IsShowing(), seat, action.code, action.amount);

  // A bet or raise must be answered by whoever still can, so the round is not complete and the
  // tests in ContinueAfterCall are skipped.
  if (move.kind == BettingMove::kBetOrRaise) {
    // With nobody left to answer the bet, the rest of the board comes without betting.
    return AnyoneElseCanAct(seat) ? MoveTurn() : RunOutBoard();
  }
  if (move.kind == BettingMove::kFold) {
    const int last = model.GetLastPlayerStanding();
    if (last >= 0) return AwardToLastPlayer(last);
  }
  ContinueAfterCall();
}

bool StandaloneTableScreen::AnyoneElseCanAct(int seat) const {
  for (int other = 0; other < kSeatCount; ++other) {
    const engine::Player* player = Table()->GetPlayer(other);
    if (other != seat && player != nullptr && engine::CanAct(player->GetStatus())) return true;
  }
  return false;
}

// The first test that holds decides, so the order matters: an all-in run-out is caught before the
// end of a round, which would go on to look for another player to act. StartHand and
// LoadDebugPosition also come here when nobody is able to act.
void StandaloneTableScreen::ContinueAfterCall() {
  engine::GameTable& model = *Table();
  if (model.IsAllInRunout()) return RunOutBoard();
  if (model.IsHandComplete()) return EndHand();
  if (model.IsBettingRoundComplete()) return EndBettingRound();
  MoveTurn();
}

// NextPlayer moves the seat to act, so it must run before the buttons are updated and before
// WaitForComputerMove looks at that seat.
void StandaloneTableScreen::MoveTurn() {
  // Nobody left who could answer: the rest of the board comes without betting.
  if (Table()->NextPlayer() < 0) return RunOutBoard();
  UpdateActionButtons(true);
  WaitForComputerMove();
}

// For a human nothing is started: the hand stands until one of the action buttons leads to Act.
void StandaloneTableScreen::WaitForComputerMove() {
  const engine::Player* actor = Table()->GetPlayer(Table()->GetHandState().GetSeatToAct());
  if (actor != nullptr && actor->GetKind() == engine::KIND_COMPUTER) StartTimer(kBotMoveTimer);
}

void StandaloneTableScreen::UpdateAllSeats() {
  for (int seat = 0; seat < kSeatCount; ++seat) UpdateSeat(seat, false);
}

// Called when the street has just become the flop, from a finished betting round or from a
// run-out, so a hand counts once. Players no longer contending by then are left out.
void StandaloneTableScreen::CountFlopSeen() {
  StatisticsValues seen;
  seen.flopsSeen = 100.0;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const engine::Player* player = Table()->GetPlayer(seat);
    if (player != nullptr && engine::IsContending(player->GetStatus()))
      ReportStatistics(Context().GetTableSettings(), *player, seen);
  }
}

void StandaloneTableScreen::GatherBets() {
  // The slide needs the bets still in front of the seats, so the table is painted with them and
  // the chips are animated before CollectBets moves them into the pots.
  Repaint();
  TableAnimations(Context(), IsShowing()).MoveChipsToPot(*this);
  Table()->CollectBets();
}

void StandaloneTableScreen::EndBettingRound() {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  for (int seat = 0; seat < kSeatCount; ++seat) {
    engine::Player* player = model.GetPlayer(seat);
    if (player == nullptr) continue;
    // Added up before GatherBets collects the round's bets: 4 from earlier streets and 6 from this
    // one make a hand bet of 10.
    player->SetHandBet(player->GetHandBet() + player->GetRoundBet());
    player->SetRaiseCount(0);
  }
  GatherBets();
  // Dealt while the street is still the finished one, and the street is raised afterwards;
  // RunOutBoard keeps the same order.
  model.DealBoard();
  UpdateAllSeats();
  hand.SetCurrentBet(0);
  // NextPlayer in MoveTurn searches on from this seat, so the first player after the dealer who
  // can act opens the new round.
  hand.SetSeatToAct(hand.GetDealerSeat());
  hand.SetStreet(hand.GetStreet() + 1);
  if (hand.GetStreet() == engine::STREET_FLOP) CountFlopSeen();
  UpdateBoard(false);
  UpdatePots(false);
  framework::Widget* marker = WidgetOf(ids::kTurnMarker);
  const bool markerShown = marker != nullptr && marker->IsVisible();
  // The turn has not been passed on yet, so the marker is kept out of this one painting and then
  // given back its former visibility.
  if (marker != nullptr) marker->SetVisible(false);
  Repaint();
  if (marker != nullptr) marker->SetVisible(markerShown);
  MoveTurn();
}

void StandaloneTableScreen::RunOutBoard() {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  GatherBets();
  for (std::int32_t id : {ids::kTurnMarker, ids::kRaiseButton, ids::kCallButton, ids::kFoldButton}) {
    if (framework::Widget* widget = WidgetOf(id)) widget->SetVisible(false);
  }
  UpdateAllSeats();
  UpdatePots(false);
  Repaint();
  // An all-in before the flop passes three times, for flop, turn and river, with a pause ahead of
  // each. On the river the loop is skipped and the hand goes straight to its end.
  while (hand.GetStreet() < engine::STREET_RIVER) {
    platform::Sleep(kPauseMs);
    model.DealBoard();
    hand.SetStreet(hand.GetStreet() + 1);
    if (hand.GetStreet() == engine::STREET_FLOP) CountFlopSeen();
    UpdateAllSeats();
    UpdateBoard(false);
    Repaint();
  }
  EndHand();
}

void StandaloneTableScreen::EndHand() {
  engine::GameTable& model = *Table();
  model.SetState(engine::TABLE_HAND_OVER);
  // Stays set until FinishReveal has paid the pots. OnRevealTimer works only while it is set, and
  // OnShown takes it as a hand still unfinished.
  payoutPending_ = true;
  UpdateActionButtons(false);
  if (framework::Widget* marker = WidgetOf(ids::kTurnMarker)) marker->SetVisible(false);
  GatherBets();
  UpdateAllSeats();
  UpdatePots(false);
  Repaint();
  platform::Sleep(kPauseMs);
  model.Showdown();
  model.SetWonWithoutShowdown(false);
  StartReveal();
}

// Ends a hand in which a fold has left this seat alone. Unlike EndHand it collects the bets
// without the sliding chips and gives the pots to the winner without evaluating hands; the bets
// must be collected first, so that they are in the pots awarded.
void StandaloneTableScreen::AwardToLastPlayer(int seat) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  model.SetState(engine::TABLE_HAND_OVER);
  payoutPending_ = true;
  UpdateActionButtons(false);
  model.CollectBets();
  UpdateAllSeats();
  UpdatePots(false);
  Repaint();
  platform::Sleep(kPauseMs);
  hand.AwardEveryPotTo(seat);
  model.SetWonWithoutShowdown(true);
  StartReveal();
}

void StandaloneTableScreen::StartReveal() {
  revealCount_ = 0;
  revealSeat_ = (Table()->GetHandState().GetDealerSeat() + 1) % kSeatCount;
  StartTimer(kRevealTimer);
}

void StandaloneTableScreen::OnRevealTimer() {
  // A tick while another screen is open does nothing, and the timer keeps running, so the reveal
  // resumes by itself.
  if (!IsShowing() || !payoutPending_) return;
  // The user's own cards are face up already, so the walk goes straight past them.
  while (!RevealNextSeat()) {
  }
}

// Returns true when this tick has done its work, by showing a seat or by finishing, and false
// after the user's own seat, which sends OnRevealTimer on to the next. Skipped seats count as
// walked too, so the walk ends after one full round of the table.
bool StandaloneTableScreen::RevealNextSeat() {
  engine::GameTable& model = *Table();
  engine::Player* player = nullptr;
  while (revealCount_ < kSeatCount) {
    player = model.GetPlayer(revealSeat_);
    if (player != nullptr && engine::IsContending(player->GetStatus())) break;
    ++revealCount_;
    revealSeat_ = (revealSeat_ + 1) % kSeatCount;
  }
  if (revealCount_ >= kSeatCount) {
    FinishReveal();
    return true;
  }
  const int seat = revealSeat_;
  player->SetCardsShown(true);
  ++revealCount_;
  revealSeat_ = (seat + 1) % kSeatCount;
  if (seat == model.GetMySeat()) return false;

  TableAnimations(Context(), IsShowing()).PlayShowCards(seat);
  UpdateSeat(seat, true);
  model.GetHandState().CurrentHandLog().AddLogLine(
      ShowedLine(*player, model.IsWonWithoutShowdown()));
  return true;
}

void StandaloneTableScreen::FinishReveal() {
  engine::GameTable& model = *Table();
  StopTimer(kRevealTimer);
  model.DistributePots();
  Repaint();
  const game::Settings* settings = Context().GetTableSettings();
  if (settings != nullptr && settings->IsDealerInfoOn()) {
    AddTableChatLine(u"", 0, true);
    Repaint();
  }
  UpdateAllSeats();
  UpdatePots(false);
  Repaint();
  platform::Sleep(kPauseMs);
  payoutPending_ = false;
  engine::Player* user = model.GetMyPlayer();
  // Chips bought during the hand may still be pending here, and such a user is not asked again.
  // OfferBuyIn stands last in the condition, so its screen opens just for a user with nothing
  // left.
  if (user != nullptr && user->GetChips() == 0 && user->GetPendingBuyIn() == 0 &&
      OfferBuyIn() != 1) {
    LeaveToMainMenu();
    return;
  }
  StartNewHand();
}

void StandaloneTableScreen::StartNewGame() { StartHand(true); }

void StandaloneTableScreen::StartNewHand() { StartHand(false); }

void StandaloneTableScreen::GiveComputerPlayersChips() {
  engine::GameTable& model = *Table();
  engine::Player* user = model.GetMyPlayer();
  const double u = user != nullptr ? user->GetChips() : 0.0;
  const double bigBlind = model.GetHandState().GetBigBlind();
  // The user's whole cents; a stack grown past any count still gives a spread.
  const std::int64_t spread = engine::WholeCents(u);
  for (int seat = 0; seat < kSeatCount; ++seat) {
    engine::Player* player = model.GetPlayer(seat);
    if (player == nullptr || player->GetKind() != engine::KIND_COMPUTER) continue;
    // For a user with 100 the spread is 10000: the remainder is 0 to 9999, less 5000 and times
    // 0.001 that is -5 to 4.999, and the stack lands between 95 and 104.999. With no chips to go
    // by, the spread is 0 and cannot be divided by, so the big blind is given instead.
    const int draw = platform::Rand();
    // Within a twentieth of the user's chips, drawn afresh for each player.
    double chips = spread > 0 ? u + ((draw % spread) - 50.0 * u) * 0.001 : bigBlind;
    if (chips < bigBlind) chips = bigBlind;
    player->SetChips(chips);
    player->SetStartingChips(chips);
    player->SetAvailable(0);
    player->SetStatus(engine::PLAYER_ACTIVE);
  }
}

void StandaloneTableScreen::StartHand(bool newGame) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  // Nothing of an earlier hand may act in this one.
  StopTimer(kBotMoveTimer);
  StopTimer(kRevealTimer);
  payoutPending_ = false;
  if (newGame) GiveComputerPlayersChips();
  // Read before the model starts the hand and put back afterwards, so that AdvanceDealer counts
  // from the previous hand's dealer.
  const int dealer = hand.GetDealerSeat();
  model.StartHand();
  if (engine::Player* user = model.GetMyPlayer()) user->SetCardsShown(true);
  UpdatePots(false);
  UpdateBoard(false);
  if (newGame) {
    hand.SetDealerSeat(kFirstDealer);
    ShowDealerButton(kFirstDealer, false, false);
  } else {
    hand.SetDealerSeat(dealer);
    model.AdvanceDealer();
  }
  // Written once the dealer is known and before the blinds are posted, so the log holds the stacks
  // as they were before anybody paid.
  WriteHandHeader();
  const game::Settings* settings = Context().GetTableSettings();
  if (settings != nullptr && settings->IsDealerInfoOn())
    AddTableChatLine(platform::LoadString(engine::kTextNewGame), 0, true);

  if (!model.PostBlinds()) {
    // Fewer than two players could pay: there is no hand to play.
    model.SetState(engine::TABLE_HAND_OVER);
    UpdateAllSeats();
    UpdateActionButtons(false);
    Repaint();
    return;
  }
  hand.SetSeatToAct(hand.GetBigBlindSeat());
  // The search starts from the big blind, so the player after it acts first. A negative result is
  // dealt with below, once the cards have been dealt and painted.
  const int first = model.NextPlayer();
  model.DealBoard();
  hand.SetStreet(engine::STREET_PREFLOP);
  UpdateAllSeats();
  UpdateActionButtons(false);
  Repaint();
  // Everybody all in from the blinds: the cards come without betting.
  if (first < 0) return ContinueAfterCall();
  WaitForComputerMove();
}

// Seats count from 0 in the model and from 1 in the log, so a dealer at seat 5 is written as 6.
// The dealer line comes first, then the number of seated players, then their names and chips.
void StandaloneTableScreen::WriteHandHeader() {
  engine::GameTable& model = *Table();
  engine::TextLog& log = model.GetHandState().CurrentHandLog();
  int seated = 0;
  for (int seat = 0; seat < kSeatCount; ++seat) seated += model.IsSeatOccupied(seat) ? 1 : 0;
  log.AddLogLine(
      engine::HistoryLineFromTable(engine::kTextDealer, model.GetHandState().GetDealerSeat() + 1));
  log.AddLogLine(engine::HistoryLineFromTable(engine::kTextPlayerCount, seated));
  for (int seat = 0; seat < kSeatCount; ++seat) {
    engine::Player* player = model.GetPlayer(seat);
    if (player == nullptr) continue;
    log.AddLogLine(engine::HistoryLineFromTable(engine::kTextSeat, seat + 1, player->GetShortName(),
                                                player->GetChips()));
  }
}

}  // namespace table
