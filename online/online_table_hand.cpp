// The online table's handling of the hand's own events: a new hand, blinds, turns, dealt
// cards, actions, pots, the end of the hand, shown cards and the winners.
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/hand_evaluator.h"
#include "engine/history_text.h"
#include "engine/player.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "online/club_player.h"
#include "online/hand_names.h"
#include "online/online_table_screen.h"
#include "table/action_labels.h"
#include "table/table_animations.h"

namespace online {
namespace {

// Text number for a pot's lone winner whose amount is exactly zero. Its line takes the player's
// name and no amount, unlike engine::kTextWon.
constexpr int kTextWonNothing = 80;
constexpr unsigned kDealerInfoColour = 0;
constexpr unsigned kCongratulationsColour = 240;
// The card other seats are dealt face down; its value is never shown.
constexpr engine::Card kFaceDownCard{5, engine::SUIT_CLUBS};
// Running means of the user's statistics that the hand moves.
enum StatisticsMean {
  // The values are positions in the six-element array of RecordUserMean, and the fold entries must
  // stay in street order because OnActionMessage reaches them by adding the street's offset to
  // kFoldedPreflop.
  kFlopSeen,
  kFoldedPreflop,
  kFoldedFlop,
  kFoldedTurn,
  kFoldedRiver,
  kNotFolded
};

bool IsInHand(const engine::Player& player) { return engine::IsContending(player.GetStatus()); }

}  // namespace

// Brings the model up to date first and writes the history afterwards, since the seat lines read
// names and chips back from the players just filled in. A seat the event does not list is not
// touched by the first loop.
void OnlineTableScreen::OnNewGameMessage(const NewHandEvent& event) {
  engine::GameTable& model = *Table();
  for (const NewHandSeat& record : event.seats) {
    const int status = record.active ? engine::PLAYER_ACTIVE : engine::PLAYER_OUT;
    // An occupied seat keeps its Player object and has just its name, chips and status rewritten;
    // a new player is made only where the seat was empty.
    if (engine::Player* player = model.GetPlayer(record.seat)) {
      player->SetName(record.name);
      player->SetChips(record.chips);
      player->SetStatus(status);
    } else {
      model.SitPlayer(record.seat, MakeClubPlayer(record.seat, record.name, record.chips, status));
    }
    UpdateSeat(record.seat, false);
  }
  model.StartHand();
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    // A winner who shows nothing this hand is named by nothing of an earlier one.
    if (engine::Player* player = model.GetPlayer(seat)) {
      // OnWinnersMessage builds its hand name from these two fields. A seat that shows its cards
      // overwrites them in OnShowdownMessage; the others keep this pair to the end of the hand.
      player->SetHandCategory(engine::HAND_HIGH_CARD);
      player->SetHighCard(0);
    }
  }
  if (engine::Player* user = model.GetMyPlayer()) user->SetCardsShown(true);
  engine::HandState& hand = model.GetHandState();
  // The dealer is optional in the event. Without one no button is shown here, and the history line
  // below names the dealer seat the hand state already holds.
  if (event.dealer) {
    hand.SetDealerSeat(*event.dealer);
    ShowDealerButton(*event.dealer, true, false);
  }
  // Stored even when it is kNoSeat, so that UserIsToAct does not go on answering from the previous
  // hand's seat; just the marker needs a real seat.
  hand.SetSeatToAct(event.seatToAct);
  if (event.seatToAct != kNoSeat) ShowTurnMarker(event.seatToAct, true);

