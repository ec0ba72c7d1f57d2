// The real game headless at a table of the real club, in this process on a loopback port,
// with two scripted players and the house's computer players: the user plays ten hands and
// more by taps, and the chips the game shows stay the club's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/player.h"
#include "engine/text_log.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/widget_support.h"
#include "game/amount_slider.h"
#include "game/chat_log.h"
#include "game/glow_rich_edit.h"
#include "game/message_box_dialog.h"
#include "game/screen_base.h"
#include "game/settings.h"
#include "online/game_net_client.h"
#include "online/online_table_screen.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "online/table_session.h"
#include "platform/text_codec.h"
#include "server/club_log.h"
#include "server/club_server.h"
#include "server/password_hash.h"
#include "social/chat_phrase_picker.h"
#include "social/chat_screen.h"
#include "social/online_table_parts.h"
#include "social/smiley_picker.h"
#include "table/bet_amount_box.h"
#include "table/buy_in_screen.h"
#include "table/in_game_toolbar.h"
#include "tests/game/running_app.h"
#include "tests/platform/temp_folder.h"
#include "tests/server/club_fixture.h"

namespace online_tests {
namespace {

using namespace std::chrono_literals;
using club::testing::CallingPlayer;
using test_support::ClubWireClient;

// The chips of every seat at one moment.
using SeatChips = std::map<int, double>;

// The chips each seat started a hand with, as the game wrote them into the hand's history
// from the club's new-hand message: "Seat 4: Bob ($150.00)".
SeatChips ChipsAtHandStart(const engine::TextLog& log) {
  SeatChips chips;
  for (int n = 0; n < log.GetLineCount(); ++n) {
    const std::string line = platform::Utf16ToUtf8(log.GetLine(n)->text);
    int seat = 0;
    char name[32] = {};
    double amount = 0.0;
    if (std::sscanf(line.c_str(), "Seat %d: %31s ($%lf)", &seat, name, &amount) == 3)
      chips[seat - 1] = amount;
  }
  return chips;
}

// Keeps the types of the messages the session hands it, as the login screen would see them.
class MessageWatch : public game::ScreenBase {
 public:
  MessageWatch() : ScreenBase(9, 0, 0, 320, 240, nullptr) {}
  std::int32_t OnNetMessage(online::NetSession*, const online::Packet& packet) override {
    types.push_back(packet.GetType());
    return 1;
  }
  std::vector<std::int32_t> types;
};

class ClubTable : public game_tests::RunningAppTest {
 protected:
  void SetUp() override {
    ::unsetenv("POKER_CLUB");
    club::SetLogQuiet(true);
    RunningAppTest::SetUp();
    social::RegisterOnlineTable(*app);
    ASSERT_NE(EndSplash(), nullptr);
    std::string error;
    store = club::ClubStore::Open((folder.path() / "club.db").string(), &error);
    ASSERT_TRUE(store) << error;
    for (const char* name : {"Ann", "Bob", "Cy"}) {
      const auto hash = club::HashPassword("pw", club::HashStrength::Minimal);
      ASSERT_TRUE(hash);
      ASSERT_EQ(store->AddPlayer(name, *hash, club::kNewBank), club::ClubStore::AddResult::Added);
    }
    club::ClubConfig config;
    config.port = 0;
    config.dataFolder = folder.path();
    config.openTables = false;
    config.threads = 2;
    config.lobby.housePlayers = 2;
    club::TableTiming& timing = config.lobby.timing;
    timing.actionClock = 2s;
    timing.turnGrace = 1s;
    timing.houseThink = 10ms;
    timing.streetPause = 10ms;
    timing.handPause = 200ms;
    server = std::make_unique<club::ClubServer>(config, *store);
    ASSERT_TRUE(server->Start(&error)) << error;
  }

  void TearDown() override {
    RunningAppTest::TearDown();
    if (server) {
      server->Stop();
      server->Wait();
    }
  }

