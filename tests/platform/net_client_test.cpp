/*
 * Runs the network client against a scripted server on the loopback address and checks what each
 * side sees. A test scripts the server's answers, connects, waits on the event log or on the
 * server's received messages, and then compares. Client and server work in the background, so
 * tests wait for a condition with a time limit, and sleep only to show that nothing more arrives.
 * Together they cover login, the ways a connection ends, fallback addresses, time limits, queue
 * overflow, and closing.
 */
#include "platform/net.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/net_event_log.h"
#include "tests/support/scripted_club_server.h"

namespace {

using namespace net_test;
using platform::NetClient;
using test_support::ScriptedClubServer;
using test_support::ServerOptions;

// Used to show that no login went out to a peer that failed the handshake.
bool HasLogin(const std::vector<wire::Message>& received) {
  for (const wire::Message& message : received) {
    if (std::holds_alternative<wire::Login>(message)) return true;
  }
  return false;
}

// Each match adds true, which counts as 1.
std::size_t CountOf(const std::vector<wire::Message>& received, auto predicate) {
  std::size_t count = 0;
  for (const wire::Message& message : received) count += predicate(message);
  return count;
}

// Builds a packet of text fields, for sending and for comparing with what arrived.
wire::Packet TextPacket(std::int32_t type, std::vector<std::string> fields, std::int32_t channel = 2) {
  wire::Packet packet{type, channel, {}};
  for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
  return packet;
}

TEST(NetClientTest, LogsInSendsReceivesAndSaysByeWhenClosed) {
  ScriptedClubServer server;
  // The script is set before the client connects, so the answer is ready when the login comes in.
  server.OnLogin({test_support::SendPacket(1, kLoginAccepted)});
  server.OnPacket(20, {"1", "1"}, {test_support::SendPacket(20, {"1", "", "Welcome"})});

  LoggedClient net;
  ASSERT_TRUE(net.Connect(LoopbackConfig(server.Port())));
  ASSERT_TRUE(net.log.WaitForPackets(1));
  EXPECT_EQ(net.log.Packets()[0], TextPacket(1, kLoginAccepted));

  const std::vector<wire::Message> received = server.Received();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0], wire::Message(wire::Login{"ann", "secret", "device-1", "11", "1", "PPC"}));

  // An empty field and the bytes 0 and 255 show that fields travel by length and are not cut at a
  // zero.
  const wire::Packet binary{10, 1, {wire::TextField(""), wire::Field{0, 1, 2, 255}}};
  ASSERT_TRUE(net.client.Send(TextPacket(20, {"1", "1"})));
  ASSERT_TRUE(net.client.Send(binary));
  ASSERT_TRUE(net.log.WaitForPackets(2));
  EXPECT_EQ(net.log.Packets()[1], TextPacket(20, {"1", "", "Welcome"}));
  // A successful Send says nothing about arrival, so the test waits until the login and both
  // packets are in; the binary one is then at index 2.
  ASSERT_TRUE(server.WaitFor([&](const auto& r) { return r.size() >= 3; }));
  EXPECT_EQ(server.Received()[2], wire::Message(binary));

  EXPECT_TRUE(net.client.Close(0));
  // At least three messages have been received by now, so back() has something to return.
  EXPECT_TRUE(server.WaitFor([](const auto& r) { return std::holds_alternative<wire::Bye>(r.back()); }));
  // A connection the client closes itself gives no status; those are kept for endings it did not
  // ask for.
  EXPECT_TRUE(net.log.Statuses().empty());
  // Closing twice is allowed, but sending after it is refused.
  EXPECT_TRUE(net.client.Close(0));
  EXPECT_FALSE(net.client.Send(TextPacket(2, {"1|2|3"})));
}