  // Seats count from 0 in the model and from 1 in the text, so seat 0 is written as 1.
  AddHistoryLine(engine::HistoryLineFromTable(engine::kTextDealer, hand.GetDealerSeat() + 1));
  AddHistoryLine(engine::HistoryLineFromTable(engine::kTextPlayerCount, event.playerCount));
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    if (engine::Player* player = model.GetPlayer(seat)) {
      AddHistoryLine(engine::HistoryLineFromTable(engine::kTextSeat, seat + 1,
                                                  player->GetShortName(), player->GetChips()));
    }
  }
  AddDealerInfoLine(engine::HistoryLineFromTable(engine::kTextNewGame), kDealerInfoColour);

  // The user's own turn goes through PromptBlind, which starts the countdown itself. In the other
  // case StartTurnTimer does it, and stops the countdown instead when the seat is not a valid one.
  // Neither redraws the countdown, as Repaint follows.
  if (event.seatToAct != kNoSeat && event.seatToAct == model.GetMySeat() && UserIsSeated()) {
    PromptBlind(event.blind);
  } else {
    StartTurnTimer(event.seatToAct, false, false);
  }
  Repaint();
}

// A refused blind is played out like a fold and returns early; a posted one is treated as a bet
// that may raise the table's current bet. Both end by passing the turn on with the next seat's
// blind. An event for a seat without a player is dropped whole.
void OnlineTableScreen::OnBlindsMessage(const BlindEvent& event) {
  engine::Player* player = PlayerAt(event.after.seat);
  if (player == nullptr) return;
  const int seat = event.after.seat;
  if (event.kind == BLIND_REFUSED) {
    PlayEffect(game::SFX_FOLD);
    ApplySeatAfterMove(*player, event.after);
    UpdateSeat(seat, IsShowing());
    AddHistoryLine(engine::HistoryLineFromTable(engine::kTextFolded, player->GetShortName()));
    table::ShowSeatAction(Context(), EffectsMayPlay(), seat, table::kActionFold, 0.0);
    HandTurnOver(seat, event.next, HandOverForm::kBlind, event.nextBlind);
    // Counted as a preflop fold for the user, but not when the event names no next seat; folds in
    // OnActionMessage follow the same rule.
    if (event.next != kNoSeat && seat == Table()->GetMySeat()) RecordUserMean(kFoldedPreflop);
    return;
  }
  PlayEffect(game::SFX_BET);
  ApplySeatAfterMove(*player, event.after);
  UpdateSeat(seat, IsShowing());
  const bool small = event.kind == BLIND_SMALL;
  AddHistoryLine(
      engine::HistoryLineFromTable(small ? engine::kTextSmallBlind : engine::kTextBigBlind,
                                   player->GetShortName(), event.posted));
  table::ShowSeatAction(Context(), EffectsMayPlay(), seat,
                        small ? table::kActionPostSmallBlind : table::kActionPostBigBlind, 0.0);
  engine::HandState& hand = Table()->GetHandState();
  // Needs the round bet as it stands after ApplySeatAfterMove. The current bet can only go up
  // here: with 2.00 already to match, a player whose round bet is 1.00 leaves it at 2.00.
  if (player->GetRoundBet() > hand.GetCurrentBet()) hand.SetCurrentBet(player->GetRoundBet());
  HandTurnOver(seat, event.next, HandOverForm::kBlind, event.nextBlind);
}

// Opens the betting for a seat. The street and the seat to act go into the hand state first,
// because UserIsToAct and the drawing read them from there.
void OnlineTableScreen::OnTurnMessage(const TurnEvent& event) {
  engine::HandState& hand = Table()->GetHandState();
  hand.SetStreet(event.street);
  // After the flop, betting starts from nothing, so the first wager gives a zero toCall in
  // OnActionMessage and is labelled a bet. Preflop must keep the current bet that the blinds built
  // up in OnBlindsMessage.
  if (event.street != engine::STREET_PREFLOP) hand.SetCurrentBet(0.0);
  hand.SetSeatToAct(event.seat);
  ShowTurnMarker(event.seat, true);
  const bool mine = UserIsToAct();
  if (mine) UpdateActionButtons(false);
  StartTurnTimer(event.seat, mine, false);
  Repaint();
  engine::Player* user = Table()->GetMyPlayer();
  // The flop counts as seen only if the user is still contending when its turn event comes; a user
  // who folded before it adds nothing.
  if (event.street == engine::STREET_FLOP && user != nullptr && IsInHand(*user))
    RecordUserMean(kFlopSeen);
}