  online::OnlineTableScreen* Table() const {
    return dynamic_cast<online::OnlineTableScreen*>(app->GetTableScreen());
  }
  framework::Form* OverTable() const { return Table() ? Table()->GetActiveChild() : nullptr; }
  bool Shown(std::int32_t id) const {
    return Table() != nullptr && Table()->FindWidget(id)->IsVisible();
  }
  std::u16string Caption(std::int32_t id) const {
    return static_cast<framework::Button*>(Table()->FindWidget(id))->GetText();
  }

  // The game logs in as Ann, creates a no-limit table and sits at it as its creator does,
  // buying in 200 on the first show.
  void CreateTableAndBuyIn() {
    game::NetConfig config{};
    std::strcpy(config.address, "127.0.0.1");
    config.port = server->Port();
    config.reconnectCount = 1;
    MessageWatch watch;
    auto session =
        std::make_unique<online::GameNetClient>(std::make_unique<platform::NetClient>(), &watch);
    ASSERT_FALSE(session->Open(&config));
    ASSERT_TRUE(session->Login("Ann", "pw", "device-1", 11, "1", "PPC"));
    online::GameNetClient* client = session.get();
    app->GetNetSession().Set(std::move(session));
    const auto received = [&](std::int32_t type) {
      for (int n = 0; n < 5000; ++n) {
        driver.RunUntilIdle();
        if (std::find(watch.types.begin(), watch.types.end(), type) != watch.types.end())
          return true;
        std::this_thread::sleep_for(1ms);
      }
      return false;
    };
    ASSERT_TRUE(received(online::PACKET_LOGIN_REPLY));
    online::ChunkList stake;
    stake.AppendText("2");
    ASSERT_TRUE(client->SendCreateTable(stake));
    // As the lobby does once the club said yes.
    ASSERT_TRUE(received(online::PACKET_CREATE_TABLE));
    client->SetListener(nullptr);
    online::OpenTable(*app, engine::GAME_NO_LIMIT, true);
    ASSERT_NE(Table(), nullptr);
    // OK once the club has told the bank; then the wait for the club's answer.
    auto tapped = std::make_shared<bool>(false);
    StepWhile([this, tapped] {
      auto* buyIn = dynamic_cast<table::BuyInScreen*>(OverTable());
      if (*tapped) return OverTable() != nullptr;
      if (buyIn == nullptr || app->GetTableModel()->GetMyPlayer()->GetAvailable() == 0.0)
        return true;
      QueueTap(*buyIn, table::BuyInScreen::kOkId);
      *tapped = true;
      return true;
    });
    Table()->Show();
    driver.RunUntilIdle();
    ASSERT_NEAR(app->GetTableModel()->GetMyPlayer()->GetChips(), 200.0, 0.001);
  }

  // A scripted player joins the table, watches, sits at the seat and buys in 150.
  std::unique_ptr<ClubWireClient> JoinAndSit(const std::string& name, int seat) {
    auto client = std::make_unique<ClubWireClient>();
    EXPECT_TRUE(client->LogIn(server->Port(), name, "pw"));
    client->SendPacket(4, {"t,1", "15"});
    EXPECT_TRUE(client->WaitForPacket(4, {"1"}));
    client->SendGame({"13"});
    client->SendGame({"14", std::to_string(seat)});
    EXPECT_TRUE(client->WaitForPacket(222, {"14", "2"}));
    client->SendGame({"10", "150.0000000000"});
    EXPECT_TRUE(client->WaitForPacket(222, {"10", "1"}));
    return client;
  }