// How a connection ends, as the client reports it: exactly these statuses, nothing after.
TEST(NetClientTest, EachEndingDeliversItsFinalStatusesExactly) {
  const struct {
    const char* name;
    test_support::ServerScript onLogin;
    // The statuses expected, in order. A refused login ends with its own status 0 and nothing
    // after it, while after an accepted login a status from the server is followed by 2 when the
    // link goes. Broken and unknown frames end the link with 2, just as an abrupt close does.
    std::vector<std::int32_t> statuses;
  } cases[] = {
      {"login refused", {test_support::SendStatus(0), test_support::CloseAbruptly()}, {0}},
      {"signed in elsewhere", {test_support::SendPacket(1, kLoginAccepted), test_support::SendStatus(4),
                               test_support::CloseAbruptly()}, {4, 2}},
      {"abrupt close", {test_support::CloseAbruptly()}, {2}},
      {"bye", {test_support::Send(wire::Bye{})}, {2}},
      {"malformed frame", {test_support::SendRaw({0, 0, 0, 0})}, {2}},
      {"unknown kind", {test_support::SendRaw({1, 0, 0, 0, 0x42})}, {2}},
      {"status from the server's list of losses", {test_support::SendStatus(12), test_support::CloseAbruptly()}, {12, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedClubServer server;
    server.OnLogin(c.onLogin);
    LoggedClient net;
    ASSERT_TRUE(net.Connect(LoopbackConfig(server.Port())));
    // Waits for the expected number only; the pause after it gives a surplus status time to show
    // up in the comparison.
    ASSERT_TRUE(net.log.WaitForStatuses(c.statuses.size()));
    // Anything more would come right after.
    std::this_thread::sleep_for(milliseconds(150));
    EXPECT_EQ(net.log.Statuses(), c.statuses);
    EXPECT_EQ(net.log.Events().back().kind, platform::NetClientEvent::Kind::kStatus);
    // The client refuses to send once the final status is out, even before Close is called.
    EXPECT_FALSE(net.client.Send(TextPacket(2, {"1|2|3"})));
    EXPECT_TRUE(net.client.Close(0));
  }
}

TEST(NetClientTest, NobodyToTalkToGivesCouldNotConnectOnce) {
  const struct {
    const char* name;
    ServerOptions options;
  } cases[] = {
      {"wrong magic", {.preamble = wire::Bytes{'H', 'T', 'T', 'P', '/', '1', '.', '1'}}},
      {"other major version", {.preamble = wire::Bytes{'R', 'V', 'N', 'P', 2, 0, 0, 0}}},
      {"no preamble", {.sendPreamble = false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedClubServer server(c.options);
    LoggedClient net;
    platform::NetClientConfig config = LoopbackConfig(server.Port());
    // Shortened so that the server that sends no preamble is given up after 300 ms.
    config.timeouts.handshakeMs = 300;
    ASSERT_TRUE(net.Connect(config));
    ASSERT_TRUE(net.log.WaitForStatus());
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(net.log.Statuses(), std::vector<std::int32_t>{platform::kNetCouldNotConnect});
    // The login carries the password, so it must wait until the server's preamble has been
    // accepted.
    EXPECT_FALSE(HasLogin(server.Received()));
  }

  // Nobody listening, in every one of three rounds and at both addresses.
  LoggedClient net;
  // Three rounds over two addresses make six failed attempts, yet only one status may come out of
  // them.
  platform::NetClientConfig config = LoopbackConfig(test_support::UnusedLoopbackPort());
  config.fallbackAddress = "::1";
  config.reconnectCount = 3;
  config.reconnectDelayMs = 20;
  ASSERT_TRUE(net.Connect(config));
  ASSERT_TRUE(net.log.WaitForStatus());
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_EQ(net.log.Statuses(), std::vector<std::int32_t>{platform::kNetCouldNotConnect});
}

TEST(NetClientTest, AnAddressThatFailsGivesWayToTheNextCandidate) {
  ScriptedClubServer server;
  server.OnLogin({test_support::SendPacket(1, kLoginAccepted)});
  LoggedClient net;
  platform::NetClientConfig config = LoopbackConfig(server.Port());
  config.address = "127.0.0.2";  // nobody listens there
  // The fallback host is a name to be looked up, whereas address and fallbackAddress hold numeric
  // addresses.
  config.fallbackHost = "localhost";
  ASSERT_TRUE(net.Connect(config));
  ASSERT_TRUE(net.log.WaitForPackets(1));
  // The failed first address stays silent because a later candidate worked.
  EXPECT_TRUE(net.log.Statuses().empty());
}

TEST(NetClientTest, CallsThatCannotWorkAreRefused) {
  // Without Setup there is no connection to log in or send on, but Close still succeeds. Setup
  // after that Close is refused, though its port is in range.
  NetClient idle;
  EXPECT_FALSE(LogIn(idle));
  EXPECT_FALSE(idle.Send(TextPacket(2, {"1"})));
  EXPECT_TRUE(idle.Close(0));
  EXPECT_FALSE(idle.Setup(LoopbackConfig(1)));

  NetClient unusable;
  platform::NetClientConfig noHost = LoopbackConfig(800);
  noHost.address.clear();
  EXPECT_FALSE(unusable.Setup(noHost));
  // Asked twice to show that a failed Setup does not leave the client looking as if it were
  // running, which would make the second call return true.
  EXPECT_FALSE(unusable.Setup(LoopbackConfig(0)));
  EXPECT_FALSE(unusable.Setup(LoopbackConfig(0)));
  platform::NetClientConfig highPort = LoopbackConfig(80);
  // One above the highest port; cut to 16 bits it would become 0.
  highPort.port = 65536;
  EXPECT_FALSE(unusable.Setup(highPort));

  ScriptedClubServer server;
  server.OnLogin({test_support::SendPacket(1, kLoginAccepted)});
  LoggedClient net;
  ASSERT_TRUE(net.client.Setup(LoopbackConfig(server.Port())));
  // The second configuration is ignored: the login below is answered by the scripted server, not
  // by port 1.
  EXPECT_TRUE(net.client.Setup(LoopbackConfig(1)));  // running: nothing changes
  EXPECT_FALSE(net.client.Send(TextPacket(2, {"1"})));  // before the login
  ASSERT_TRUE(LogIn(net.client));
  // One login per connection.
  EXPECT_FALSE(LogIn(net.client));
  ASSERT_TRUE(net.log.WaitForPackets(1));
  EXPECT_TRUE(net.client.Send(TextPacket(2, {"1"})));
  // One field over the limit is refused by Send itself, and so never reaches the server.
  EXPECT_FALSE(net.client.Send(wire::Packet{2, 2, wire::FieldList(wire::kMaxFieldCount + 1)}));
}

TEST(NetClientTest, TimeLimitsEndTheConnection) {
  {
    SCOPED_TRACE("no login answer");
    // This server has no login script, so the login stays unanswered and the 200 ms limit runs
    // out.
    ScriptedClubServer server;
    LoggedClient net;
    platform::NetClientConfig config = LoopbackConfig(server.Port());
    config.timeouts.loginAnswerMs = 200;
    ASSERT_TRUE(net.Connect(config));
    ASSERT_TRUE(net.log.WaitForStatus());
    EXPECT_EQ(net.log.Statuses(), std::vector<std::int32_t>{platform::kNetConnectionLost});
  }
  {
    SCOPED_TRACE("silent peer");
    ScriptedClubServer server({.answerPings = false});
    server.OnLogin({test_support::SendPacket(1, kLoginAccepted)});
    LoggedClient net;
    platform::NetClientConfig config = LoopbackConfig(server.Port());
    // Pings start after 50 ms of silence and the link is dropped at 400 ms, which leaves room for
    // the two or more pings checked below.
    config.timeouts.pingAfterMs = 50;
    config.timeouts.deadAfterMs = 400;
    ASSERT_TRUE(net.Connect(config));
    ASSERT_TRUE(net.log.WaitForStatus());
    EXPECT_EQ(net.log.Statuses(), std::vector<std::int32_t>{platform::kNetConnectionLost});
    EXPECT_GE(CountOf(server.Received(), [](const auto& m) { return std::holds_alternative<wire::Ping>(m); }), 2u);
  }
}

TEST(NetClientTest, KeepAliveHoldsAQuietLinkOpenAndPingsAreAnswered) {
  ScriptedClubServer server;
  // The server pings with the value 77 right after the login; the client must return that value in
  // its pong, and do so once.
  server.OnLogin({test_support::SendPacket(1, kLoginAccepted), test_support::Send(wire::Ping{77})});
  LoggedClient net;
  platform::NetClientConfig config = LoopbackConfig(server.Port());
  config.timeouts.pingAfterMs = 40;
  config.timeouts.deadAfterMs = 200;
  ASSERT_TRUE(net.Connect(config));
  ASSERT_TRUE(server.WaitFor([](const auto& r) {
    return CountOf(r, [](const auto& m) { return m == wire::Message(wire::Pong{77}); }) == 1;
  }));
  // Three times the 200 ms limit, so the link survives only because answered pings count as signs
  // of life.
  std::this_thread::sleep_for(milliseconds(600));
  EXPECT_TRUE(net.log.Statuses().empty());
  // About 15 pings would fit into 600 ms at 40 ms each; asking for five leaves room for a slow
  // machine.
  EXPECT_GE(CountOf(server.Received(), [](const auto& m) { return std::holds_alternative<wire::Ping>(m); }), 5u);
}

TEST(NetClientTest, APeerThatStopsReadingOverflowsTheQueueAndTheLinkIsLost) {
  ScriptedClubServer server;
  server.OnLogin({test_support::SendPacket(1, kLoginAccepted), test_support::StopReading()});
  LoggedClient net;
  ASSERT_TRUE(net.Connect(LoopbackConfig(server.Port())));
  ASSERT_TRUE(net.log.WaitForPackets(1));
  // One megabyte per packet fills the socket buffers quickly, after which packets pile up in the
  // client's own queue.
  const wire::Packet big{10, 1, {wire::Field(1024 * 1024, 0x55)}};
  // The loop stops at the first refused Send. The bound of 200, about 200 MB, keeps it finite if
  // the queue had no limit.
  int sent = 0;
  while (sent < 200 && net.client.Send(big)) ++sent;
  EXPECT_LT(sent, 200);
  ASSERT_TRUE(net.log.WaitForStatus());
  EXPECT_EQ(net.log.Statuses(), std::vector<std::int32_t>{platform::kNetConnectionLost});
}

TEST(NetClientTest, CloseWhileConnectingReturnsWithinASecond) {
  const struct {
    const char* name;
    ServerOptions options;
  } cases[] = {
      {"never accepted", {.accept = false}},
      {"no preamble", {.sendPreamble = false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedClubServer server(c.options);
    LoggedClient net;
    platform::NetClientConfig config = LoopbackConfig(server.Port());
    // Both limits are far above the second allowed below, so a quick return can only come from
    // Close breaking off the wait.
    config.timeouts.connectMs = 30000;
    config.timeouts.handshakeMs = 30000;
    ASSERT_TRUE(net.Connect(config));
    // Gives the client time to get into the connecting or handshake stage that the case is about.
    std::this_thread::sleep_for(milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(net.client.Close(0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(1000));
    // Breaking off an attempt is no failure to connect, so no status is reported.
    EXPECT_TRUE(net.log.Events().empty());
  }
}

// Both directions at once: every frame arrives, in order, and nothing is delivered once
// Close has returned.
TEST(NetClientTest, ManySendsAndReceivesKeepTheirOrderAndStopAtClose) {
  ScriptedClubServer server({.echoPackets = true});
  server.OnLogin({test_support::SendPacket(1, kLoginAccepted)});
  // Atomic because the callback counts on another thread while the test reads. Counter, log and
  // callback are declared before the client, so they outlive it and the references held by its
  // callback stay valid.
  std::atomic<int> delivered{0};
  EventLog log;
  auto record = log.Callback();
  NetClient client;
  client.SetEventCallback([&](const platform::NetClientEvent& event) {
    ++delivered;
    record(event);
  });
  // The callback is set before Setup, so no event can slip past it.
  ASSERT_TRUE(client.Setup(LoopbackConfig(server.Port())));
  ASSERT_TRUE(LogIn(client));
  ASSERT_TRUE(log.WaitForPackets(1));

  constexpr int kCount = 10000;
  for (int i = 0; i < kCount; ++i) ASSERT_TRUE(client.Send(TextPacket(222, {"20", std::to_string(i)})));
  // The login answer comes before the echoes, hence one packet more than were sent, and echo i is
  // at index i + 1.
  ASSERT_TRUE(log.WaitForPackets(kCount + 1, milliseconds(20000)));
  const std::vector<wire::Packet> packets = log.Packets();
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(wire::FieldInt(packets[static_cast<std::size_t>(i) + 1].fields[1]), i);
  }

  // Echoes still streaming in while the client closes.
  for (int i = 0; i < 2000; ++i) client.Send(TextPacket(222, {"20", "more"}));
  EXPECT_TRUE(client.Close(0));
  // Read only after Close has returned; a callback still running at that point would raise the
  // count during the pause.
  const int atClose = delivered;
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(delivered, atClose);
}

}  // namespace