// Preflop hands the user two cards and covers everybody else's; later streets put cards on the
// board. The event must carry two cards preflop, three on the flop and one on the turn or river,
// since they are read by position.
void OnlineTableScreen::OnDealMessage(const DealEvent& event) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  hand.SetStreet(event.street);
  if (event.street == engine::STREET_PREFLOP) {
    engine::Player* user = model.GetMyPlayer();
    // Without a seated user the preflop deal ends here: the street has been set, but no cards are
    // placed and no animation runs.
    if (user == nullptr) return;
    user->SetCard1(event.cards[0]);
    user->SetCard2(event.cards[1]);
    user->SetCardsShown(true);
    for (int seat = 0; seat < table::kSeatCount; ++seat) {
      engine::Player* player = model.GetPlayer(seat);
      if (player == nullptr) continue;
      // The user's cards were set above and must survive this loop. Each other occupied seat gets
      // the face-down card, whether or not its player is in the hand; the contending test comes in
      // the dealing loop.
      if (player != user) {
        player->SetCard1(kFaceDownCard);
        player->SetCardsShown(false);
      }
      UpdateSeat(seat, false);
    }
    // Dealt one seat after another from the seat after the dealer, the dealer last.
    for (int step = 1; step <= table::kSeatCount; ++step) {
      // With eight seats and the dealer at 6, the steps give 7, 0, 1 and so on, ending with 6 at
      // step 8. Adding the seat count keeps the remainder from being negative if the dealer seat
      // is -1, which then starts at seat 0.
      const int seat = (hand.GetDealerSeat() + step + table::kSeatCount) % table::kSeatCount;
      engine::Player* player = model.GetPlayer(seat);
      if (player == nullptr || !IsInHand(*player)) continue;
      // Whether effects may play is asked again for each seat, so the answer can change during the
      // deal.
      table::TableAnimations deal(Context(), EffectsMayPlay());
      if (player == user) {
        deal.PlayDeal(seat, user->GetCard1().value, user->GetCard1().suit, user->GetCard2().value,
                      user->GetCard2().suit);
      } else {
        // Fixed numbers go in rather than the seat's card fields, so the animation learns nothing
        // of what an opponent holds.
        deal.PlayDeal(seat, 0, 1, 0, 1);
      }
    }
    Repaint();
    return;
  }
  PlayEffect(game::SFX_CARD);
  const std::vector<engine::Card>& cards = event.cards;
  // Position of the first new card on the board: the flop fills 0 to 2, the turn 3 and the river
  // 4. Any other street value is handled as the river, here and in the switch below.
  const int first = event.street == engine::STREET_FLOP   ? 0
                    : event.street == engine::STREET_TURN ? 3
                                                          : 4;
  for (std::size_t n = 0; n < cards.size(); ++n) {
    // The card is stored before its effect starts, because the effect is told just the position
    // and not the card.
    hand.SetBoardCard(first + static_cast<int>(n), cards[n]);
    PlayBoardCardEffect(first + static_cast<int>(n));
  }
  auto value = [&](std::size_t n) { return engine::CardValueText(cards[n].value); };
  auto suit = [&](std::size_t n) { return engine::CardSuitText(cards[n].suit); };
  switch (event.street) {
    case engine::STREET_FLOP:
      AddHistoryLine(engine::HistoryLine(engine::kDealingFlopFormat, value(0), suit(0), value(1),
                                         suit(1), value(2), suit(2)));
      break;
    case engine::STREET_TURN:
      AddHistoryLine(engine::HistoryLine(engine::kDealingTurnFormat, value(0), suit(0)));
      break;
    default:
      AddHistoryLine(engine::HistoryLine(engine::kDealingRiverFormat, value(0), suit(0)));
      break;
  }
  UpdateBoard(IsShowing());
}

