/*
 * Plays one hand as a state machine that moves only when called. Start asks for the blinds; player
 * messages, departures and OnTimer then carry it through betting, or a runout once fewer than two
 * players can bet, to a payout or a refund. A betting move changes the seat and goes through
 * Continue, which announces it and passes the turn, closes the round or pays the last contender.
 * Bets wait in roundBet until CollectBets moves them to the pots. Stacks are changed directly in
 * the seats' SeatOccupant objects, and one deadline covers whatever the hand is waiting for.
 */
#include "server/hand_flow.h"

#include <algorithm>

#include "engine/hand_evaluator.h"
#include "server/betting_rules.h"
#include "server/house_player.h"

namespace club {

using engine::PLAYER_ACTIVE;
using engine::PLAYER_ALL_IN;
using engine::PLAYER_FOLDED;
using engine::PLAYER_OUT;

namespace {

constexpr int kNobody = -1;

}  // namespace

HandFlow::HandFlow(const Stakes& stakes, const TableTiming& timing, const TableSeats& seats,
                   const SeatFlags& dealtIn, int dealer, HandChannel& channel, Deck deck)
    : stakes_(stakes),
      timing_(timing),
      channel_(channel),
      occupants_(seats),
      deck_(deck),
      pots_(stakes.gameType),
      dealer_(dealer) {
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    SeatOccupant* occupant = seats[static_cast<std::size_t>(seat)];
    // An occupied seat that sits this hand out gets no player here; occupants_ still holds it for
    // the list that Start sends.
    if (!occupant || !dealtIn[static_cast<std::size_t>(seat)]) continue;
    At(seat).player = occupant;
    At(seat).status = PLAYER_ACTIVE;
  }
}

// An all-in seat can still win but no longer acts, so questions about whose turn it is test for
// PLAYER_ACTIVE instead.
bool HandFlow::IsContending(const HandSeat& seat) {
  return seat.status == PLAYER_ACTIVE || seat.status == PLAYER_ALL_IN;
}

// Comparing the occupant and not just the seat number keeps someone who sits down in a seat
// vacated during the hand from passing for the player who was dealt in.
bool HandFlow::TakesPart(int seat, const SeatOccupant* occupant) const {
  return engine::IsValidSeat(seat) && occupant && At(seat).player == occupant &&
         At(seat).status != PLAYER_OUT && !IsOver();
}

int HandFlow::StatusOf(int seat, const SeatOccupant* occupant) const {
  // The null test is needed because a departed seat also has a null player: an empty seat would
  // match it and report the old status.
  if (!engine::IsValidSeat(seat) || At(seat).player != occupant || !occupant) return PLAYER_OUT;
  return At(seat).status;
}

Cents HandFlow::RoundBetOf(int seat, const SeatOccupant* occupant) const {
  if (!engine::IsValidSeat(seat) || At(seat).player != occupant || !occupant) return 0;
  return At(seat).roundBet;
}

SeatUpdate HandFlow::UpdateOf(int seat) const {
  const HandSeat& hand = At(seat);
  return {seat, hand.status, hand.player ? hand.player->stack : 0, hand.roundBet};
}

int HandFlow::FirstSeatAfter(int from, const std::function<bool(int)>& test) const {
  // A start that is no seat counts as the last one, so the search begins at seat 0. The starting
  // seat itself is tested last: from 6 the order is 7, 0, 1 and on to 6.
  int seat = engine::IsValidSeat(from) ? from : engine::kSeatCount - 1;
  for (int step = 0; step < engine::kSeatCount; ++step) {
    seat = engine::SeatAfter(seat);
    if (test(seat)) return seat;
  }
  return kNobody;
}

int HandFlow::CountSeats(const std::function<bool(const HandSeat&)>& test) const {
  return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), test));
}

Cents HandFlow::CurrentBlind() const {
  return blind_ == Blind::Small ? stakes_.smallBlind : stakes_.bigBlind;
}

void HandFlow::BeginTurn(int seat, TimePoint now) {
  seatToAct_ = seat;
  clockStarted_ = false;
  const SeatOccupant* player = At(seat).player;
  // A person gets the grace on top of the clock because the turn message has yet to arrive;
  // OnTurnStarted cuts this short.
  deadline_ = now + (player && player->IsHouse() ? timing_.houseThink
                                                 : timing_.turnGrace + timing_.actionClock);
}

