// The game's own network library against the club: plain TCP on loopback and TLS with a
// certificate made at test time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/net.h"
#include "tests/server/club_fixture.h"
#include "tests/support/test_certificates.h"
#include "wire/fields.h"

namespace club {
namespace {

using namespace std::chrono_literals;

// The library's events, waited for on the test's thread.
class EventQueue {
 public:
  // Called from the client's event callback, while the test waits in Next; the lock covers the
  // queue between them.
  void Push(const platform::NetClientEvent& event) {
    std::lock_guard guard(lock_);
    events_.push_back(event);
    ready_.notify_all();
  }
  std::optional<platform::NetClientEvent> Next(std::chrono::milliseconds timeout = 10s) {
    std::unique_lock guard(lock_);
    // The condition is checked before waiting, so an event pushed earlier is returned at once and
    // a wake-up with an empty queue goes on waiting. The lock is released during the wait, which
    // lets Push in.
    if (!ready_.wait_for(guard, timeout, [this] { return !events_.empty(); })) return std::nullopt;
    auto event = events_.front();
    events_.pop_front();
    return event;
  }

 private:
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<platform::NetClientEvent> events_;
};

class GameClient : public testing::ClubFixture {
 protected:
  // A guest login through the game's client; the first event it gets.
  std::optional<platform::NetClientEvent> LogInWith(platform::NetClient& client, EventQueue& events,
                                                    platform::NetClientConfig net,
                                                    const std::string& user = "",
                                                    const std::string& password = "") {
    // The port is known only once the server runs, so StartClub has to come before this, and any
    // port set by the caller is overwritten.
    net.port = server->Port();
    net.reconnectCount = 1;
    // Set before Setup and Login so that the first answer reaches the queue. The queue is captured
    // by reference and must exist for as long as events can arrive.
    client.SetEventCallback([&events](const platform::NetClientEvent& event) { events.Push(event); });
    EXPECT_TRUE(client.Setup(net));
    EXPECT_TRUE(client.Login(user, password, "device", 11, "1", "PPC"));
    return events.Next();
  }

  // A guest logs in through that configuration and gets the login answer.
  void ExpectGuestLogin(const platform::NetClientConfig& net) {
    platform::NetClient client;
    EventQueue events;
    const auto answer = LogInWith(client, events, net);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, platform::NetClientEvent::Kind::kMessage);
    EXPECT_EQ(answer->packet.type, 1);
    client.Close(0);
  }
};

TEST_F(GameClient, LogsInOverPlainTcpOnLoopbackAndIsSentAwayByASecondLogin) {
  AddPlayer("Ann", "pw");
  StartClub();
  platform::NetClientConfig net;
  net.address = "127.0.0.1";
  platform::NetClient first;
  EventQueue firstEvents;
  const auto answer = LogInWith(first, firstEvents, net, "Ann", "pw");
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->kind, platform::NetClientEvent::Kind::kMessage);
  EXPECT_EQ(answer->packet.type, 1);
  // The answer shows that the first login works, and taking it off the queue makes the next event
  // the one caused by the second login.
  first.Send(wire::Packet{20, 2, {wire::TextField("1"), wire::TextField("1")}});
  EXPECT_EQ(firstEvents.Next()->packet.type, 20);

  platform::NetClient second;
  EventQueue secondEvents;
  // The second login is accepted while the first is still connected; it is the older connection
  // that has to go, and it learns this as a status, not as a message.
  ASSERT_EQ(LogInWith(second, secondEvents, net, "Ann", "pw")->packet.type, 1);
  const auto kicked = firstEvents.Next();
  ASSERT_TRUE(kicked);
  EXPECT_EQ(kicked->kind, platform::NetClientEvent::Kind::kStatus);
  EXPECT_EQ(kicked->status, platform::kNetSignedInElsewhere);
  first.Close(0);
  second.Close(0);
}

TEST_F(GameClient, LogsInOverTlsAndFromTheClubsOwnMachineInPlainTcp) {
  test_support::TestCertificates certificates(folder.path() / "certificates");
  ASSERT_TRUE(certificates.Ok());
  // The server is built from config in StartClub, so the certificate and key have to be set before
  // it.
  config.certificateFile = certificates.ServerCertificate().string();
  config.keyFile = certificates.ServerKey().string();
  StartClub();
  platform::NetClientConfig net;
  net.host = "localhost";
  // The certificate was made for this test, so the client is given the authority to check it
  // against.
  net.caFile = certificates.CaFile().string();
  net.transport = platform::NetTransport::kAlwaysTls;
  ExpectGuestLogin(net);
  // The game on the club's own machine speaks plain TCP to the same port.
  platform::NetClientConfig local;
  local.address = "127.0.0.1";
  ExpectGuestLogin(local);
}

TEST_F(GameClient, ARefusedLoginIsReportedAsRefused) {
  StartClub();
  platform::NetClientConfig net;
  net.address = "127.0.0.1";
  platform::NetClient client;
  EventQueue events;
  // No account was added, so the name is unknown to the club. Login still returns true, as
  // LogInWith expects; the refusal comes afterwards as a status event.
  const auto answer = LogInWith(client, events, net, "Nobody", "x");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->kind, platform::NetClientEvent::Kind::kStatus);
  EXPECT_EQ(answer->status, platform::kNetLoginRefused);
  client.Close(0);
}

}  // namespace
}  // namespace club