// Passes one sample to the settings: 100 for the chosen mean and 0 for the other five. For
// kFoldedTurn that is 0, 0, 0, 100, 0, 0. The argument must be one of the StatisticsMean values,
// as it indexes the array directly. Nothing is recorded without a seated user or settings.
void OnlineTableScreen::RecordUserMean(int mean) {
  engine::Player* user = Table()->GetMyPlayer();
  game::Settings* settings = Context().GetTableSettings();
  if (user == nullptr || settings == nullptr) return;
  double means[6] = {};
  means[mean] = 100.0;
  settings->UpdateStatistics(user->GetStatsIndex(), 0, 0, 0, means[0], means[1], means[2], means[3],
                             means[4], means[5]);
}

// Handles folds first and returns; checks, calls, bets and raises share the rest.
// ApplySeatAfterMove replaces the player's figures, so anything that depends on the state before
// the move has to be read ahead of it.
void OnlineTableScreen::OnActionMessage(const ActionEvent& event) {
  engine::Player* player = PlayerAt(event.after.seat);
  if (player == nullptr) return;
  const int seat = event.after.seat;
  engine::HandState& hand = Table()->GetHandState();
  if (event.kind == ACTION_FOLD) {
    PlayEffect(game::SFX_FOLD);
    ApplySeatAfterMove(*player, event.after);
    UpdateSeat(seat, IsShowing());
    table::ShowSeatAction(Context(), EffectsMayPlay(), seat, table::kActionFold, 0.0);
    AddHistoryLine(engine::HistoryLineFromTable(engine::kTextFolded, player->GetShortName()));
    // Read before HandTurnOver, so the fold is counted for the street it was made on whatever
    // passing the turn does to the hand state.
    const int street = hand.GetStreet();
    HandTurnOver(seat, event.next, HandOverForm::kAction, 0.0);
    // The range test keeps the sum below between kFoldedPreflop and kFoldedRiver. It relies on
    // consecutive street codes: a fold two streets after preflop lands on kFoldedTurn.
    if (event.next != kNoSeat && seat == Table()->GetMySeat() && street >= engine::STREET_PREFLOP &&
        street <= engine::STREET_RIVER)
      RecordUserMean(kFoldedPreflop + street - engine::STREET_PREFLOP);
    return;
  }
  PlayEffect(game::SFX_BET);
  // Must be worked out before the move is applied, since the move changes the round bet. With a
  // current bet of 4.00 and 1.00 already in, toCall is 3.00 and the move is called a raise; with
  // nothing to call it is a bet.
  const double toCall = hand.GetCurrentBet() - player->GetRoundBet();
  ApplySeatAfterMove(*player, event.after);
  // Taken from the status after the move. All-in has precedence over the other labels, so both
  // branches replace the preset label and text only when this is false.
  const bool allIn = player->GetStatus() == engine::PLAYER_ALL_IN;
  int label = table::kActionAllIn;
  int text = engine::kTextAllIn;
  if (event.kind == ACTION_CHECK_CALL) {
    UpdateSeat(seat, IsShowing());
    if (!allIn) {
      // Check and call arrive as one kind of action; a zero amount tells them apart. Neither
      // changes the current bet.
      label = event.amount == 0.0 ? table::kActionCheck : table::kActionCall;
      text = event.amount == 0.0 ? engine::kTextChecked : engine::kTextCalled;
    }
  } else {
    // Raises are counted only in fixed limit and only when chips went in. OnPotsMessage sets the
    // count back to zero with the round bets.
    if (hand.GetGameType() == engine::GAME_FIXED_LIMIT && event.amount != 0.0)
      player->SetRaiseCount(player->GetRaiseCount() + 1);
    UpdateSeat(seat, false);
    // An all-in for less than the bet must not lower what others have to match: with a current bet
    // of 10.00 and a final round bet of 6.00 it stays 10.00.
    if (player->GetRoundBet() > hand.GetCurrentBet()) hand.SetCurrentBet(player->GetRoundBet());
    if (!allIn) {
      label = toCall > 0.0 ? table::kActionRaise : table::kActionBet;
      text = toCall > 0.0 ? engine::kTextRaised : engine::kTextBet;
    }
  }
  // A check has no amount to print, so its line takes the name alone.
  AddHistoryLine(text == engine::kTextChecked
                     ? engine::HistoryLineFromTable(text, player->GetShortName())
                     : engine::HistoryLineFromTable(text, player->GetShortName(), event.amount));
  table::ShowSeatAction(Context(), EffectsMayPlay(), seat, label, event.amount);
  HandTurnOver(seat, event.next, HandOverForm::kAction, 0.0);
}