void HandFlow::OnTurnStarted(int seat, TimePoint now) {
  // clockStarted_ admits one report per turn, so repeating the message cannot push the deadline
  // back.
  if (phase_ == Phase::Over || phase_ == Phase::Runout || seat != seatToAct_ || clockStarted_) {
    return;
  }
  clockStarted_ = true;
  // A second's slack for the game's own countdown, which starts when the turn arrives.
  const TimePoint clock = now + timing_.actionClock + std::chrono::seconds(1);
  // The report can only shorten the wait. With a grace of 10 s and a clock of 30 s the deadline is
  // at 40 s; a report at 2 s moves it to 33 s, one at 15 s would give 46 s and is ignored.
  if (deadline_ && clock < *deadline_) deadline_ = clock;
}

// Blinds.

void HandFlow::Start(TimePoint now) {
  std::vector<NewHandSeat> records;
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    const SeatOccupant* occupant = occupants_[static_cast<std::size_t>(seat)];
    if (!occupant) continue;
    records.push_back({seat, occupant->name, occupant->stack, At(seat).player != nullptr});
  }
  // The seat after the dealer is asked first, with two players as well: the other one is asked for
  // the small blind and the dealer for the big one. At least one seat must be dealt in, since
  // BeginTurn looks up the seat it is given.
  const int first = NextBlindCandidate(dealer_);
  occupants_ = {};  // the table may change its seats once the hand runs
  channel_.ToAll(NewHandMessage(records, dealer_, first, stakes_.smallBlind));
  BeginTurn(first, now);
}

// The search goes round the table and could come back to the seat that posted the small blind;
// leaving it out keeps one player from posting both.
int HandFlow::NextBlindCandidate(int after) const {
  return FirstSeatAfter(after, [this](int seat) {
    return At(seat).status == PLAYER_ACTIVE && seat != smallBlindSeat_;
  });
}

void HandFlow::OnBlind(int seat, int choice, TimePoint now) {
  if (phase_ != Phase::Blinds || seat != seatToAct_) return;
  if (choice == game::kSmallBlind || choice == game::kBigBlind) {
    PostBlind(seat, now);
  } else if (choice == game::kRefuseBlind) {
    RefuseBlind(seat, now);
  }
}

void HandFlow::PostBlind(int seat, TimePoint now) {
  HandSeat& hand = At(seat);
  // A short stack posts what it has: 30 chips against a blind of 50 post 30 and leave the seat all
  // in.
  const Cents posted = std::min(CurrentBlind(), hand.player->stack);
  hand.player->stack -= posted;
  hand.roundBet = posted;
  if (hand.player->stack == 0) hand.status = PLAYER_ALL_IN;
  if (blind_ == Blind::Small) {
    smallBlindSeat_ = seat;
    const int next = NextBlindCandidate(seat);
    channel_.ToAll(BlindPostedMessage(game::kSmallBlind, UpdateOf(seat), posted, next,
                                      next == kNobody ? 0 : stakes_.bigBlind));
    if (next == kNobody) return EndWithoutPlay();
    blind_ = Blind::Big;
    return BeginTurn(next, now);
  }
  bigBlindSeat_ = seat;
  // The bet to match is the full big blind even when the poster had less: if it put in 60 of 100,
  // the others still owe 100.
  currentBet_ = stakes_.bigBlind;
  channel_.ToAll(BlindPostedMessage(game::kBigBlind, UpdateOf(seat), posted, kNobody, 0));
  // Cards are dealt only after both blinds, so seats that refused or left by then get none.
  // Betting starts after the big blind, which therefore speaks last and may still raise when the
  // others only call.
  DealHoleCards();
  StartBetting(engine::STREET_PREFLOP, seat, now);
}

// blind_ stays as it is, so the next seat is asked for the same blind.
void HandFlow::RefuseBlind(int seat, TimePoint now) {
  At(seat).status = PLAYER_OUT;
  const int next = NextBlindCandidate(seat);
  const bool goesOn = CanStillPlay(next);
  channel_.ToAll(BlindRefusedMessage(UpdateOf(seat), goesOn ? next : kNobody,
                                     goesOn ? CurrentBlind() : 0));
  if (!goesOn) return EndWithoutPlay();
  BeginTurn(next, now);
}

