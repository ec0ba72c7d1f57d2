// The online table's handling of who sits where and with what: buy-ins, the bank and chips,
// the snapshot of the table on arrival, players sitting down and leaving, the keep-alive and
// the table's information.
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/history_text.h"
#include "engine/player.h"
#include "game/message_box_dialog.h"
#include "game/settings.h"
#include "online/club_player.h"
#include "online/game_net_client.h"
#include "online/online_table_screen.h"
#include "online/table_session.h"

namespace online {

// Builds a player from what a club message says of it, with its cards hidden. The caller passes
// the result to SitPlayer, which takes over its ownership.
std::unique_ptr<engine::Player> MakeClubPlayer(int seat, std::u16string_view name, double chips,
                                               int status) {
  auto player = std::make_unique<engine::Player>();
  player->SetSeat(seat);
  player->SetName(name);
  player->SetChips(chips);
  player->SetStatus(status);
  player->SetKind(engine::KIND_HUMAN);
  player->SetCardsShown(false);
  return player;
}

// Only two kinds change the table: the user's own finished buy-in and another player's chips. The
// user's seat comes from the model, because the message names a seat only for other players.
void OnlineTableScreen::OnTableBuyInMessage(const BuyInEvent& event) {
  if (event.kind == BUY_IN_DONE) {
    engine::Player* user = Table()->GetMyPlayer();
    if (user == nullptr) return;
    user->SetChips(event.chips);
    user->SetAvailable(event.bank);
    UpdateSeat(Table()->GetMySeat(), IsShowing());
  } else if (event.kind == BUY_IN_OTHER_PLAYER) {
    engine::Player* player = PlayerAt(event.seat);
    if (player == nullptr) return;
    player->SetChips(event.chips);
    UpdateSeat(event.seat, IsShowing());
  }
}

// Changes only the amount the user has available; no seat is updated, and without a user player
// nothing happens.
void OnlineTableScreen::OnBankMessage(double bank) {
  if (engine::Player* user = Table()->GetMyPlayer()) user->SetAvailable(bank);
}

void OnlineTableScreen::OnChipsMessage(const ChipsEvent& event) {
  engine::Player* user = Table()->GetMyPlayer();
  if (user == nullptr) return;
  user->SetAvailable(event.bank);
  user->SetChips(event.chips);
  UpdateSeat(Table()->GetMySeat(), IsShowing());
}

// Writes the club's state into the model, the seats first, then the hand, pots and board. The view
// updates on the way are called with false, and the one Repaint at the end shows them together.
void OnlineTableScreen::OnSnapshotMessage(const SnapshotEvent& event) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  model.SetState(MapGameState(event.state));
  hand.SetStreet(event.street);
  for (const SnapshotSeat& record : event.seats) {
    engine::Player* player = model.GetPlayer(record.seat);
    if (player == nullptr) {
      // Ownership moves into the model here, so the player is fetched again by seat. New and known
      // players are then filled from the record by the same lines.
      model.SitPlayer(record.seat,
                      MakeClubPlayer(record.seat, record.name, record.chips, record.status));
      player = model.GetPlayer(record.seat);
    }
    player->SetName(record.name);
    player->SetStatus(record.status);
    player->SetChips(record.chips);
    player->SetRoundBet(record.roundBet);
    player->SetCardsShown(record.cardsShown);
    player->SetCard1(record.first);
    player->SetCard2(record.second);
  }
  UpdateAllSeats(false);
  // The dealer is unset when its field named no valid seat; the model then keeps the dealer it
  // had.
  if (event.dealer) hand.SetDealerSeat(*event.dealer);
  hand.SetSeatToAct(event.seatToAct);
  hand.SetPotCount(static_cast<int>(event.pots.size()));
  for (std::size_t pot = 0; pot < event.pots.size(); ++pot)
    hand.SetPotAmount(static_cast<int>(pot), event.pots[pot]);
  UpdatePots(false);
  hand.SetCurrentBet(event.currentBet);
  for (std::size_t card = 0; card < event.board.size(); ++card)
    hand.SetBoardCard(static_cast<int>(card), event.board[card]);
  UpdateBoard(false);
  Repaint();
}