// Closes a betting round by moving each player's round bet into the hand bet. The current bet is
// left alone here; OnTurnMessage clears it for streets after preflop.
void OnlineTableScreen::OnPotsMessage(const PotsEvent& event) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  // Runs before the loop below clears the round bets, while the seats still hold the chips that
  // are to move.
  table::TableAnimations(Context(), EffectsMayPlay()).MoveChipsToPot(*this);
  hand.SetPotCount(static_cast<int>(event.amounts.size()));
  // The event carries full pot amounts, which replace the stored ones and are not added to them.
  for (std::size_t pot = 0; pot < event.amounts.size(); ++pot)
    hand.SetPotAmount(static_cast<int>(pot), event.amounts[pot]);
  UpdatePots(false);
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    engine::Player* player = model.GetPlayer(seat);
    if (player == nullptr) continue;
    // The sum has to come before the reset: a hand bet of 5.00 and a round bet of 3.00 become 8.00
    // and 0.
    player->SetHandBet(player->GetHandBet() + player->GetRoundBet());
    player->SetRoundBet(0.0);
    player->SetRaiseCount(0);
    UpdateSeat(seat, false);
  }
  Repaint();
}

// Takes away what belongs to the betting: the dealer button, turn marker, action buttons,
// countdown and left bets. Cards, board and pots stay, because OnShowdownMessage and
// OnWinnersMessage still need them.
void OnlineTableScreen::OnHandOverMessage() {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  ShowDealerButton(hand.GetDealerSeat(), false, false);
  UpdateSeat(hand.GetDealerSeat(), false);
  ShowTurnMarker(hand.GetSeatToAct(), false);
  UpdateSeat(hand.GetSeatToAct(), false);
  HideActionButtons();
  StopTurnTimer();
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    hand.SetLeftBet(seat, 0.0);
    UpdateSeat(seat, false);
  }
  Repaint();
  engine::Player* user = model.GetMyPlayer();
  // Depends on the status the player ended the hand with. OnWinnersMessage turns folded players
  // active again, so counting after it would take a folded user for one who stayed in.
  if (user != nullptr && IsInHand(*user)) RecordUserMean(kNotFolded);
}

// Stores the shown cards and rates them with the board. The result is kept on the player, where
// OnWinnersMessage finds it when it names the winning hand.
void OnlineTableScreen::OnShowdownMessage(const CardsShownEvent& event) {
  engine::Player* player = PlayerAt(event.seat);
  if (player == nullptr) return;
  // A player who does not show has the cards removed and gets no history line; the hand category
  // stays as the start of the hand set it.
  if (!event.shown) {
    player->SetCard1(engine::kNoCard);
    player->SetCard2(engine::kNoCard);
    UpdateSeat(event.seat, IsShowing());
    return;
  }
  player->SetCard1(event.first);
  player->SetCard2(event.second);
  player->SetCardsShown(true);
  // The user's own cards have been face up since the deal, so there is nothing to turn over for
  // that seat.
  if (event.seat != Table()->GetMySeat())
    table::TableAnimations(Context(), EffectsMayPlay()).PlayShowCards(event.seat);
  const auto& board = Table()->GetHandState().BoardCards();
  // Uses all five board positions, so it must run before OnWinnersMessage empties the board.
  const engine::HandResult best = engine::BestOfSeven(
      {event.first, event.second, board[0], board[1], board[2], board[3], board[4]});
  player->SetHandCategory(best.Category());
  player->SetHighCard(best.Kicker(0));
  AddHistoryLine(engine::HistoryLineFromTable(
      engine::kTextShowed, player->GetShortName(), engine::CardValueText(event.first.value),
      engine::CardSuitText(event.first.suit), engine::CardValueText(event.second.value),
      engine::CardSuitText(event.second.suit),
      ShowdownHandName(best.Category(), best.Kicker(0), event.second)));
  UpdateSeat(event.seat, IsShowing());
}

