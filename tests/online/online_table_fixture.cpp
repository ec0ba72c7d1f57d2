/*
 * Sets up a table session against a scripted club and gives the tests two ways in: packets handed
 * to the session's listener, or packets sent over the loopback connection. What the table sends
 * back is read from the club's record, polled in real time while the driver runs the program. A
 * tap that opens a form runs that form's loop inside the tap, so the steps that answer the form
 * are queued first and called whenever the program is idle.
 */
#include "tests/online/online_table_fixture.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/container.h"
#include "framework/ui/widget_support.h"
#include "game/chat_log.h"
#include "game/net_session_holder.h"
#include "game/settings.h"
#include "online/game_net_client.h"
#include "online/packet.h"
#include "online/table_session.h"
#include "social/online_table_parts.h"
#include "table/buy_in_screen.h"
#include "table/in_game_toolbar.h"

namespace online_tests {
namespace {

constexpr auto kPollPause = std::chrono::milliseconds(1);

std::vector<std::string> Texts(const wire::Packet& packet) {
  std::vector<std::string> texts;
  for (const wire::Field& field : packet.fields) texts.push_back(wire::FieldText(field));
  return texts;
}

bool StartsWith(const std::vector<std::string>& fields,
                std::initializer_list<std::string> leading) {
  // The length check comes first because std::equal reads as many fields as there are leading
  // ones: {"5"} against {"5", "2"} would run past the end.
  if (fields.size() < leading.size()) return false;
  return std::equal(leading.begin(), leading.end(), fields.begin());
}

}  // namespace

wire::Packet GameEvent(std::initializer_list<std::string> fields) {
  wire::Packet packet{222, 2, {}};
  for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
  return packet;
}

void OnlineTableTest::SetUp() {
  ::unsetenv("POKER_CLUB");
  RunningAppTest::SetUp();
  social::RegisterOnlineTable(*app);
  ASSERT_NE(EndSplash(), nullptr);
  // The login answer is scripted before a test can call OpenTable, whose Login needs it.
  club.OnLogin({test_support::SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
}

void OnlineTableTest::ClubAnswersBuyIns() {
  // Every buy-in of 200 is taken from a bank of 1000.
  club.OnPacket(222, {"10"}, {test_support::SendPacket(222, {"10", "1", "200.00", "800.00"})});
}

void OnlineTableTest::TearDown() { RunningAppTest::TearDown(); }

// Connects, logs in, gives the session to the application and then builds the table, since the
// table works on the application's session. A failed ASSERT leaves only this function, so the
// calling test still goes on.
void OnlineTableTest::OpenTable(int gameType, bool creator) {
  game::NetConfig config{};
  std::strcpy(config.address, "127.0.0.1");
  config.port = club.Port();
  config.reconnectCount = 1;
  auto session =
      std::make_unique<online::GameNetClient>(std::make_unique<platform::NetClient>(), nullptr);
  // Open tells success by a false result, Login by a true one.
  ASSERT_FALSE(session->Open(&config));
  ASSERT_TRUE(session->Login("ann", "secret", "device-1", 11, "1", "PPC"));
  app->GetNetSession().Set(std::move(session));
  ASSERT_TRUE(club.WaitForLogin());

  // As the lobby does once the club said yes.
  online::OpenTable(*app, gameType, creator);
  ASSERT_NE(Table(), nullptr);
  // Set before Show, so that the bank is in place when a creator's first show runs the buy-in.
  if (creator) app->GetTableModel()->GetMyPlayer()->SetAvailable(1000.0);
  Table()->Show();
  driver.RunUntilIdle();
}

online::OnlineTableScreen* OnlineTableTest::Table() const {
  return dynamic_cast<online::OnlineTableScreen*>(app->GetTableScreen());
}

void OnlineTableTest::Deliver(const wire::Packet& packet) {
  auto* session = static_cast<online::NetSession*>(app->GetNetSession().Get());
  ASSERT_NE(session, nullptr);
  ASSERT_NE(session->GetListener(), nullptr);
  // The listener is looked up at each call, so a test that has set another one gets the packet
  // there.
  session->GetListener()->OnNetMessage(session, online::Packet::FromWire(packet));
  driver.RunUntilIdle();
}

void OnlineTableTest::ClubSends(const wire::Packet& packet) {
  // The table answers every keep-alive in turn, so once this one is answered everything sent
  // before it has been handled.
  const auto answers = [this] {
    std::size_t count = 0;
    for (const auto& fields : SentGameMessages()) count += StartsWith(fields, {"20", "2"});
    return count;
  };
  // Counted before sending, or an earlier answer would pass for this one: with 2 answers on
  // record, the wait ends at 3.
  const std::size_t before = answers();
  club.Run({test_support::Send(packet), test_support::SendPacket(222, {"20", "2"})});
  EXPECT_TRUE(RunUntil([&] { return answers() > before; }));
}

void OnlineTableTest::ClubEndsSession(std::int32_t status) {
  club.Run({test_support::SendStatus(status), test_support::CloseAbruptly()});
}

std::vector<std::vector<std::string>> OnlineTableTest::SentGameMessages() const {
  std::vector<std::vector<std::string>> sent;
  for (const wire::Message& message : club.Received()) {
    const auto* packet = std::get_if<wire::Packet>(&message);
    if (packet != nullptr && packet->type == 222) sent.push_back(Texts(*packet));
  }
  return sent;
}

// The club's whole record is searched, so a matching message from before the call satisfies this
// at once. Use a count where a repeat matters.
bool OnlineTableTest::WaitForSent(std::initializer_list<std::string> leading) {
  return RunUntil([&] {
    for (const auto& fields : SentGameMessages()) {
      if (StartsWith(fields, leading)) return true;
    }
    return false;
  });
}

// The test is tried before the program runs at all, and the limit is real time, not the driver's.
// Running out of time returns false without a failure of its own, so callers wrap the call in an
// expectation.
bool OnlineTableTest::RunUntil(const std::function<bool()>& test, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!test()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollPause);
    driver.RunUntilIdle();
  }
  return true;
}

void OnlineTableTest::SeatOthers(std::initializer_list<std::pair<int, std::string>> players) {
  for (const auto& [seat, name] : players) {
    // The name has to come before the chips, because a buy-in at an empty seat changes nothing.
    DeliverGame({"14", "3", std::to_string(seat), name});
    DeliverGame({"10", "3", std::to_string(seat), "100.00"});
  }
}

void OnlineTableTest::TapControl(std::int32_t id) { TapWidget(*Table(), id); }

void OnlineTableTest::TapToolbarRow(std::int32_t buttonId) {
  if (!Table()->IsToolbarOpen()) TapControl(online::OnlineTableScreen::kToolbarButtonId);
  auto* toolbar =
      static_cast<framework::Container*>(Table()->FindWidget(table::GameBoardToolbar::kControlId));
  framework::Widget* row = toolbar->FindChild(buttonId);
  ASSERT_NE(row, nullptr) << buttonId;
  const framework::POINT at = framework::AbsolutePosition(*row);
  driver.Tap(at.x + row->GetWidth() / 2, at.y + row->GetHeight() / 2);
}

void OnlineTableTest::QueueTap(const framework::Form& form, std::int32_t id) {
  const framework::Widget* widget = form.FindWidget(id);
  ASSERT_NE(widget, nullptr) << id;
  const framework::POINT at = framework::AbsolutePosition(*widget);
  // The point is fixed now and used later, so the form must not move before the tap is handled.
  driver.PenDown(at.x + widget->GetWidth() / 2, at.y + widget->GetHeight() / 2);
  driver.PenUp(at.x + widget->GetWidth() / 2, at.y + widget->GetHeight() / 2);
}

framework::Form* OnlineTableTest::OverTable() const {
  return Table() != nullptr ? Table()->GetActiveChild() : nullptr;
}

void OnlineTableTest::StepUntil(std::function<bool()> step, std::chrono::milliseconds limit) {
  QueueStep(std::move(step), std::chrono::steady_clock::now() + limit);
}

void OnlineTableTest::StepsInOrder(std::vector<std::function<bool()>> steps,
                                   std::chrono::milliseconds limit) {
  auto next = std::make_shared<std::size_t>(0);
  StepUntil(
      [steps = std::move(steps), next, deadline = std::chrono::steady_clock::now() + limit] {
        // At most one step ends per call, so a tap queued by one step is handled before the next
        // step is tried. The counter is shared because the step is copied each time it is queued.
        if (*next < steps.size() && steps[*next]()) ++*next;
        if (*next < steps.size() && std::chrono::steady_clock::now() > deadline)
          ADD_FAILURE() << "step " << *next << " of " << steps.size() << " never came to its end";
        return *next == steps.size();
      },
      limit);
}

void OnlineTableTest::QueueStep(std::function<bool()> step,
                                std::chrono::steady_clock::time_point deadline) {
  // The step queues itself again until it is done or late. Each round copies it, so state that it
  // changes has to sit behind a pointer or a reference.
  driver.WhenIdle([this, step, deadline] {
    if (step()) return;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "a step of the test never came to its end";
      return;
    }
    std::this_thread::sleep_for(kPollPause);
    QueueStep(step, deadline);
  });
}

void OnlineTableTest::SitAndBuyIn(int seat) {
  const std::string s = std::to_string(seat);
  ClubAnswersBuyIns();
  // Both club answers and the step for the buy-in form stand ready before the seat is tapped,
  // because the tap goes straight on into the buy-in.
  club.OnPacket(222, {"14", s}, {test_support::SendPacket(222, {"14", "2", s, "1000.00"})});
  auto tapped = std::make_shared<bool>(false);
  StepUntil([this, tapped] {
    if (!*tapped) {
      auto* buyIn = dynamic_cast<table::BuyInScreen*>(OverTable());
      if (buyIn == nullptr) return false;
      QueueTap(*buyIn, table::BuyInScreen::kOkId);
      *tapped = true;
      return false;
    }
    // The step ends when the form has closed, not when OK was tapped, so the purchase is over by
    // then.
    return OverTable() == nullptr;
  });
  TapControl(table::ids::kSitButton + seat);
  driver.RunUntilIdle();
}

}  // namespace online_tests
