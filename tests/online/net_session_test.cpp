/*
 * Checks that network events reach a screen on the GUI thread one at a time, in order and not
 * after their session has ended. OnNetEvent puts an event in the session's queue and has a
 * framework message waiting for it; running the driver pumps the events to the current listener,
 * which notes them as text in received. The last test gets its events from the real client and a
 * scripted club, the others queue them by hand. A listener may end the session from its own
 * handler, so queue and waiting message have to go with it.
 */
#include "online/net_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "online/field_readers.h"
#include "tests/online/session_test_app.h"
#include "tests/support/scripted_club_server.h"

namespace {

using namespace online_tests;
using Strings = std::vector<std::string>;

TEST_F(SessionTest, QueuedEventsReachTheListenerOnePerMessageInArrivalOrder) {
  online::NetSession* session = StartSession();
  session->OnNetEvent(MessageEvent(1, "1"));
  session->OnNetEvent(StatusEvent(4));
  session->OnNetEvent(MessageEvent(222, "7"));
  EXPECT_EQ(session->QueuedCount(), 3u);
  EXPECT_TRUE(NetEventMessageWaiting());

  driver.RunUntilIdle();
  EXPECT_EQ(listener.received, (Strings{"message 1 1", "status 4", "message 222 7"}));
  EXPECT_EQ(session->QueuedCount(), 0u);
  EXPECT_FALSE(NetEventMessageWaiting());
}

TEST_F(SessionTest, EventsWithoutAListenerAreDroppedAndALateMessageIsHarmless) {
  online::NetSession* session = StartSession();
  session->SetListener(nullptr);
  session->OnNetEvent(MessageEvent(1, "1"));
  // Pumping takes the event off the queue even with no listener to hand it to; the second call
  // finds the queue empty and also returns 0.
  EXPECT_EQ(session->PumpNetEvent(), 0);
  EXPECT_EQ(session->QueuedCount(), 0u);
  EXPECT_EQ(session->PumpNetEvent(), 0);

  app.sessions.End();
  EXPECT_EQ(app.sessions.Get(), nullptr);
  // Stands for a message that was still waiting when its session ended: with no session left, it
  // must be handled without effect.
  framework::PostAppMessage(framework::MSG_NET_EVENT, 0, 0);
  driver.RunUntilIdle();
  EXPECT_TRUE(listener.received.empty());
}

TEST_F(SessionTest, ClosingWithTheFlagOrDestroyingDropsWhatIsQueued) {
  online::NetSession* session = StartSession();
  session->OnNetEvent(MessageEvent(2, "x"));
  session->OnNetEvent(StatusEvent(2));
  EXPECT_TRUE(session->Close(1));
  EXPECT_EQ(session->QueuedCount(), 0u);
  EXPECT_FALSE(NetEventMessageWaiting());

  session = StartSession();
  session->OnNetEvent(MessageEvent(2, "y"));
  session->OnNetEvent(MessageEvent(2, "z"));
  // Two events are queued but not pumped, so Reset has to remove their waiting message along with
  // the session.
  app.sessions.Reset();
  EXPECT_FALSE(NetEventMessageWaiting());
  driver.RunUntilIdle();
  EXPECT_TRUE(listener.received.empty());
}

// A listener that ends the session from its connection event: the session is forgotten at
// once and deleted only after its pump has returned (ASan sees any access after that).
TEST_F(SessionTest, AListenerMayEndTheSessionFromItsConnectionEvent) {
  online::NetSession* session = StartSession();
  listener.afterEach = [&](const std::string& event) {
    if (event == "status 2") app.sessions.End();
  };
  session->OnNetEvent(MessageEvent(1, "1"));
  session->OnNetEvent(StatusEvent(2));
  session->OnNetEvent(MessageEvent(222, "late"));
  driver.RunUntilIdle();
  EXPECT_EQ(listener.received, (Strings{"message 1 1", "status 2"}));
  EXPECT_EQ(app.sessions.Get(), nullptr);
  EXPECT_FALSE(NetEventMessageWaiting());
}

// A message handler runs a modal screen; the following events are delivered inside it, and
// one of them ends the session and the modal loop before the first handler returns.
TEST_F(SessionTest, AListenerMayEndTheSessionFromAModalRunInsideAMessageHandler) {
  online::NetSession* session = StartSession();
  ListenerScreen modal(9);
  bool handlerReturned = false;
  // The first message blocks in DoModal, whose loop pumps the rest. There status 4 ends the
  // session and closes the modal, so DoModal returns into a handler whose session is already
  // forgotten; status 2 stays undelivered.
  listener.afterEach = [&](const std::string& event) {
    if (event == "message 4 1") {
      modal.DoModal();
      handlerReturned = true;
    } else if (event == "status 4") {
      app.sessions.End();
      modal.EndModal(102);
    }
  };
  session->OnNetEvent(MessageEvent(4, "1"));
  session->OnNetEvent(MessageEvent(222, "21"));
  session->OnNetEvent(StatusEvent(4));
  session->OnNetEvent(StatusEvent(2));
  driver.RunUntilIdle();
  EXPECT_TRUE(handlerReturned);
  EXPECT_EQ(listener.received, (Strings{"message 4 1", "message 222 21", "status 4"}));
  EXPECT_EQ(app.sessions.Get(), nullptr);
  // The modal was not made the listener, so events pumped in its loop still go to the first
  // screen.
  EXPECT_TRUE(modal.received.empty());
}

TEST_F(SessionTest, ADestroyedScreenIsNeverTheListener) {
  online::NetSession* session = StartSession();
  {
    ListenerScreen passing(5);
    session->SetListener(&passing);
  }
  // The screen's destruction has to clear the pointer, or the next event would be delivered to a
  // dead object.
  EXPECT_EQ(session->GetListener(), nullptr);
  session->OnNetEvent(StatusEvent(2));
  driver.RunUntilIdle();
  EXPECT_TRUE(listener.received.empty());

  // One that is not the listener in force leaves the listener alone.
  session->SetListener(&listener);
  { ListenerScreen other(6); }
  EXPECT_EQ(session->GetListener(), &listener);
}

// One thread queues events at random moments while the GUI thread pumps: none is left
// without a message to deliver it, and the order holds.
TEST_F(SessionTest, EventsQueuedWhileTheGuiPumpsAreAllDeliveredInOrder) {
  online::NetSession* session = StartSession();
  constexpr int kEvents = 3000;
  std::thread library([session] {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 60);
    for (int i = 0; i < kEvents; ++i) {
      session->OnNetEvent(MessageEvent(222, std::to_string(i)));
      // 20 of the 61 possible values cause a pause of up to 60 microseconds, so bursts and gaps
      // alternate while the GUI thread pumps.
      if (pause(random) < 20) std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // A lost event would keep the count below 3000, so the deadline turns a hang into a failure.
  while (listener.received.size() < kEvents && std::chrono::steady_clock::now() < deadline) {
    driver.RunUntilIdle();
  }
  // The join comes before the ASSERT, since returning with a joinable thread would terminate the
  // program; the run after it delivers what is still queued.
  library.join();
  driver.RunUntilIdle();
  ASSERT_EQ(listener.received.size(), static_cast<std::size_t>(kEvents));
  for (int i = 0; i < kEvents; ++i) {
    ASSERT_EQ(listener.received[static_cast<std::size_t>(i)], "message 222 " + std::to_string(i));
  }
  EXPECT_FALSE(NetEventMessageWaiting());
}

// The whole way: the real client against a scripted club on loopback, its events pumped on
// the GUI thread to the screen.
TEST_F(SessionTest, ALoginAndAKickReachTheScreenThroughTheRealClient) {
  test_support::ScriptedClubServer server;
  server.OnLogin({test_support::SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  server.OnPacket(20, {"1", "1"}, {test_support::SendPacket(20, {"0"}), test_support::SendStatus(4),
                                   test_support::CloseAbruptly()});
  ::unsetenv("POKER_CLUB");
  online::GameNetClient* session = StartSession();
  game::NetConfig config{};
  std::strcpy(config.address, "127.0.0.1");
  config.port = server.Port();
  config.reconnectCount = 1;
  ASSERT_FALSE(session->Open(&config));
  ASSERT_TRUE(session->Login("ann", "secret", "device-1", 11, "1", "PPC"));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool promoSent = false;
  while (listener.received.size() < 4 && std::chrono::steady_clock::now() < deadline) {
    driver.RunUntilIdle();
    // The promotion is asked for only once the login answer has arrived, and again each round
    // until the request is accepted.
    if (!promoSent && !listener.received.empty()) promoSent = session->RequestPromo(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(promoSent);
  EXPECT_EQ(listener.received, (Strings{"message 1 1", "message 20 0", "status 4", "status 2"}));
  EXPECT_FALSE(session->SendPlayNow());
}

}  // namespace
