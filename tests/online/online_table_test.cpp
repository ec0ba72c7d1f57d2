/*
 * Plays the online table from both ends: club events go in as packets, the user's part is done by
 * taps, and the checks compare the table model, the widgets on show and the messages the club
 * received. The fixtures differ in where they start: watching, seated with chips, about to lose
 * the session, or with sound going to a mix the test reads. Forms over the table run inside the
 * tap or the OpenTable call that opens them, so their answers are queued beforehand. Amounts in
 * the events are the club's word and are written out by hand to follow from one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_codes.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/text_list_view.h"
#include "framework/ui/widget.h"
#include "framework/ui/widget_support.h"
#include "game/amount_slider.h"
#include "game/chat_log.h"
#include "game/game_shell.h"
#include "game/message_box_dialog.h"
#include "game/net_session_holder.h"
#include "game/options_screen.h"
#include "online/attachments.h"
#include "online/net_session.h"
#include "online/online_bank_screens.h"
#include "online/table_session.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/net.h"
#include "social/push_to_talk_screen.h"
#include "table/bet_amount_box.h"
#include "table/buy_in_screen.h"
#include "table/in_game_toolbar.h"
#include "table/table_info_popup.h"
#include "table/table_view_screen.h"
#include "tests/online/online_table_fixture.h"

namespace online_tests {
namespace {

// Everything of the table model that a game event can change, as text.
std::string Fingerprint(const engine::GameTable& model) {
  // Two fingerprints are compared as whole strings, so a field left out here is a change the
  // broken-event test cannot notice. A new model field that events can change belongs here too.
  std::ostringstream out;
  const engine::HandState& hand = model.GetHandState();
  out << "state " << model.GetState() << " me " << model.GetMySeat() << " watchers "
      << model.GetWatchers() << " players " << model.GetPlayerCount() << " street "
      << hand.GetStreet() << " act " << hand.GetSeatToAct() << " dealer " << hand.GetDealerSeat()
      << " bet " << hand.GetCurrentBet() << " pots " << hand.GetPotCount();
  for (int pot = 0; pot < hand.GetPotCount(); ++pot) out << " " << hand.GetPot(pot).amount;
  for (const engine::Card& card : hand.BoardCards()) out << " b" << card.value << "/" << card.suit;
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    engine::Player* player = model.GetPlayer(seat);
    out << "\n" << seat << ": ";
    if (player == nullptr) {
      // An empty seat still prints the hand's left bet, so an event that alters it without seating
      // anybody is noticed.
      out << "empty left " << hand.GetLeftBet(seat);
      continue;
    }
    // Each UTF-16 unit is cut down to one char, which is enough for the ASCII names used here.
    out << std::string(player->GetName().begin(), player->GetName().end()) << " "
        << player->GetChips() << " " << player->GetAvailable() << " s" << player->GetStatus()
        << " r" << player->GetRoundBet() << " c" << player->GetCard1().value << "/"
        << player->GetCard2().value << " p" << player->GetPictureIndex();
  }
  return out.str();
}

// Its tests open the table without the creator's seat and never sit down, so the user has no seat
// in them.
class OnlineTable : public OnlineTableTest {};

TEST_F(OnlineTable, AWatcherAsksToWatchAndSeesTheTableAsTheClubDescribesIt) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  ASSERT_TRUE(WaitForSent({"13"}));
  // The first picture request on record decides. One addressed to a single seat would keep this
  // false on every later poll, even if a request to everybody followed it.
  EXPECT_TRUE(RunUntil([&] {
    for (const wire::Message& message : club.Received()) {
      const auto* packet = std::get_if<wire::Packet>(&message);
      if (packet != nullptr && packet->type == 6 && wire::FieldText(packet->fields[1]) == "4")
        return wire::FieldText(packet->fields[0]).empty();
    }
    return false;
  })) << "no picture request to everybody";

  DeliverGame({"21", "7", "2", "2", "1", "4.50"});
  // After the street comes the number of players, 2, and then six fields for each: seat, name, one
  // more, chips, bet, one more. The board closes the message as pairs of value and suit, 2/2, 7/3
  // and 9/4, so its third card is 9 of suit 4.
  DeliverGame({"13",   "",     "3",   "3", "2",     "0",    "Ann", "1", "99.75", "0.25",
               "0",    "3",    "Bob", "1", "49.90", "0.25", "0",   "0", "3",     "1",
               "0.50", "0.25", "2",   "2", "7",     "3",    "9",   "4"});
  const engine::HandState& hand = Model().GetHandState();
  EXPECT_EQ(hand.GetTableId(), 7);
  EXPECT_EQ(Model().GetState(), engine::TABLE_IN_HAND);
  EXPECT_EQ(hand.GetStreet(), engine::STREET_FLOP);
  ASSERT_NE(Model().GetPlayer(3), nullptr);
  EXPECT_EQ(Model().GetPlayer(3)->GetName(), u"Bob");
  EXPECT_DOUBLE_EQ(Model().GetPlayer(0)->GetChips(), 99.75);
  EXPECT_DOUBLE_EQ(hand.GetPot(0).amount, 0.50);
  EXPECT_EQ(hand.BoardCards()[2], (engine::Card{9, 4}));
  // A flop fills three places of the board, and the fourth has to stay the no-card value.
  EXPECT_EQ(hand.BoardCards()[3], engine::kNoCard);
  // A watcher is offered every empty seat.
  for (int seat : {1, 2, 4, 5, 6, 7}) {
    EXPECT_TRUE(Table()->FindWidget(table::ids::kSitButton + seat)->IsVisible()) << seat;
  }
  EXPECT_FALSE(Table()->FindWidget(table::ids::kSitButton + 3)->IsVisible());
  // Only the existence of the saved picture is checked. Its content is there for a person to look
  // at.
  EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen("OnlineTable.watching")));
}

TEST_F(OnlineTable, BrokenGameEventsChangeNothing) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  DeliverGame({"13",   "",     "3",   "3", "2",     "0",    "Ann", "1", "99.75", "0.25",
               "0",    "3",    "Bob", "1", "49.90", "0.25", "0",   "0", "3",     "1",
               "0.50", "0.25", "2",   "2", "7",     "3",    "9",   "4"});
  // Taken with two players seated and a hand under way, so that the events below have chips, bets
  // and a board they could spoil.
  const std::string before = Fingerprint(Model());
  // Some rows begin well and go wrong later. The winner row with two entries pays seat 0 its 1.00
  // before it names seat 8, so a handler that applied entries as it read them would leave Ann with
  // 100.75 instead of 99.75. An event has to be checked whole before anything changes.
  const std::vector<std::vector<std::string>> broken = {
      {"5", "2", "8", "1.00", "1", "10", "1.25", "0"},            // seat 8
      {"5", "2", "-3", "1.00", "1", "10", "1.25", "0"},           // seat -3
      {"5", "2", "5", "1.00", "1", "10", "1.25", "0"},            // an empty seat
      {"5", "1", "3"},                                            // cut short
      {"2", "1", "6", "0.10", "1", "9.90", "0.10", "0", "0.25"},  // a blind from an empty seat
      {"6", "9", "1", "1", "1", "1", "1", "1", "1", "1", "1"},    // nine pots
      {"1", "1000000", "0", "Ann", "5"},                          // a million players
      {"9", "1", "1", "6", "1.00"},                               // a winner at an empty seat
      {"9", "1", "2", "0", "1.00", "8", "1.00"},                  // a winner at seat 8
      {"8", "5", "1", "99", "1", "14", "1"},                      // shown cards at an empty seat
      {"3", "2", "9"},                                            // a turn at seat 9
      {"4", "7"},                                                 // a street that is none
      {"4", "3", "2", "2"},                                       // a flop of one card
      {"10", "3", "6", "50.00"},                                  // a buy-in at an empty seat
      {"14", "3", "3", "Eve"},                                    // a seat that is taken
      {"14", "2", "0", "500.00"},                                 // the user put on a taken seat
      {"15", "6", "0", "0"},                                      // an empty seat leaves
      {"18", "nan", "5"},                                         // chips that are no number
      {"13", "", "3", "9"},                                       // a snapshot of street 9
      {"21", "7", "2", "99", "1", "4.50"},                        // 99 players
  };
  for (const std::vector<std::string>& fields : broken) {
    // Built by hand because GameEvent takes an initializer list and cannot take a vector.
    wire::Packet packet{222, 2, {}};
    for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
    Deliver(packet);
    // Compared after each event with the same starting text. The model is not reset between rows,
    // so one event that gets through makes the rows after it fail as well, and the first failure
    // is the one to look at.
    EXPECT_EQ(Fingerprint(Model()), before) << fields[0] << " " << fields[1];
  }
}

TEST_F(OnlineTable, AChatLineSpeakingForAnotherSeatIsDropped) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  SeatOthers({{2, "Cy"}, {4, "Dee"}});
  game::ChatLog* log = app->GetChatLog();
  ASSERT_NE(log, nullptr);
  // The club says who sent it in [0] (seat + 1); the line's own seat must agree.
  Deliver(wire::Packet{6,
                       2,
                       {wire::TextField("3"), wire::TextField("1"), wire::TextField("4"),
                        wire::TextField("Dee"), wire::TextField("I am Dee")}});
  // Sender 3 is seat 3 - 1 = 2, while the line claims seat 4 and Dee's name.
  EXPECT_EQ(log->GetCount(), 0u);
  // Sender 5 is seat 4, the same seat the line names, so this one is kept.
  Deliver(wire::Packet{6,
                       2,
                       {wire::TextField("5"), wire::TextField("1"), wire::TextField("4"),
                        wire::TextField("Dee"), wire::TextField("hi :)")}});
  ASSERT_EQ(log->GetCount(), 1u);
  EXPECT_EQ(log->GetEntry(0).seat, 4);
  EXPECT_EQ(log->GetEntry(0).name, u"Dee");
  EXPECT_EQ(log->GetEntry(0).text, u"hi :)");

  // A screen of its own listening (as the picture download does over a table): the line still
  // reaches the table's log, under the name of the player at its seat; a forged one does not.
  game_tests::ProbeTable other;
  auto* session = static_cast<online::NetSession*>(app->GetNetSession().Get());
  // From here Deliver hands packets to the other screen, and the table gets nothing directly.
  session->SetListener(&other);
  const auto line = [](const char* sender, const char* seat) {
    return wire::Packet{6,
                        2,
                        {wire::TextField(sender), wire::TextField("1"), wire::TextField(seat),
                         wire::TextField("Nick"), wire::TextField("from elsewhere")}};
  };
  // Sender 3 and seat 2 agree, so the line is logged, but as Cy, the player at that seat, and not
  // as the Nick it carries. The next line claims seat 4 with the same sender and is dropped, which
  // leaves the count at 2.
  Deliver(line("3", "2"));
  Deliver(line("3", "4"));
  ASSERT_EQ(log->GetCount(), 2u);
  EXPECT_EQ(log->GetEntry(1).name, u"Cy");
  EXPECT_EQ(log->GetEntry(1).text, u"from elsewhere");
  // The other listener is a local of this test and the session outlives it, so the table is put
  // back before it is destroyed.
  session->SetListener(Table());
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

// Starts from a user already seated with chips. The helpers below read the widgets and the club's
// record afresh at each call, so their results hold only for that moment.
class OnlineHand : public OnlineTableTest {
 protected:
  // A watcher of a no-limit table who sits at seat 0 and buys in 200, with two players more.
  void SitDownWithTwoOthers(int gameType) {
    OpenTable(gameType, false);
    DeliverGame({"21", "7", std::to_string(gameType), "2", "1", "4.50"});
    // Seats 2 and 5 leave gaps, so the turn passes 0, 2, 5 and code that simply adds one to a seat
    // would be found out.
    SeatOthers({{2, "Cy"}, {5, "Dee"}});
    SitAndBuyIn(0);
    ASSERT_EQ(Model().GetMySeat(), 0);
  }
  void NewHandWithUserToAct(const std::string& blind) {
    // Three groups of seat, name, chips and one more field are followed by 5, by 0 for the user's
    // seat, whose turn it is, and by the blind to post.
    DeliverGame({"1", "3", "0", "Ann", "200.00", "1", "2", "Cy", "100.00", "1", "5", "Dee",
                 "100.00", "1", "5", "0", blind});
  }
  bool Shown(std::int32_t id) const { return Table()->FindWidget(id)->IsVisible(); }
  std::u16string Caption(std::int32_t id) const {
    // The cast is unchecked, so the id has to be that of a button.
    return static_cast<framework::Button*>(Table()->FindWidget(id))->GetText();
  }
  // The game messages sent so far whose first field is the sub-message.
  std::size_t SentOf(const std::string& sub) const {
    // Counts whole first fields over everything sent since the login, so the buy-in made while
    // sitting down is included in the result for "10".
    std::size_t count = 0;
    for (const auto& fields : SentGameMessages()) count += fields[0] == sub;
    return count;
  }
};

TEST_F(OnlineHand, TheUserSitsBuysInAndPlaysAHandByTaps) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  // The scripted club takes 200 from a bank of 1000, which leaves 800 available.
  EXPECT_DOUBLE_EQ(Model().GetMyPlayer()->GetChips(), 200.0);
  EXPECT_DOUBLE_EQ(Model().GetMyPlayer()->GetAvailable(), 800.0);
  // The show-hand option goes to the club by itself after sitting down. The toolbar test sends the
  // same 12, 2 by a tap.
  EXPECT_TRUE(WaitForSent({"12", "2"}));
  EXPECT_FALSE(Shown(table::ids::kSitButton + 1)) << "a seated user is offered no seat";

  // The user is to post the small blind: PSB, and the club hears that the turn started.
  NewHandWithUserToAct("0.10");
  EXPECT_TRUE(Shown(table::ids::kRaiseButton));
  // Posting a blind uses the raise button under another caption, and the call button stays
  // disabled because there is nothing to call yet.
  EXPECT_EQ(Caption(table::ids::kRaiseButton), u"PSB");
  EXPECT_TRUE(Table()->FindWidget(table::ids::kCallButton)->IsDisabled());
  EXPECT_TRUE(Shown(online::OnlineTableScreen::kCountdownId));
  EXPECT_TRUE(WaitForSent({"20", "1"}));
  TapControl(table::ids::kRaiseButton);
  EXPECT_TRUE(WaitForSent({"2", "1"}));
  EXPECT_FALSE(Shown(table::ids::kRaiseButton));

  // Seat 0 posts 0.10, which leaves 200.00 - 0.10 = 199.90, and seat 2 is next with 0.25 to post.
  // In the following event the -1 in the place of the next seat says that nobody is.
  DeliverGame({"2", "1", "0", "0.10", "1", "199.90", "0.10", "2", "0.25"});
  DeliverGame({"2", "2", "2", "0.25", "1", "99.75", "0.25", "-1", "0"});
  EXPECT_DOUBLE_EQ(Model().GetHandState().GetCurrentBet(), 0.25);
  DeliverGame({"4", "2", "14", "1", "13", "1"});
  EXPECT_EQ(Model().GetMyPlayer()->GetCard1(), (engine::Card{14, 1}));
  // The 5 stands for a card nobody has seen, so a card's value means nothing until AreCardsShown
  // is true.
  EXPECT_EQ(Model().GetPlayer(2)->GetCard1().value, 5) << "others get a card face down";
  EXPECT_FALSE(Model().GetPlayer(2)->AreCardsShown());
  DeliverGame({"3", "2", "5"});
  // Seat 5 calls 0.25 and the turn goes to seat 0. The user has 0.10 in already, so 0.25 - 0.10 =
  // 0.15 is left to call.
  DeliverGame({"5", "2", "5", "0.25", "1", "99.75", "0.25", "0"});

  // The user's turn with 0.15 to call.
  EXPECT_EQ(Caption(table::ids::kCallButton), u"CALL");
  EXPECT_EQ(Caption(table::ids::kRaiseButton), u"RAISE");
  driver.RunFor(12000);
  // The driver's clock was moved by 12000 ms, and a tick of the countdown is one second.
  EXPECT_EQ(Table()->GetTurnTicks(), 12);
  EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen("OnlineTable.midHandWithCountdown")));
  TapControl(table::ids::kCallButton);
  EXPECT_TRUE(WaitForSent({"5", "2"}));
  // The call is taken from the stack, 199.90 - 0.15 = 199.75, and brings the user's bet to 0.25.
  // Seat 2 then adds nothing and ends the round.
  DeliverGame({"5", "2", "0", "0.15", "1", "199.75", "0.25", "2"});
  DeliverGame({"5", "2", "2", "0", "1", "99.75", "0.25", "-1"});
  // Three bets of 0.25 make the pot of 0.75. Gathering them also sets the round bets back to zero,
  // without which the next street would start with something to call.
  DeliverGame({"6", "1", "0.75"});
  EXPECT_DOUBLE_EQ(Model().GetHandState().GetPot(0).amount, 0.75);
  EXPECT_DOUBLE_EQ(Model().GetMyPlayer()->GetRoundBet(), 0.0);
  DeliverGame({"4", "3", "14", "2", "14", "3", "9", "4"});
  DeliverGame({"3", "3", "0"});

  // Nobody has bet: the user bets through the bet box, dragging its slider a little.
  EXPECT_EQ(Caption(table::ids::kRaiseButton), u"BET");
  // Shared with the step, which is copied when queued. It is filled while the tap on the raise
  // button below is still running.
  auto chosen = std::make_shared<std::int32_t>(0);
  StepUntil([this, chosen] {
    framework::Form* box = OverTable();
    // The id is compared before the cast, since another form could be over the table and the cast
    // itself checks nothing.
    if (box == nullptr || box->GetId() != table::SliderMessageBox::kOnlinePopupId) return false;
    auto* slider = static_cast<table::SliderMessageBox*>(box)->GetSlider();
    const framework::POINT at = framework::AbsolutePosition(*slider);
    driver.Drag(at.x + 48, at.y + 14, at.x + 52, at.y + 14, 4);
    *chosen = slider->GetValue();
    // The value was read after the drag and before DONE is handled, because the box and its slider
    // cannot be counted on once it closes.
    QueueTap(*box, table::SliderMessageBox::kDoneId);
    return true;
  });
  // Comes back only when the box has closed, so the chosen value is set by the next line.
  TapControl(table::ids::kRaiseButton);
  ASSERT_GT(*chosen, 0);
  // The slider counts in hundredths: a value of 25 is a bet of 0.25 and leaves a stack of 199.75 -
  // 0.25 = 199.50. The text is made by the online code's own formatter, so that it matches the
  // sent field exactly.
  const std::string bet = online::BetAmountField(*chosen * 0.01);
  EXPECT_TRUE(WaitForSent({"5", "3", bet}));
  const double stack = 199.75 - *chosen * 0.01;
  DeliverGame({"5", "3", "0", bet, "1", online::BetAmountField(stack), bet, "2"});
  EXPECT_DOUBLE_EQ(Model().GetHandState().GetCurrentBet(), *chosen * 0.01);
  DeliverGame({"5", "1", "2", "4", "99.75", "0", "5"});
  DeliverGame({"5", "1", "5", "4", "99.75", "0", "-1"});
  DeliverGame({"6", "1", "2.25"});
  DeliverGame({"4", "4", "2", "4"});
  DeliverGame({"4", "5", "7", "1"});

  // The hand is shown down and paid.
  DeliverGame({"8", "0", "1", "14", "1", "13", "1"});
  DeliverGame({"8", "5", "1", "12", "3", "12", "4"});
  // The user's ace of suit 1 joins the two aces of the flop, suits 2 and 3.
  EXPECT_EQ(Model().GetMyPlayer()->GetHandCategory(), engine::HAND_THREE_OF_A_KIND);
  EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen("OnlineTable.showdown")));
  DeliverGame({"9", "1", "1", "0", "2.25"});
  // The winner gets the amount in the event, so a stack of 199.50 becomes 201.75. The tolerance is
  // for the rounding of sums of doubles.
  EXPECT_NEAR(Model().GetMyPlayer()->GetChips(), stack + 2.25, 0.001);
  DeliverGame({"7"});
  EXPECT_FALSE(Shown(online::OnlineTableScreen::kCountdownId));
  // The showdown line is one of many in the hand's log, so each line is looked at. It has to begin
  // with the expected text but may go on after it.
  const engine::TextLog& log = Model().GetHandState().CurrentHandLog();
  bool showed = false;
  for (int line = 0; line < log.GetLineCount(); ++line)
    showed = showed || log.GetLine(line)->text.find(u"Ann showed [As,Ks], Three of a Kind") == 0;
  EXPECT_TRUE(showed) << "no showdown line";
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

// The words are two spaces apart, just as the box holds them. The comparison is exact, and the
// double space is also how AnswerEndOfSessionBox knows a box it should close.
constexpr char16_t kLostText[] =
    u"Connection  lost  and  unable  to  restore.  Please  try  again  later.";
constexpr char16_t kElsewhereText[] = u"You  have  signed  in  on  another  device.";

// Tests call AnswerEndOfSessionBox before the session ends and ExpectBackAtTheMainMenu afterwards.
// The text of the box passes from one to the other through endText.
class SessionEnd : public OnlineTableTest {
 protected:
  // Once the end-of-session box is up, keeps its text and closes it with OK.
  void AnswerEndOfSessionBox() {
    StepUntil([this] {
      // The box is looked for on the screen in front rather than through the table, because it can
      // also come up over the main menu while the table is behind it.
      framework::Application* running = framework::GetApplication();
      framework::Form* front = running != nullptr ? running->GetCurrentScreen() : nullptr;
      auto* box = dynamic_cast<game::MessageBoxDialog*>(front != nullptr ? front->GetActiveChild()
                                                                         : nullptr);
      // A box asking the user to wait also has double spaces. It is passed over, and the step
      // keeps looking until the final box replaces it.
      if (box == nullptr || box->GetText().find(u"  ") == std::u16string::npos ||
          box->GetText().find(u"Please  wait") != std::u16string::npos)
        return false;
      // Kept before the tap is queued, since the box is gone once OK has been handled.
      endText = box->GetText();
      QueueTap(*box, game::IDOK);
      return true;
    });
  }
  // The table, its model and its chat log are gone, the main menu is in front and no timer
  // of the table ever fires again.
  void ExpectBackAtTheMainMenu(const char16_t* text) {
    // The end of the session arrives over the network and the box has to be answered first, so the
    // table goes away only after some rounds of the program.
    ASSERT_TRUE(RunUntil([this] { return app->GetTableScreen() == nullptr; }));
    EXPECT_EQ(endText, text);
    EXPECT_EQ(app->GetTableModel(), nullptr);
    EXPECT_EQ(app->GetChatLog(), nullptr);
    EXPECT_EQ(app->GetNetSession().Get(), nullptr);
    EXPECT_EQ(app->GetCurrentScreen(), app->GetMainMenu());
    // Longer than the 30 seconds of the turn countdown, so a timer left behind by the table would
    // come due in this time.
    driver.RunFor(61000);
  }
  std::u16string endText;
};

TEST_F(SessionEnd, ALostConnectionOrASignInElsewhereAtTheTableReturnsToTheMainMenu) {
  const struct {
    std::int32_t status;
    const char16_t* text;
  } cases[] = {{2, kLostText}, {4, kElsewhereText}};
  // The second round opens a new table in the same running application, which works only if the
  // first end cleared everything. The two texts differ, so a text left over from the first round
  // would fail the second.
  for (const auto& c : cases) {
    OpenTable(engine::GAME_NO_LIMIT, false);
    SeatOthers({{3, "Bob"}});
    SitAndBuyIn(0);
    // The countdown runs when the session ends.
    DeliverGame({"1", "2", "0", "Ann", "200.00", "1", "3", "Bob", "100.00", "1", "3", "3", "0.10"});
    ASSERT_GT(Model().GetPlayerCount(), 0);
    // Queued first, so the step is already waiting when the box comes up.
    AnswerEndOfSessionBox();
    ClubEndsSession(c.status);
    ExpectBackAtTheMainMenu(c.text);
  }
}

TEST_F(SessionEnd, AStatusThatEndsNothingAtATableChangesNothing) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  auto* session = static_cast<online::NetSession*>(app->GetNetSession().Get());
  // The statuses go straight to the listener, with no connection closing behind them. The raw
  // session pointer may be used through the whole loop only as long as none of them ends the
  // session.
  for (std::int32_t status : {0, 12, 7}) session->GetListener()->OnConnectionEvent(session, status);
  driver.RunUntilIdle();
  EXPECT_NE(app->GetTableScreen(), nullptr);
  EXPECT_NE(app->GetNetSession().Get(), nullptr);
}

// As creator the user gets the buy-in inside OpenTable itself, so both steps are queued before
// that call. ClubAnswersBuyIns is not called, which leaves the request open.
TEST_F(SessionEnd, ALostConnectionDuringTheBuyInWaitIsNoPurchase) {
  auto tapped = std::make_shared<bool>(false);
  StepUntil([this, tapped] {
    auto* buyIn = dynamic_cast<table::BuyInScreen*>(OverTable());
    if (buyIn == nullptr) return false;
    if (!*tapped) {
      QueueTap(*buyIn, table::BuyInScreen::kOkId);
      *tapped = true;
      return false;
    }
    // The club never answers the request: the connection goes instead.
    auto* online = dynamic_cast<online::OnlineBuyInScreen*>(buyIn);
    // The wait box shows that OK was handled and the request is on its way. Ending the session
    // sooner would test a plain buy-in form instead.
    if (online == nullptr || online->GetWaitBox() == nullptr) return false;
    ClubEndsSession(2);
    return true;
  });
  AnswerEndOfSessionBox();
  OpenTable(engine::GAME_NO_LIMIT, true);
  ExpectBackAtTheMainMenu(kLostText);
  // The request did reach the club, so the session ended during the wait and not before it.
  EXPECT_TRUE(WaitForSent({"10"}));
}

TEST_F(SessionEnd, ALostConnectionInsideAPopupEndsThePopupFirst) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  StepUntil([this] {
    // The popup is open inside the toolbar tap further down, so the session ends while that tap is
    // still running, and the tap can return only after the popup has gone.
    if (dynamic_cast<table::TableInfoPopup*>(OverTable()) == nullptr) return false;
    ClubEndsSession(11);
    return true;
  });
  AnswerEndOfSessionBox();
  TapToolbarRow(table::kToolbarTableInfo);
  ExpectBackAtTheMainMenu(kLostText);
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

TEST_F(OnlineHand, TheUsersSeatTakenAwayMakesTheUserAWatcherAgain) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  NewHandWithUserToAct("0.10");
  // Seat 0 is emptied and the turn passes to seat 2, which now has the 0.10 to post.
  DeliverGame({"15", "0", "2", "0.10"});
  EXPECT_EQ(Model().GetMySeat(), -1);
  EXPECT_EQ(Model().GetPlayer(0), nullptr);
  EXPECT_FALSE(Shown(table::ids::kRaiseButton));
  EXPECT_EQ(Model().GetHandState().GetSeatToAct(), 2);
  // What only a seated user gets changes nothing now, and the next hand deals on.
  DeliverGame({"18", "900.00", "50.00"});
  // In the seated case this same kind of event sets the user's chips and bank. With no seat there
  // is no player to set them on, so it has to be ignored and not looked up.
  DeliverGame({"10", "1", "50.00", "850.00"});
  DeliverGame({"4", "2", "14", "1", "13", "1"});
  // A hand of seats 2 and 5 only. Seat 0 must stay empty through it and be offered again like any
  // other free seat.
  DeliverGame({"1", "2", "2", "Cy", "100.00", "1", "5", "Dee", "100.00", "1", "2", "5", "0.10"});
  EXPECT_EQ(Model().GetPlayer(0), nullptr);
  EXPECT_TRUE(Shown(table::ids::kSitButton + 0));
  EXPECT_TRUE(Shown(table::ids::kSitButton + 1));
}

TEST_F(OnlineHand, TheCountdownWarnsRunsOutAndSendsNothing) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  NewHandWithUserToAct("0.10");
  ASSERT_TRUE(WaitForSent({"20", "1"}));
  // One second before the countdown of 30 ends the buttons are still there. The next 1000 ms bring
  // it to the end and take them away.
  driver.RunFor(29000);
  EXPECT_TRUE(Shown(table::ids::kFoldButton));
  driver.RunFor(1000);
  EXPECT_FALSE(Shown(online::OnlineTableScreen::kCountdownId));
  EXPECT_FALSE(Shown(table::ids::kFoldButton));
  EXPECT_FALSE(Shown(table::ids::kRaiseButton));
  // Some time more, so that a message sent late would still be on record for the counts below.
  driver.RunFor(5000);
  // No blind is posted or refused: the club decides.
  EXPECT_EQ(SentOf("2"), 0u);
  EXPECT_EQ(SentOf("5"), 0u);
}

TEST_F(OnlineHand, APostedBlindOptionPostsAtOnceAndTheCountdownStillStarts) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  // Switched on after sitting down and before the hand, so that the first blind already meets it.
  app->GetSettings().SetAutoPostBlind(true);
  // With 0.25 to post it is the big blind, which goes out as 2, 2 where the small blind of 0.10
  // goes out as 2, 1. Nothing is tapped in this test.
  NewHandWithUserToAct("0.25");
  EXPECT_TRUE(WaitForSent({"2", "2"}));
  EXPECT_TRUE(WaitForSent({"20", "1"}));
  EXPECT_FALSE(Shown(table::ids::kRaiseButton));
  EXPECT_TRUE(Shown(online::OnlineTableScreen::kCountdownId));
}

TEST_F(OnlineHand, FixedLimitBetsTheStreetsAmountWithoutTheBetBox) {
  SitDownWithTwoOthers(engine::GAME_FIXED_LIMIT);
  NewHandWithUserToAct("2.50");
  // The blinds are 2.50 and 5.00, so the stacks become 200 - 2.50 = 197.50 and 100 - 5 = 95.
  DeliverGame({"2", "1", "0", "2.50", "1", "197.50", "2.50", "2", "5.00"});
  DeliverGame({"2", "2", "2", "5.00", "1", "95.00", "5.00", "-1", "0"});
  DeliverGame({"4", "2", "14", "1", "13", "1"});
  // The 4 in this event is the same number that the deal of the fourth board card carries. The bet
  // there is 10.00, twice the big blind, so there is no amount to choose and no box to open.
  DeliverGame({"3", "4", "0"});
  TapControl(table::ids::kRaiseButton);
  EXPECT_EQ(OverTable(), nullptr);
  EXPECT_TRUE(WaitForSent({"5", "3", "10.00"}));
}

TEST_F(OnlineHand, TheBetBoxSendsNothingWhenCancelledOrWhenTheTurnMovesOn) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  NewHandWithUserToAct("0.10");
  DeliverGame({"2", "1", "0", "0.10", "1", "199.90", "0.10", "2", "0.25"});
  DeliverGame({"2", "2", "2", "0.25", "1", "99.75", "0.25", "-1", "0"});
  DeliverGame({"3", "3", "0"});
  // CANCEL: no move is sent and the countdown runs on.
  StepUntil([this] {
    // Reports not done until the bet box is the form over the table, so the tap on CANCEL cannot
    // land on something else.
    framework::Form* box = OverTable();
    if (box == nullptr || box->GetId() != table::SliderMessageBox::kOnlinePopupId) return false;
    QueueTap(*box, table::SliderMessageBox::kCancelId);
    return true;
  });
  TapControl(table::ids::kRaiseButton);
  EXPECT_EQ(OverTable(), nullptr);
  EXPECT_TRUE(Shown(online::OnlineTableScreen::kCountdownId));
  // The countdown runs out while the box is open: the box closes, and nothing is sent.
  StepUntil([this] {
    framework::Form* box = OverTable();
    if (box == nullptr || box->GetId() != table::SliderMessageBox::kOnlinePopupId) return false;
    // The clock moves while the box's own loop is running. The full 30 seconds are enough wherever
    // the countdown stood, since part of it may already have passed.
    driver.RunFor(30000);
    return true;
  });
  TapControl(table::ids::kRaiseButton);
  EXPECT_EQ(OverTable(), nullptr);
  driver.RunFor(1000);
  // Shows that the table's messages do reach the record, so finding no move below means that none
  // was sent and not that the list was empty.
  ASSERT_TRUE(WaitForSent({"20", "1"}));
  for (const auto& fields : SentGameMessages()) EXPECT_NE(fields[0], "5") << "a move went out";
}

TEST_F(OnlineHand, TheToolbarsSeatOptionsReachTheClub) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  TapToolbarRow(17);  // DEAL OUT
  EXPECT_TRUE(WaitForSent({"12", "1", "1"}));
  EXPECT_TRUE(Model().GetMyPlayer()->IsSittingOut());
  EXPECT_FALSE(Table()->IsToolbarOpen());
  // Read first because the tap flips it, whatever it was: from on to off the club gets "0", from
  // off to on "1".
  const bool showHand = app->GetSettings().IsAutoShowHand();
  TapToolbarRow(25);  // SHOW HAND
  EXPECT_NE(app->GetSettings().IsAutoShowHand(), showHand);
  EXPECT_TRUE(WaitForSent({"12", "2", showHand ? "0" : "1"}));
  // With the table's most in play, BUY-IN only says so.
  DeliverGame({"18", "0.00", "2000.00"});
  // Captured by reference, which works because the step has finished by the time the tap on the
  // BUY-IN row returns.
  std::u16string said;
  StepUntil([this, &said] {
    auto* box = dynamic_cast<game::MessageBoxDialog*>(OverTable());
    if (box == nullptr) return false;
    said = box->GetText();
    QueueTap(*box, game::IDOK);
    return true;
  });
  TapToolbarRow(table::kToolbarBuyIn);
  EXPECT_EQ(said, u"You  have  maximum  amount  of  chips  allowed  on  the  table");
  EXPECT_EQ(SentOf("10"), 1u) << "only the buy-in at sitting down";
}

TEST_F(OnlineHand, BuyInAfterTheSeatWentAwayClosesTheToolbarAndShowsTheTable) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  NewHandWithUserToAct("0.10");
  TapControl(online::OnlineTableScreen::kToolbarButtonId);
  ASSERT_TRUE(Table()->IsToolbarOpen());
  // The club takes the seat away while the toolbar is open; its BUY-IN row was drawn enabled.
  DeliverGame({"15", "0", "2", "0.10"});
  ASSERT_EQ(Model().GetMyPlayer(), nullptr);
  // The toolbar is already open, so this taps the row as it was drawn while the user still had a
  // seat.
  TapToolbarRow(table::kToolbarBuyIn);
  driver.RunUntilIdle();
  EXPECT_FALSE(Table()->IsToolbarOpen());
  EXPECT_TRUE(Table()->IsShowing());
  EXPECT_EQ(OverTable(), nullptr);
  // The display shows the table, not the toolbar that was over it.
  const std::vector<std::uint16_t> shown = driver.Panel();
  // The panel was copied just before. A full redraw paints over anything left of the toolbar, so
  // the two pictures are equal only if nothing was left.
  framework::RedrawOnDisplay(Table());
  driver.RunUntilIdle();
  EXPECT_TRUE(driver.Panel() == shown) << "the toolbar stayed on the display";
  EXPECT_EQ(SentOf("10"), 1u) << "only the buy-in at sitting down";
}

TEST_F(OnlineHand, EventsWaitingBehindOnePlayNoEffectsSoTheTableKeepsUpWithTheClub) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  NewHandWithUserToAct("0.10");
  // Switched on after sitting down, so that only the events under test spend time on effects.
  app->GetSettings().SetAnimationOn(true);
  auto* session = static_cast<online::NetSession*>(app->GetNetSession().Get());
  const platform::NetClientEvent flop{platform::NetClientEvent::Kind::kMessage, 0,
                                      GameEvent({"4", "3", "14", "2", "14", "3", "9", "4"})};
  // The time the table spends on the events, as they came from the club.
  auto timeFor = [&](int flops) {
    const std::uint32_t start = platform::GetTickCount();
    // Handed in at the session's entry and not through Deliver, which runs the program after each
    // packet and would never let events pile up.
    for (int i = 0; i < flops; ++i) session->OnNetEvent(flop);
    driver.RunUntilIdle();
    return platform::GetTickCount() - start;
  };
  // The yardstick for three flops at once: if one takes 400 ms, three have to stay under 600,
  // while three full effects would take 1200.
  const std::uint32_t alone = timeFor(1);
  ASSERT_GT(alone, 100u) << "the flop played no effect";
  // Only the last of three plays its effect.
  EXPECT_LT(timeFor(3), alone * 3 / 2);
  // Effects may be left out, but the events themselves still have to reach the model.
  EXPECT_EQ(Model().GetHandState().BoardCards()[2], (engine::Card{9, 4}));
}

TEST_F(OnlineHand, OnlyTheLastOfTheMovesWaitingShowsItsLabel) {
  SitDownWithTwoOthers(engine::GAME_NO_LIMIT);
  NewHandWithUserToAct("0.10");
  app->GetSettings().SetAnimationOn(true);
  auto* session = static_cast<online::NetSession*>(app->GetNetSession().Get());
  using Event = platform::NetClientEvent;
  const Event small{Event::Kind::kMessage, 0,
                    GameEvent({"2", "1", "0", "0.10", "1", "199.90", "0.10", "2", "0.25"})};
  const Event big{Event::Kind::kMessage, 0,
                  GameEvent({"2", "2", "2", "0.25", "1", "99.75", "0.25", "-1", "0"})};
  // Both blinds came together; a label alone holds its seat for a second.
  const std::uint32_t start = platform::GetTickCount();
  // Both blinds are in the queue before the program runs, so the second is already waiting when
  // the first is handled.
  session->OnNetEvent(small);
  session->OnNetEvent(big);
  driver.RunUntilIdle();
  const std::uint32_t spent = platform::GetTickCount() - start;
  EXPECT_GE(spent, 1000u) << "the last move showed no label";
  // Two labels of a second each would take at least 2000 ms, so staying below that means the first
  // one was not shown.
  EXPECT_LT(spent, 2000u);
  // The bet of the second blind shows that it was applied as well as labelled.
  EXPECT_DOUBLE_EQ(Model().GetHandState().GetCurrentBet(), 0.25);
}

TEST_F(OnlineTable, HoleCardsDealtWhileWatchingChangeOnlyTheStreet) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  SeatOthers({{2, "Cy"}, {5, "Dee"}});
  // The event carries the user's own cards, and a watcher has no seat to put them in. Cy gets no
  // face-down card either, unlike in a hand where the user is seated.
  DeliverGame({"4", "2", "14", "1", "13", "1"});
  EXPECT_EQ(Model().GetHandState().GetStreet(), engine::STREET_PREFLOP);
  EXPECT_EQ(Model().GetPlayer(2)->GetCard1(), engine::kNoCard);
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

TEST_F(OnlineTable, ChatTurnedOffInTheOptionsRefusesTheChatAndKeepsTheChatBoxQuiet) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  SeatOthers({{2, "Cy"}});
  ASSERT_FALSE(Table()->FindWidget(online::OnlineTableScreen::kChatTapId)->IsDisabled());
  // Waiting for the options screen is a step of its own, because the taps need an open form. One
  // step ends per round, so the chat box tap is handled before BACK closes the screen.
  StepsInOrder({
      [this] { return dynamic_cast<game::OptionsScreen*>(OverTable()) != nullptr; },
      [this] {
        QueueTap(*OverTable(), game::OptionsScreen::kChatBoxId);
        return true;
      },
      [this] {
        QueueTap(*OverTable(), game::OptionsScreen::kBackId);
        return true;
      },
  });
  TapToolbarRow(table::kToolbarOptions);
  EXPECT_EQ(OverTable(), nullptr);
  EXPECT_FALSE(app->GetSettings().IsChatOn());
  EXPECT_TRUE(Table()->FindWidget(online::OnlineTableScreen::kChatTapId)->IsDisabled());
  auto* box = dynamic_cast<framework::TextListView*>(Table()->FindWidget(table::ids::kChatBox));
  // Counted first because the box may already hold other lines, and only a new one matters.
  const std::int32_t lines = box->GetItemCount();
  Deliver(wire::Packet{6,
                       2,
                       {wire::TextField("3"), wire::TextField("1"), wire::TextField("2"),
                        wire::TextField("Cy"), wire::TextField("anybody?")}});
  EXPECT_EQ(box->GetItemCount(), lines);
  // Turning chat off silences the box only: the line from sender 3, seat 2, is still kept in the
  // log.
  EXPECT_EQ(app->GetChatLog()->GetCount(), 1u);
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

TEST_F(OnlineTable, TalkOpensThePushToTalkPopUpOverTheTable) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  bool opened = false;
  // The first step is repeated until the pop-up is there. Without the BACK tap of the second one
  // the toolbar tap would not return.
  StepsInOrder({
      [&] {
        opened = dynamic_cast<social::PushToTalkScreen*>(OverTable()) != nullptr;
        return opened;
      },
      [this] {
        QueueTap(*OverTable(), social::PushToTalkScreen::kBackId);
        return true;
      },
  });
  TapToolbarRow(table::kToolbarTalk);
  EXPECT_TRUE(opened);
  EXPECT_EQ(OverTable(), nullptr);
  EXPECT_TRUE(Table()->IsShowing());
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

TEST_F(SessionEnd, ALostConnectionWhileTheMainMenuIsOverTheTableIsToldOverTheMenu) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  TapToolbarRow(table::kToolbarMainMenu);
  ASSERT_EQ(app->GetCurrentScreen(), app->GetMainMenu());
  ASSERT_NE(app->GetTableScreen(), nullptr) << "the table stays behind the menu";
  // The main menu is the screen in front now, so the box is found as its child, not the table's.
  // No tap is running here, and the wait in ExpectBackAtTheMainMenu moves everything along.
  AnswerEndOfSessionBox();
  ClubEndsSession(2);
  ExpectBackAtTheMainMenu(kLostText);
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

TEST_F(OnlineTable, PicturesOfTheSeatsComeAsIndexesOrAsPicturesAndBrokenOnesAreLeftOut) {
  OpenTable(engine::GAME_NO_LIMIT, false);
  SeatOthers({{2, "Cy"}, {5, "Dee"}});
  // The sender is the seat plus one, as in chat, so "3" is seat 2 and "6" is seat 5.
  const auto binary = [](const char* sender, std::vector<std::uint8_t> attachment) {
    return wire::Packet{10, 1, {wire::TextField(sender), wire::TextField(""), attachment}};
  };
  // Three bytes a pixel: 68 * 50 * 3 = 10200.
  std::vector<std::uint8_t> pixels(68 * 50 * 3, 0x40);
  Deliver(binary("3", online::BuildPictureAttachment(68, 50, pixels)));
  // With a received picture in use the index is -1, so the index and the picture never both claim
  // the seat.
  EXPECT_EQ(Model().GetPlayer(2)->GetPictureIndex(), -1);
  ASSERT_NE(Table()->GetReceivedSeatPicture(2), nullptr);
  EXPECT_NE(Table()->GetSeatPicture(2), nullptr);
  // A picture of another size is kept at the size of the table's pictures.
  Deliver(
      binary("6", online::BuildPictureAttachment(34, 25, std::vector<std::uint8_t>(34 * 25 * 3))));
  ASSERT_NE(Table()->GetReceivedSeatPicture(5), nullptr);
  // The picture came as 34 by 25, half the size both ways, and is stored at the full width of 68.
  EXPECT_EQ(Table()->GetReceivedSeatPicture(5)->GetLogicalWidth(), 68);

  // An index takes the place of the received picture; one that is no built-in picture is 0.
  const auto index = [](const char* sender, const char* value) {
    return wire::Packet{
        6, 2, {wire::TextField(sender), wire::TextField("2"), wire::TextField(value)}};
  };
  Deliver(index("3", "7"));
  EXPECT_EQ(Model().GetPlayer(2)->GetPictureIndex(), 7);
  EXPECT_EQ(Table()->GetReceivedSeatPicture(2), nullptr);
  // Pictures for an empty seat, with a byte count that does not fit, cut short: nothing.
  std::vector<std::uint8_t> lying = online::BuildPictureAttachment(68, 50, pixels);
  lying[24] = 0x01;
  // Sender 1 is seat 0, where nobody sits. The two packets after it go to seat 2, which has a
  // player, so there it is the attachment that has to be refused.
  Deliver(binary("1", online::BuildPictureAttachment(68, 50, pixels)));
  Deliver(binary("3", lying));
  Deliver(binary("3", std::vector<std::uint8_t>(lying.begin(), lying.begin() + 30)));
  EXPECT_EQ(Model().GetPlayer(0), nullptr);
  // The index 7 set earlier is still there: a refused picture must not clear what the seat had.
  EXPECT_EQ(Model().GetPlayer(2)->GetPictureIndex(), 7);
  EXPECT_EQ(Table()->GetReceivedSeatPicture(2), nullptr);
  // There is no built-in picture 15, so seat 5 falls back to 0, and the index also replaces the
  // picture it had received.
  Deliver(index("6", "15"));
  EXPECT_EQ(Model().GetPlayer(5)->GetPictureIndex(), 0);

  // A request for the user's picture is answered to the seat that asked.
  Deliver(wire::Packet{6, 2, {wire::TextField("6"), wire::TextField("4")}});
  EXPECT_TRUE(RunUntil([&] {
    // The whole record is searched and other messages of type 6 are passed over. The answer
    // carries the asker's number, 6, and is of the index kind, 2.
    for (const wire::Message& message : club.Received()) {
      const auto* packet = std::get_if<wire::Packet>(&message);
      if (packet != nullptr && packet->type == 6 && wire::FieldText(packet->fields[0]) == "6" &&
          wire::FieldText(packet->fields[1]) == "2")
        return true;
    }
    return false;
  }));
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

// The sound goes to a mix the test pumps, in place of the device (which stays silent in
// virtual time); the table's voice player then has an output and an input to open.
class OnlineVoice : public OnlineTableTest {
 protected:
  void SetUp() override {
    // The sound is redirected before the application starts, since that is when it begins to use
    // it. TearDown goes the other way round and gives the devices back after the application has
    // ended.
    ASSERT_TRUE(platform::UseManualAudioOutput());
    ASSERT_TRUE(platform::UseManualAudioInput());
    OnlineTableTest::SetUp();
  }
  void TearDown() override {
    OnlineTableTest::TearDown();
    // Expectations rather than assertions, so that the output is given back even when the input
    // fails.
    EXPECT_TRUE(platform::UseDeviceAudioInput());
    EXPECT_TRUE(platform::UseDeviceAudioOutput());
  }
  // The left channel of what the mix plays in the next frames.
  static std::vector<std::int16_t> Played(std::size_t frames) {
    std::vector<std::int16_t> mix(frames * platform::kMixChannels);
    // Takes the next frames out of the mix, so two calls return sound that follows on and never
    // the same stretch twice.
    platform::PumpAudio(mix);
    std::vector<std::int16_t> left;
    // The channels lie side by side in each frame, so stepping by their number picks the first of
    // each.
    for (std::size_t i = 0; i < mix.size(); i += platform::kMixChannels) left.push_back(mix[i]);
    return left;
  }
  // The voice's samples, each four times over at the mix's rate, in what was played.
  static bool Contains(const std::vector<std::int16_t>& played, std::uint8_t sample,
                       std::size_t count) {
    // A byte of 0x90 is 144, and (144 - 128) * 256 = 4096 is the value looked for. For 2205
    // samples it has to occur exactly 8820 times, so both a cut-off message and one played twice
    // fail.
    return static_cast<std::size_t>(std::count(played.begin(), played.end(),
                                               static_cast<std::int16_t>((sample - 128) * 256))) ==
           4 * count;
  }
};

TEST_F(OnlineVoice, AVoiceMessagePlaysAndThePushToTalkButtonPlaysItAgain) {
  // Only the voice plays: no effects, and the menu's music faded out.
  app->GetSettings().SetSoundOn(false);
  game::StopIntroMusic();
  // The music fades over some time, so tenths of a second are pumped until one is silent
  // throughout. Left-over music would be mixed into the samples that are counted later.
  ASSERT_TRUE(RunUntil([] {
    const std::vector<std::int16_t> played = Played(platform::kMixRate / 10);
    return std::all_of(played.begin(), played.end(), [](std::int16_t v) { return v == 0; });
  }));
  OpenTable(engine::GAME_NO_LIMIT, false);
  SeatOthers({{2, "Cy"}});
  framework::Widget* talk = Table()->FindWidget(online::OnlineTableScreen::kPushToTalkId);
  ASSERT_TRUE(talk->IsVisible());
  ASSERT_TRUE(talk->IsDisabled()) << "nothing to play yet";
  // Each byte of the message is the same, which lets the test recognise it in the mix by counting
  // one value.
  const auto voice = [](std::size_t bytes) {
    return wire::Packet{10,
                        1,
                        {wire::TextField("3"), wire::TextField(""),
                         online::BuildVoiceAttachment(std::vector<std::uint8_t>(bytes, 0x90))}};
  };
  // Not shared: nothing plays.
  app->GetSettings().SetVoiceShared(false);
  Deliver(voice(2205));
  EXPECT_FALSE(app->HasWidgetTimer(framework::WidgetTimerId(
      online::OnlineTableScreen::kScreenId, online::OnlineTableScreen::kVoiceTimer)));
  app->GetSettings().SetVoiceShared(true);
  // A fifth of a second: it plays, and the button waits for it to end.
  Deliver(voice(2205));
  // The table's voice timer runs as long as a message is being played, so its presence is the
  // sign.
  const auto playing = [&] {
    return app->HasWidgetTimer(framework::WidgetTimerId(online::OnlineTableScreen::kScreenId,
                                                        online::OnlineTableScreen::kVoiceTimer));
  };
  ASSERT_TRUE(playing());
  EXPECT_TRUE(talk->IsDisabled());
  const auto playsToItsEnd = [&] {
    std::vector<std::int16_t> played;
    const bool ended = RunUntil([&] {
      // A tenth of a second of sound and then 100 ms on the driver's clock: both have to advance
      // together, or the button would come back before or long after the sound has ended.
      const std::vector<std::int16_t> more = Played(4410);
      played.insert(played.end(), more.begin(), more.end());
      driver.RunFor(100);
      return !talk->IsDisabled();
    });
    return ended && Contains(played, 0x90, 2205);
  };
  EXPECT_TRUE(playsToItsEnd());
  // The button plays the message again.
  TapControl(online::OnlineTableScreen::kPushToTalkId);
  EXPECT_TRUE(playing());
  // Collects into a new list, so the replay has to bring the full 8820 samples by itself.
  EXPECT_TRUE(playsToItsEnd());
}

}  // namespace
}  // namespace online_tests