bool HandFlow::CanStillPlay(int nextToPost) const {
  // An all-in small blind cannot be asked to post but still counts as a contender, so it and one
  // other player are enough.
  return nextToPost != kNobody && CountSeats(IsContending) >= 2;
}

void HandFlow::EndWithoutPlay() {
  RefundBets();
  channel_.ToAll(HandOverMessage());
  phase_ = Phase::Over;
  deadline_.reset();
}

void HandFlow::DealHoleCards() {
  // Both cards go to a seat at once, in seat order, so a deck with a known order must list them in
  // pairs.
  for (HandSeat& hand : seats_) {
    if (!IsContending(hand)) continue;
    hand.card1 = deck_.Deal();
    hand.card2 = deck_.Deal();
  }
  channel_.ToEach([this](const SeatOccupant* occupant) {
    for (const HandSeat& hand : seats_) {
      // Cards go only to the occupant who holds them; a null occupant, or one outside the hand,
      // gets the same message with no cards.
      if (occupant && hand.player == occupant && IsContending(hand)) {
        return HoleCardsMessage({hand.card1, hand.card2});
      }
    }
    return HoleCardsMessage({engine::kNoCard, engine::kNoCard});
  });
}

// Betting.

void HandFlow::StartBetting(int street, int firstAfter, TimePoint now) {
  phase_ = Phase::Betting;
  street_ = street;
  for (HandSeat& hand : seats_) {
    hand.needsToAct = hand.status == PLAYER_ACTIVE;
    hand.raiseCount = 0;
  }
  // The round can be over before anybody acts. If the small blind is all in for 40 and the only
  // other player posted the full 100, that player has nobody to bet against and the board is run
  // out.
  if (IsRoundComplete()) return EndRound(now);
  const int first = NextToAct(firstAfter);
  channel_.ToAll(TurnMessage(street, first));
  BeginTurn(first, now);
}

void HandFlow::OnAction(int seat, int kind, std::optional<Cents> raise, TimePoint now) {
  // Messages out of turn or outside the betting are dropped without an answer.
  if (phase_ != Phase::Betting || seat != seatToAct_ || !At(seat).player) return;
  if (kind == game::kFold) {
    Fold(seat, now);
  } else if (kind == game::kCheckOrCall) {
    CheckOrCall(seat, now);
  } else if (kind == game::kBetOrRaise && raise) {
    BetOrRaise(seat, *raise, now);
  }
}

void HandFlow::Fold(int seat, TimePoint now) {
  At(seat).status = PLAYER_FOLDED;
  At(seat).needsToAct = false;
  // The seat's roundBet is left alone, so CollectBets still adds it to the pots although the seat
  // can no longer win them.
  pots_.Fold(seat);
  Continue(seat, [this, seat](int next) { return FoldMessage(UpdateOf(seat), next); }, now);
}

void HandFlow::CheckOrCall(int seat, TimePoint now) {
  HandSeat& hand = At(seat);
  const Cents paid = std::min(currentBet_ - hand.roundBet, hand.player->stack);
  hand.player->stack -= paid;
  hand.roundBet += paid;
  if (hand.player->stack == 0 && paid > 0) hand.status = PLAYER_ALL_IN;
  hand.needsToAct = false;
  Continue(
      seat, [this, seat, paid](int next) { return CheckOrCallMessage(UpdateOf(seat), paid, next); },
      now);
}

void HandFlow::BetOrRaise(int seat, Cents raise, TimePoint now) {
  HandSeat& hand = At(seat);
  // The pot for the raise limits includes the bets of this round that are not collected yet.
  Cents potSize = pots_.Total();
  for (const HandSeat& other : seats_) potSize += other.roundBet;
  const Cents toCall = currentBet_ - hand.roundBet;
  const RaiseRange range = RaiseRangeFor(
      stakes_, {street_, currentBet_, toCall, hand.player->stack, hand.raiseCount, potSize});
  // A rejected bet changes nothing and is not announced.
  if (!range.allowed) return;
  if (stakes_.gameType == engine::GAME_FIXED_LIMIT) {
    // The game always asks for the street's fixed bet; a short stack puts in what it has.
    if (raise != FixedLimitBet(street_) && raise != range.max) return;
    raise = range.max;
  } else if (raise < range.min || raise > range.max) {
    return;
  }
  // The raise comes on top of the call: facing 200 with 50 in, a raise of 300 costs 150 + 300 =
  // 450 and makes the seat's roundBet 500, the new currentBet_.
  const Cents paid = toCall + raise;
  hand.player->stack -= paid;
  hand.roundBet += paid;
  ++hand.raiseCount;
  hand.needsToAct = false;
  if (hand.player->stack == 0) hand.status = PLAYER_ALL_IN;
  if (hand.roundBet > currentBet_) {
    currentBet_ = hand.roundBet;
    for (HandSeat& other : seats_) {
      // A higher bet reopens the round for active seats that had already checked or called.
      if (&other != &hand && other.status == PLAYER_ACTIVE) other.needsToAct = true;
    }
  }
  // The bet line names the whole bet, the raise line what was added to the call, the
  // all-in line everything put in, as the game's own table writes them.
  const Cents shown = hand.status == PLAYER_ALL_IN || toCall == 0 ? paid : raise;
  Continue(
      seat, [this, seat, shown](int next) { return BetOrRaiseMessage(UpdateOf(seat), shown, next); },
      now);
}