void OnlineTableScreen::OnSeatMessage(const SeatEvent& event) {
  engine::GameTable& model = *Table();
  if (event.kind == SEAT_REFUSED) {
    // Whoever runs the wait box learns of the refusal from this result. Without a box there is
    // nobody to tell.
    if (waitBox_ != nullptr) waitBox_->EndModal(kSitRefusedResult);
    return;
  }
  if (event.kind == SEAT_OTHER) {
    // A seat the table thinks taken, or the user's own, is not given away.
    if (model.GetPlayer(event.seat) != nullptr) return;
    // Whoever sits down stops watching, so one count falls as the other rises. The max keeps the
    // watchers at 0 if the model already had none.
    model.SetWatchers(std::max(0, model.GetWatchers() - 1));
    model.SetPlayerCount(model.GetPlayerCount() + 1);
    // The message carries no chips, so the player starts with 0 and out of play; a buy-in message
    // for the seat can set the chips later.
    model.SitPlayer(event.seat, MakeClubPlayer(event.seat, event.name, 0.0, engine::PLAYER_OUT));
    UpdateSeat(event.seat, IsShowing());
    return;
  }
  // The user is seated: only once, and only on a free seat.
  if (UserIsSeated() || model.GetPlayer(event.seat) != nullptr) return;
  const game::Settings* settings = Context().GetTableSettings();
  model.SetWatchers(std::max(0, model.GetWatchers() - 1));
  model.SetPlayerCount(model.GetPlayerCount() + 1);
  auto user = std::make_unique<engine::Player>();
  user->SetSeat(event.seat);
  user->SetStatsIndex(0);
  user->SetName(settings != nullptr ? settings->GetNickname() : u"");
  user->SetAvailable(event.bank);
  user->SetCardsShown(true);
  user->SetPictureIndex(settings != nullptr ? settings->GetAvatarIndex() : 0);
  model.SitPlayer(event.seat, std::move(user));
  model.SetMySeat(event.seat);
  UpdateAllSeats(false);
  if (waitBox_ != nullptr) {
    // The sit request's flow runs the buy-in once its wait box returns.
    waitBox_->EndModal(kSeatedResult);
  } else {
    HideToolbar();
    SetShowing(false);
    Repaint();
    // True means the session ended during the buy-in and this screen is going, so no member may be
    // touched after it.
    if (RunBuyInOverTable()) return;
  }
  SendShowHandOption();
  GameNetClient* session = AppNetClient();
  if (session != nullptr) session->SendAvatar(0);
  // Asks for the pictures of the other seated players whose picture index is still 0. The request
  // counts seats from 1, so seat 0 is asked for as 1.
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    const engine::Player* player = model.GetPlayer(seat);
    if (session != nullptr && seat != model.GetMySeat() && player != nullptr &&
        player->GetPictureIndex() == 0)
      session->RequestSeatPicture(seat + 1);
  }
  StartSessionClock();
}

void OnlineTableScreen::OnPlayerLeftMessage(const PlayerLeftEvent& event) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  const int seat = event.seat;
  engine::Player* player = model.GetPlayer(seat);
  if (player == nullptr) return;
  const bool userLeaves = seat == model.GetMySeat();
  // Status, turn and bet are read before RemovePlayer, since the player pointer must not be used
  // once the seat is cleared.
  const int status = player->GetStatus();
  const bool wasToAct = seat == hand.GetSeatToAct();
  const bool inHand = model.GetState() == engine::TABLE_IN_HAND && status != engine::PLAYER_OUT;
  std::u16string foldLine;
  if (inHand && wasToAct && status != engine::PLAYER_ALL_IN && status != engine::PLAYER_FOLDED &&
      hand.GetStreet() == engine::STREET_DEAL) {
    foldLine = engine::HistoryLineFromTable(engine::kTextFolded, player->GetShortName());
  } else if (inHand && player->GetRoundBet() != 0.0) {
    // The player's own record is about to go, so its bet of this round is kept in the hand under
    // the seat number.
    hand.SetLeftBet(seat, player->GetRoundBet());
  }
  model.RemovePlayer(seat);
  ClearSeatPictures(seat);
  // Comes after the removal, so the old seat is already empty when the seats are updated, and
  // before the turn is handed on, so the user's countdown and buttons are gone by then.
  if (userLeaves) ForgetUserSeat();
  // A player who is all in or has folded has no move left to give up; the next seat named in the
  // message is then not used.
  const bool turnMoves =
      inHand && wasToAct && status != engine::PLAYER_ALL_IN && status != engine::PLAYER_FOLDED;
  UpdateSeat(seat, IsShowing() && !turnMoves);
  if (!turnMoves) return;
  AddHistoryLine(foldLine);
  // On the deal street the turn passes from blind to blind, and nextBlind is the amount asked of
  // the next seat.
  HandTurnOver(
      seat, event.next,
      hand.GetStreet() == engine::STREET_DEAL ? HandOverForm::kBlind : HandOverForm::kAction,
      event.nextBlind);
}

// Clears the seat number only; the caller must already have removed the player from the model.
void OnlineTableScreen::ForgetUserSeat() {
  Table()->SetMySeat(kNoSeat);
  StopTurnTimer();
  HideActionButtons();
  // Every empty seat offers itself again.
  UpdateAllSeats(false);
  Repaint();
}

// Only the value 2 is answered. A message without a value was read as 0 and gets no answer.
void OnlineTableScreen::OnKeepAliveMessage(int value) {
  if (value == 2) SendGameMessage({"20", "2"});
}

// The club's totals replace the counts that OnSeatMessage adjusts by one, and an unset game type
// leaves the present one alone.
void OnlineTableScreen::OnTableInfoMessage(const TableInfoEvent& event) {
  engine::GameTable& model = *Table();
  engine::HandState& hand = model.GetHandState();
  hand.SetTableId(event.tableId);
  model.SetPlayerCount(event.players);
  model.SetWatchers(event.watchers);
  hand.SetAveragePot(event.averagePot);
  if (event.gameType) hand.SetGameType(*event.gameType);
}

}  // namespace online