// Pays the pots, writes the results and then clears the table for the next hand. The clean-up
// comes last because the lines above it use the players' hand results.
void OnlineTableScreen::OnWinnersMessage(const WinnersEvent& event) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  // Every winner must sit at the table before anything of the message is applied.
  for (const std::vector<PotWinner>& pot : event.pots) {
    for (const PotWinner& winner : pot) {
      // One empty seat drops the whole message, the clean-up at the end included. The loops below
      // rely on this check when they dereference the players.
      if (model.GetPlayer(winner.seat) == nullptr) return;
    }
  }
  double userTotal = 0.0;
  bool userCounted = false;
  for (std::size_t pot = 0; pot < event.pots.size(); ++pot) {
    const std::vector<PotWinner>& winners = event.pots[pot];
    for (const PotWinner& winner : winners) {
      engine::Player& player = *model.GetPlayer(winner.seat);
      player.SetChips(player.GetChips() + winner.amount);
      UpdateSeat(winner.seat, false);
      const bool user = winner.seat == model.GetMySeat();
      // A user who takes several pots has still won one hand, so the win is counted at the first
      // pot only, while userTotal goes on adding.
      if (user && !userCounted) {
        userCounted = true;
        Context().GetTableSettings()->UpdateStatistics(player.GetStatsIndex(), 0, 0, 1, 0, 0, 0, 0,
                                                       0, 0);
      }
      const std::u16string_view handName =
          OnlineHandName(player.GetHandCategory(), player.GetHighCard());
      AddHistoryLine(
          pot == 0 ? engine::HistoryLineFromTable(engine::kTextWonMainPot, player.GetShortName(),
                                                  winner.amount, handName)
                   : engine::HistoryLineFromTable(engine::kTextWonSidePot, player.GetShortName(),
                                                  winner.amount, static_cast<int>(pot), handName));
      if (user) userTotal += winner.amount;
    }
    // The dealer announces a pot only when one player takes it. A split pot leaves just its
    // history lines, one for each winner.
    if (winners.size() == 1) {
      const engine::Player& winner = *model.GetPlayer(winners[0].seat);
      AddDealerInfoLine(winners[0].amount == 0.0
                            ? engine::HistoryLineFromTable(kTextWonNothing, winner.GetShortName())
                            : engine::HistoryLineFromTable(engine::kTextWon, winner.GetShortName(),
                                                           winners[0].amount),
                        kDealerInfoColour);
    }
  }
  // One message and one sound cover all of the user's pots: 12.50 from the main pot and 3.00 from
  // a side pot are announced as 15.50.
  if (userTotal != 0.0) {
    AddDealerInfoLine(engine::HistoryLineFromTable(engine::kTextCongratulations, userTotal),
                      kCongratulationsColour);
    PlayEffect(game::SFX_POT_WON);
    PlayWinnerEffect();
  }
  hand.ClearPots();
  UpdatePots(false);
  for (int card = 0; card < engine::kBoardSize; ++card) hand.SetBoardCard(card, engine::kNoCard);
  UpdateBoard(false);
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    engine::Player* player = model.GetPlayer(seat);
    if (player == nullptr) continue;
    player->SetCard1(engine::kNoCard);
    player->SetCard2(engine::kNoCard);
    // All-in and folded last just for the hand, so these players become active again; any other
    // status, such as out, is left as it is.
    if (player->GetStatus() == engine::PLAYER_ALL_IN ||
        player->GetStatus() == engine::PLAYER_FOLDED)
      player->SetStatus(engine::PLAYER_ACTIVE);
    UpdateSeat(seat, false);
  }
  Repaint();
}

}  // namespace online