  void QueueTap(const framework::Form& form, std::int32_t id) {
    const framework::Widget* widget = form.FindWidget(id);
    ASSERT_NE(widget, nullptr) << id;
    const framework::POINT at = framework::AbsolutePosition(*widget);
    driver.PenDown(at.x + widget->GetWidth() / 2, at.y + widget->GetHeight() / 2);
    driver.PenUp(at.x + widget->GetWidth() / 2, at.y + widget->GetHeight() / 2);
  }
  // A step of the nested loops, again with a short real pause while it returns true.
  void StepWhile(std::function<bool()> step, std::chrono::steady_clock::time_point deadline = {}) {
    if (deadline == std::chrono::steady_clock::time_point{})
      deadline = std::chrono::steady_clock::now() + 30s;
    driver.WhenIdle([this, step, deadline] {
      if (!step()) return;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "a step never ended";
        return;
      }
      std::this_thread::sleep_for(1ms);
      StepWhile(step, deadline);
    });
  }
  void TapToolbarRow(std::int32_t buttonId) {
    TapWidget(*Table(), online::OnlineTableScreen::kToolbarButtonId);
    auto* toolbar = static_cast<framework::Container*>(
        Table()->FindWidget(table::GameBoardToolbar::kControlId));
    framework::Widget* row = toolbar->FindChild(buttonId);
    const framework::POINT at = framework::AbsolutePosition(*row);
    driver.Tap(at.x + row->GetWidth() / 2, at.y + row->GetHeight() / 2);
  }

  // The user's move when the table offers one: every blind asked is posted; early on one bet
  // or raise through the bet box, one fold and one turn let run out, each as soon as it can
  // be; else a check or a call.
  void Act(int hand) {
    if (Caption(table::ids::kRaiseButton) == u"PSB" ||
        Caption(table::ids::kRaiseButton) == u"PBB") {
      TapWidget(*Table(), table::ids::kRaiseButton);
    } else if (bets == 0 && !Table()->FindWidget(table::ids::kRaiseButton)->IsDisabled()) {
      BetThroughTheBox();
    } else if (folds == 0 && hand >= 2) {
      TapWidget(*Table(), table::ids::kFoldButton);
      ++folds;
    } else if (timeouts == 0 && hand >= 3) {
      // The game's countdown runs out; the club acts for the user when its own clock does.
      driver.RunFor(30000);
      ++timeouts;
    } else {
      TapWidget(*Table(), table::ids::kCallButton);
    }
  }

  void BetThroughTheBox() {
    StepWhile([this] {
      framework::Form* box = OverTable();
      if (box == nullptr || box->GetId() != table::SliderMessageBox::kOnlinePopupId) return true;
      auto* slider = static_cast<table::SliderMessageBox*>(box)->GetSlider();
      const framework::POINT at = framework::AbsolutePosition(*slider);
      driver.Drag(at.x + 48, at.y + 14, at.x + 50, at.y + 14, 2);
      QueueTap(*box, table::SliderMessageBox::kDoneId);
      return false;
    });
    TapWidget(*Table(), table::ids::kRaiseButton);
    ++bets;
  }

  SeatChips ShownChips() const {
    SeatChips chips;
    for (int seat = 0; seat < engine::kSeatCount; ++seat) {
      if (engine::Player* player = app->GetTableModel()->GetPlayer(seat))
        chips[seat] = player->GetChips();
    }
    return chips;
  }

