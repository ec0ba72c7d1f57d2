#pragma once
// The real game headless at an online table, logged in to a scripted club over loopback: the
// table model and screen made as the lobby makes them, game events handed to the screen as
// the session hands them, and the club's record of what the table sent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/game_table.h"
#include "online/online_table_screen.h"
#include "tests/game/running_app.h"
#include "tests/support/scripted_club_server.h"
#include "wire/messages.h"

namespace online_tests {

// A game message (type 222) of text fields, as the club sends one.
wire::Packet GameEvent(std::initializer_list<std::string> fields);

class OnlineTableTest : public game_tests::RunningAppTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Logs in to the club and opens a table of the stake as watcher or, as its creator, at
  // seat 0 (whose first show runs the buy-in: the test answers it first).
  void OpenTable(int gameType, bool creator);
  online::OnlineTableScreen* Table() const;
  engine::GameTable& Model() const { return *app->GetTableModel(); }

  // The event straight to the session's listener, as the session delivers one; then the
  // program runs until idle.
  void Deliver(const wire::Packet& packet);
  void DeliverGame(std::initializer_list<std::string> fields) { Deliver(GameEvent(fields)); }
  // The club sends it; the program runs until it has arrived and been handled.
  void ClubSends(const wire::Packet& packet);
  // A status from the club, then it closes the connection.
  void ClubEndsSession(std::int32_t status);

  // The game messages (type 222) the club has received from the table, as field texts.
  std::vector<std::vector<std::string>> SentGameMessages() const;
  // Waits until the table has sent one with these leading fields.
  bool WaitForSent(std::initializer_list<std::string> leading);
  // Runs the program until the test holds or the time is up.
  bool RunUntil(const std::function<bool()>& test,
                std::chrono::milliseconds limit = std::chrono::milliseconds(30000));

  // Seats the other players of a hand: seat and name; chips 100.
  void SeatOthers(std::initializer_list<std::pair<int, std::string>> players);
  // The club answers every buy-in request with 200 taken from a bank of 1000.
  void ClubAnswersBuyIns();
  // The user sits at the seat (the club's answer comes at once) and buys in 200 with OK.
  void SitAndBuyIn(int seat);
  // Taps a control of the table screen; a row of the toolbar, opening it first.
  void TapControl(std::int32_t id);
  void TapToolbarRow(std::int32_t buttonId);
  // A step of the program's nested loops, run again and again (with a short real pause for
  // the network) until it returns true or the time is up.
  void StepUntil(std::function<bool()> step,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(30000));
  // Steps run one after the other, each again and again until it returns true.
  void StepsInOrder(std::vector<std::function<bool()>> steps,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(30000));
  // Queues a tap on a control of a form, to be handled once the step that queues it returns.
  void QueueTap(const framework::Form& form, std::int32_t id);
  // The form over the table, or null.
  framework::Form* OverTable() const;

  test_support::ScriptedClubServer club;

 private:
  void QueueStep(std::function<bool()> step, std::chrono::steady_clock::time_point deadline);
};

}  // namespace online_tests