bool HandFlow::IsRoundComplete() const {
  const int active = CountSeats([](const HandSeat& s) { return s.status == PLAYER_ACTIVE; });
  for (const HandSeat& hand : seats_) {
    if (hand.status != PLAYER_ACTIVE) continue;
    // This holds for a lone active player too: with everybody else all in, it must still call or
    // fold if it owes chips.
    if (hand.roundBet < currentBet_) return false;
    // A lone player who has matched the bet has nobody left to answer.
    if (hand.needsToAct && active > 1) return false;
  }
  return true;
}

// Accepts a seat on the same grounds on which IsRoundComplete keeps a round open, so an unfinished
// round has a seat to return.
int HandFlow::NextToAct(int after) const {
  return FirstSeatAfter(after, [this](int seat) {
    const HandSeat& hand = At(seat);
    return hand.status == PLAYER_ACTIVE && (hand.needsToAct || hand.roundBet < currentBet_);
  });
}

void HandFlow::Continue(int seat, const std::function<Packet(int next)>& announce,
                        TimePoint now) {
  // The next seat is worked out before the announcement because the message names it, and the
  // announcement goes out before any message about pots, new cards or winners.
  const int contenders = CountSeats(IsContending);
  int next = kNobody;
  if (contenders > 1 && !IsRoundComplete()) next = NextToAct(seat);
  channel_.ToAll(announce(next));
  if (contenders <= 1) return AwardToLastPlayer();
  if (next == kNobody) return EndRound(now);
  BeginTurn(next, now);
}

void HandFlow::CollectBets() {
  SeatAmounts bets{};
  SeatFlags inHand{};
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    HandSeat& hand = At(seat);
    bets[static_cast<std::size_t>(seat)] = hand.roundBet;
    inHand[static_cast<std::size_t>(seat)] = IsContending(hand);
    // handBet keeps the seat's total over the finished rounds, which RefundBets needs once the
    // chips are in the pots.
    hand.handBet += hand.roundBet;
    hand.roundBet = 0;
  }
  pots_.Collect(bets, inHand);
  currentBet_ = 0;
  channel_.ToAll(PotsMessage(pots_.Pots()));
}

void HandFlow::EndRound(TimePoint now) {
  CollectBets();
  // Without this, a seat leaving during the runout could be taken for the one whose turn it is.
  seatToAct_ = kNobody;
  const int active = CountSeats([](const HandSeat& s) { return s.status == PLAYER_ACTIVE; });
  if (active < 2) {
    // Nobody can bet any more: the board is dealt out a street at a time.
    phase_ = Phase::Runout;
    if (street_ == engine::STREET_RIVER) return Showdown();
    deadline_ = now + timing_.streetPause;
    return;
  }
  if (street_ == engine::STREET_RIVER) return Showdown();
  const int next = street_ + 1;
  DealStreet(next);
  StartBetting(next, dealer_, now);
}

void HandFlow::DealStreet(int street) {
  std::vector<engine::Card> cards;
  // The flop fills the first three places; later streets derive their place from the street's
  // number, which has to give 3 for the turn and 4 for the river. No card is burned between
  // streets.
  const int first = street == engine::STREET_FLOP ? 0 : street - 1;
  const int count = street == engine::STREET_FLOP ? 3 : 1;
  for (int i = first; i < first + count; ++i) {
    board_[static_cast<std::size_t>(i)] = deck_.Deal();
    cards.push_back(board_[static_cast<std::size_t>(i)]);
  }
  street_ = street;
  channel_.ToAll(BoardMessage(street, cards));
}