  TempFolder folder;
  std::unique_ptr<club::ClubStore> store;
  std::unique_ptr<club::ClubServer> server;
  int folds = 0;
  int bets = 0;
  int timeouts = 0;
};

TEST_F(ClubTable, TheUserPlaysTenHandsByTapsAndTheGameShowsTheClubsChips) {
  CreateTableAndBuyIn();
  auto bob = JoinAndSit("Bob", 3);
  auto cy = JoinAndSit("Cy", 5);
  CallingPlayer bobPlays{bob.get(), 3};
  CallingPlayer cyPlays{cy.get(), 5};
  // Each scripted player takes everything that has come for it, then the game.
  const auto playRound = [&] {
    for (int n = 0; n < 64; ++n) {
      ASSERT_TRUE(bobPlays.Step(0ms));
      ASSERT_TRUE(cyPlays.Step(0ms));
    }
    driver.RunUntilIdle();
    ASSERT_NE(Table(), nullptr) << "the table went";
  };

  // Ten hands and more; at every hand's end the chips the game shows are kept, with the
  // number of the hand, to be held against the chips the club deals the next hand with.
  std::vector<std::pair<int, SeatChips>> shownAtHandEnd;
  bool dealerShown = false;
  int handsSeen = 0;
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (handsSeen < 12 && std::chrono::steady_clock::now() < deadline) {
    ASSERT_NO_FATAL_FAILURE(playRound());
    const bool dealer = Shown(table::ids::kDealerButton);
    if (dealerShown && !dealer) {
      shownAtHandEnd.emplace_back(app->GetTableModel()->GetHandState().GetStoredHandLogCount(),
                                  ShownChips());
    }
    if (!dealerShown && dealer) {
      ++handsSeen;
      // The seat options: show the hand at showdown, and sit a hand or two out.
      if (handsSeen == 5) TapToolbarRow(25);
      if (handsSeen == 7 || handsSeen == 9) TapToolbarRow(17);
    }
    dealerShown = dealer;
    if (Shown(table::ids::kFoldButton) && OverTable() == nullptr) Act(handsSeen);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_GE(handsSeen, 10);
  EXPECT_FALSE(app->GetTableModel()->GetMyPlayer()->IsSittingOut());
  EXPECT_GT(folds, 0);
  EXPECT_GT(bets, 0);
  EXPECT_GT(timeouts, 0);

  // Hand k ended with the chips hand k + 1 starts with; a seat the house bought in again after
  // it lost everything starts with the new chips.
  const engine::HandState& hand = app->GetTableModel()->GetHandState();
  int compared = 0;
  for (const auto& [ended, shown] : shownAtHandEnd) {
    if (ended + 1 >= hand.GetStoredHandLogCount()) continue;
    const SeatChips dealt = ChipsAtHandStart(*hand.GetStoredHandLog(ended + 1));
    for (const auto& [seat, chips] : shown) {
      if (chips == 0.0 || !dealt.count(seat)) continue;
      EXPECT_NEAR(chips, dealt.at(seat), 0.001) << "hand " << ended << " seat " << seat;
      ++compared;
    }
  }
  EXPECT_GE(compared, 30);
  EXPECT_EQ(store->TotalChips(), 0);

  // Leaving the table sends the user's chips home. The user sits out first and leaves during
  // a hand dealt without them: leaving in a hand of one's own leaves its bets in the pot,
  // and a hand the club has begun can still be on its way to the game.
  TapToolbarRow(17);
  int handStarts = 0;
  const auto sittingOut = std::chrono::steady_clock::now() + 60s;
  while (handStarts < 2 && std::chrono::steady_clock::now() < sittingOut) {
    ASSERT_NO_FATAL_FAILURE(playRound());
    const bool dealer = Shown(table::ids::kDealerButton);
    if (!dealerShown && dealer) ++handStarts;
    dealerShown = dealer;
    if (Shown(table::ids::kFoldButton) && OverTable() == nullptr) Act(handsSeen);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(handStarts, 2);
  ASSERT_TRUE(app->GetTableModel()->GetMyPlayer()->IsSittingOut());
  const double home = app->GetTableModel()->GetMyPlayer()->GetChips() +
                      app->GetTableModel()->GetMyPlayer()->GetAvailable();
  TapToolbarRow(table::kToolbarLeaveTable);
  EXPECT_EQ(app->GetTableScreen(), nullptr);
  EXPECT_EQ(app->GetTableModel(), nullptr);
  ASSERT_NE(app->GetLobby(), nullptr);
  EXPECT_EQ(app->GetCurrentScreen(), app->GetLobby());
  const club::AccountId ann = store->FindPlayer("Ann")->id;
  const auto arrived = [&] {
    return store->Bank(ann).value_or(0) == club::Cents(home * 100 + 0.5);
  };
  for (int n = 0; n < 2000 && !arrived(); ++n) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(arrived()) << store->Bank(ann).value_or(-1) << " " << home;
  EXPECT_EQ(store->TotalChips(), 0);
}

}  // namespace
}  // namespace online_tests

namespace online_tests {
namespace {

TEST_F(ClubTable, ChatGoesBothWaysWithACannedPhraseAndSmileys) {
  app->GetSettings().SetGuest(false);
  app->GetSettings().SetUserName(u"Ann");
  CreateTableAndBuyIn();
  auto bob = JoinAndSit("Bob", 3);
  // Ann: the chat screen, the first canned phrase, the first smiley, SEND, BACK.
  auto step = std::make_shared<int>(0);
  StepWhile([this, step] {
    auto* chat = dynamic_cast<social::ChatScreen*>(OverTable());
    if (chat == nullptr) return true;
    framework::Form* over = chat->GetActiveChild();
    switch (*step) {
      case 0:
        QueueTap(*chat, social::ChatScreen::kPhrasePickerId);
        break;
      case 1:
        if (dynamic_cast<social::ChatPhrasePicker*>(over) == nullptr) return true;
        driver.PenDown(120, 47);
        driver.PenUp(120, 47);
        break;
      case 2:
        if (over != nullptr) return true;
        QueueTap(*chat, social::ChatScreen::kSmileyPickerId);
        break;
      case 3:
        if (dynamic_cast<social::SmileyPicker*>(over) == nullptr) return true;
        driver.PenDown(62, 154);
        driver.PenUp(62, 154);
        break;
      case 4:
        if (over != nullptr || chat->GetEntry()->GetText() != u"Hello:)") return true;
        QueueTap(*chat, social::ChatScreen::kSendId);
        break;
      case 5:
        if (!chat->GetEntry()->GetText().empty()) return true;
        QueueTap(*chat, social::ChatScreen::kBackId);
        return false;
    }
    ++*step;
    return true;
  });
  TapWidget(*Table(), online::OnlineTableScreen::kChatTapId);
  const auto line = bob->WaitForPacket(6, {"1", "1"});
  ASSERT_TRUE(line);
  EXPECT_EQ(test_support::PacketLine(*line), "6|1|1|0|Ann|Hello:)");

  // Bob's line comes to the game's log and chat box from his seat.
  bob->SendPacket(6, {"", "1", "3", "Bob", "hi (y)"});
  game::ChatLog* log = app->GetChatLog();
  for (int n = 0; n < 5000 && log->GetCount() < 2; ++n) {
    driver.RunUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(log->GetCount(), 2u);
  EXPECT_EQ(log->GetEntry(1).seat, 3);
  EXPECT_EQ(log->GetEntry(1).name, u"Bob");
  EXPECT_EQ(log->GetEntry(1).text, u"hi (y)");
  EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen("ClubTable.chatBox")));
}

TEST_F(ClubTable, ASecondLoginOfTheUserElsewhereSendsTheTableBackToTheMainMenu) {
  CreateTableAndBuyIn();
  std::u16string said;
  StepWhile(
      [this, &said] {
        framework::Form* front = framework::GetApplication()->GetCurrentScreen();
        auto* box = dynamic_cast<game::MessageBoxDialog*>(front->GetActiveChild());
        if (box == nullptr) return true;
        said = box->GetText();
        QueueTap(*box, game::IDOK);
        return false;
      },
      std::chrono::steady_clock::now() + 20s);
  ClubWireClient elsewhere;
  ASSERT_TRUE(elsewhere.LogIn(server->Port(), "Ann", "pw"));
  for (int n = 0; n < 10000 && app->GetTableScreen() != nullptr; ++n) {
    driver.RunUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(app->GetTableScreen(), nullptr);
  EXPECT_EQ(said, u"You  have  signed  in  on  another  device.");
  EXPECT_EQ(app->GetCurrentScreen(), app->GetMainMenu());
  EXPECT_EQ(store->TotalChips(), 0);
}

}  // namespace
}  // namespace online_tests