void HandFlow::OnTimer(TimePoint now) {
  if (!deadline_ || now < *deadline_) return;
  // Cleared before acting, because the steps below may set the next deadline and a later reset
  // would wipe it out.
  deadline_.reset();
  // Each expiry deals one street, and the river gets its pause too: with 2 s pauses after an
  // all-in before the flop, the flop comes at 2 s, the turn at 4, the river at 6 and the showdown
  // at 8.
  if (phase_ == Phase::Runout) {
    if (street_ == engine::STREET_RIVER) return Showdown();
    DealStreet(street_ + 1);
    deadline_ = now + timing_.streetPause;
    return;
  }
  if (phase_ != Phase::Blinds && phase_ != Phase::Betting) return;
  const SeatOccupant* player = At(seatToAct_).player;
  if (player && player->IsHouse()) return ActForHouse(seatToAct_, now);
  ActOnTimeout(seatToAct_, now);
}

void HandFlow::ActForHouse(int seat, TimePoint now) {
  if (phase_ == Phase::Blinds) return PostBlind(seat, now);
  const HandSeat& hand = At(seat);
  // The view holds the seat's own cards and what the whole table can see, and no other player's
  // cards.
  HouseView view;
  view.botType = hand.player->botType;
  view.card1 = hand.card1;
  view.card2 = hand.card2;
  view.board = board_;
  view.roundBet = hand.roundBet;
  view.handBet = hand.handBet;
  Cents potSize = pots_.Total();
  for (const HandSeat& other : seats_) potSize += other.roundBet;
  view.spot = {street_, currentBet_, currentBet_ - hand.roundBet, hand.player->stack,
               hand.raiseCount, potSize};
  const HouseMove move = DecideHouseMove(stakes_, view);
  if (move.kind == HouseMove::Fold) return Fold(seat, now);
  if (move.kind == HouseMove::Raise) return BetOrRaise(seat, move.raise, now);
  CheckOrCall(seat, now);
}

void HandFlow::ActOnTimeout(int seat, TimePoint now) {
  if (phase_ == Phase::Blinds) return RefuseBlind(seat, now);
  // Staying in costs nothing here, so running out of time only checks; a seat that owes chips is
  // folded.
  if (currentBet_ == At(seat).roundBet) return CheckOrCall(seat, now);
  Fold(seat, now);
}

// The end of the hand.

void HandFlow::AwardToLastPlayer() {
  CollectBets();
  const int winner = FirstSeatAfter(dealer_, [this](int seat) { return IsContending(At(seat)); });
  // With no contender left the bets are refunded; CollectBets has just added them to handBet, so
  // nothing of the last round is lost.
  if (winner == kNobody) return EndWithoutPlay();
  Pay(AwardPotsTo(pots_.Pots(), winner));
}

void HandFlow::Showdown() {
  SeatHands hands;
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    const HandSeat& hand = At(seat);
    // A player who left while all in still contends and can win, but the loop that shows cards
    // skips the seat because its player is gone.
    if (!IsContending(hand)) continue;
    hands[static_cast<std::size_t>(seat)] = engine::BestOfSeven(
        {hand.card1, hand.card2, board_[0], board_[1], board_[2], board_[3], board_[4]});
  }
  const std::vector<PotAward> awards = AwardPots(pots_.Pots(), hands, dealer_);
  SeatFlags winners{};
  for (const PotAward& award : awards) {
    for (const PotShare& share : award) winners[static_cast<std::size_t>(share.seat)] = true;
  }
  // Winners show their cards; the others only when they asked to.
  for (int seat = engine::SeatAfter(dealer_), n = 0; n < engine::kSeatCount;
       ++n, seat = engine::SeatAfter(seat)) {
    const HandSeat& hand = At(seat);
    if (!IsContending(hand) || !hand.player) continue;
    const bool shows = winners[static_cast<std::size_t>(seat)] || hand.player->showsHand;
    channel_.ToAll(ShownMessage(seat, shows ? std::optional<HoleCards>({hand.card1, hand.card2})
                                            : std::nullopt));
  }
  Pay(awards);
}

void HandFlow::Pay(const std::vector<PotAward>& awards) {
  for (const PotAward& award : awards) {
    for (const PotShare& share : award) {
      HandSeat& hand = At(share.seat);
      if (hand.player) {
        hand.player->stack += share.amount;
      } else {
        // The stack went with the player, so the winnings are kept here under the seat.
        hand.departedPayout += share.amount;
      }
      paidOut_ += share.amount;
    }
  }
  channel_.ToAll(WinnersMessage(awards));
  channel_.ToAll(HandOverMessage());
  phase_ = Phase::Over;
  seatToAct_ = kNobody;
  deadline_.reset();
}

void HandFlow::RefundBets() {
  for (HandSeat& hand : seats_) {
    // Finished rounds and the running one together: 100 collected before the flop and 40 bet on it
    // give back 140.
    const Cents bets = hand.handBet + hand.roundBet;
    if (hand.player) {
      hand.player->stack += bets;
    } else if (hand.departed) {
      hand.departedPayout += bets;
    }
    hand.handBet = hand.roundBet = 0;
  }
  cancelled_ = true;
}

void HandFlow::Cancel() {
  // Pay leaves handBet filled, so without this test a hand already paid out would be refunded as
  // well.
  if (phase_ == Phase::Over) return;
  RefundBets();
  phase_ = Phase::Over;
  deadline_.reset();
}

// Leaving.

Cents HandFlow::Depart(int seat, SeatOccupant* player, TimePoint now) {
  if (!engine::IsValidSeat(seat) || !player) return 0;
  HandSeat& hand = At(seat);
  const Cents remaining = player->stack;
  // The returned amount now stands for these chips; leaving them in the stack would count them
  // twice. Bets already made stay in the hand.
  player->stack = 0;
  if (hand.player != player || IsOver()) {
    // Not in this hand: the others only see the seat empty.
    channel_.ToAll(LeftMessage(seat, seatToAct_, 0));
    return remaining;
  }
  // From here on payouts and refunds for the seat go to departedPayout, and TakesPart no longer
  // matches the player.
  hand.player = nullptr;
  hand.departed = true;
  const bool wasToAct = seat == seatToAct_;
  // Only a seat that could still act is folded; one that is all in keeps its claim to the pots.
  if (hand.status == PLAYER_ACTIVE) {
    hand.status = PLAYER_FOLDED;
    hand.needsToAct = false;
    pots_.Fold(seat);
  }
  // A small blind the player had posted stays in the hand, or comes back through departedPayout if
  // the hand cannot go on.
  if (phase_ == Phase::Blinds) {
    const int next = wasToAct ? NextBlindCandidate(seat) : seatToAct_;
    const bool goesOn = CanStillPlay(next);
    channel_.ToAll(LeftMessage(seat, goesOn ? next : kNobody, goesOn ? CurrentBlind() : 0));
    if (!goesOn) {
      EndWithoutPlay();
    } else if (wasToAct) {
      BeginTurn(next, now);
    }
    return remaining;
  }
  if (wasToAct) {
    Continue(seat, [seat](int next) { return LeftMessage(seat, next, 0); }, now);
    return remaining;
  }
  const bool contested = CountSeats(IsContending) > 1;
  // Leaving out of turn can finish a round. With one player all in and two active without a bet,
  // if the one not to act leaves, the other has nobody to bet against and the runout begins. A
  // runout already under way simply waits for its timer.
  const bool goesOn = contested && (phase_ == Phase::Runout || !IsRoundComplete());
  channel_.ToAll(LeftMessage(seat, goesOn ? seatToAct_ : kNobody, 0));
  if (goesOn) return remaining;
  if (!contested) {
    AwardToLastPlayer();
  } else {
    EndRound(now);
  }
  return remaining;
}

// Snapshot.

void HandFlow::Describe(TableSnapshot& snapshot) const {
  snapshot.dealer = dealer_;
  if (IsOver()) {
    // As the game shows a table after the winners: no board, no pots, nobody to act.
    snapshot.state = engine::TABLE_HAND_OVER;
    snapshot.street = engine::STREET_DEAL;
    // The remaining fields keep what the caller put there.
    return;
  }
  snapshot.state = engine::TABLE_IN_HAND;
  snapshot.street = street_;
  snapshot.seatToAct = seatToAct_;
  snapshot.currentBet = currentBet_;
  snapshot.board = board_;
  snapshot.pots.clear();
  for (const ClubPot& pot : pots_.Pots()) snapshot.pots.push_back(pot.amount);
}

}  // namespace club
