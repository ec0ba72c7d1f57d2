/*
 * Runs a real client against a scripted server on the loopback address and checks that the login
 * is sent only over a TLS connection whose certificate fits the peer. Each test picks the server's
 * certificate and the client's configuration, passes both to Attempt, and judges the outcome from
 * both ends: the events the client delivered and the messages the server received. The
 * certificates are made once and shared by the whole suite.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/net.h"
#include "tests/platform/net_event_log.h"
#include "tests/support/scripted_club_server.h"
#include "tests/support/test_certificates.h"

namespace {

using namespace net_test;
using test_support::ScriptedClubServer;
using test_support::ServerOptions;

class NetTlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { certificates_ = new test_support::TestCertificates(NET_TEST_SCRATCH); }
  static void TearDownTestSuite() {
    delete certificates_;
    certificates_ = nullptr;
  }
  // A fatal failure here skips the test body, so no test runs with certificates that could not be
  // made.
  void SetUp() override { ASSERT_TRUE(certificates_->Ok()); }

  static ServerOptions Serving(const std::filesystem::path& certificate, const std::filesystem::path& key) {
    ServerOptions options;
    options.certificateFile = certificate;
    options.keyFile = key;
    return options;
  }

  // Fills either host or address, never both, so that the plan has one candidate and the
  // certificate is checked against that one name. TLS has to be forced, because the default rule
  // would talk to a loopback peer in plain TCP.
  static platform::NetClientConfig TlsConfig(std::uint16_t port, const std::string& name) {
    platform::NetClientConfig config = LoopbackConfig(port);
    config.address.clear();
    (name == "localhost" ? config.host : config.address) = name;
    config.transport = platform::NetTransport::kAlwaysTls;
    config.caFile = certificates_->CaFile();
    return config;
  }

  // Connects and logs in; the statuses delivered and whether the LOGIN frame reached the server.
  struct Outcome {
    bool answered = false;
    std::vector<std::int32_t> statuses;
    bool loginArrived = false;
  };
  static Outcome Attempt(ScriptedClubServer& server, const platform::NetClientConfig& config) {
    // The answer is scripted before the client connects, so it is ready whenever the LOGIN
    // arrives.
    server.OnLogin({test_support::SendPacket(1, kLoginAccepted)});
    LoggedClient net;
    Outcome outcome;
    // A failed Connect gives an outcome without statuses, which the refusal tests tell apart from
    // a real refusal by expecting exactly one status.
    if (!net.Connect(config)) return outcome;
    // The result is ignored on purpose: after a timeout the log is empty, and the callers'
    // expectations fail on that.
    net.log.WaitFor([](const auto& events) { return !events.empty(); });
    // Leaves time for a second event or a late LOGIN frame to show up, as the tests also check
    // that neither came.
    std::this_thread::sleep_for(milliseconds(50));
    outcome.answered = !net.log.Packets().empty();
    outcome.statuses = net.log.Statuses();
    for (const wire::Message& message : server.Received()) {
      outcome.loginArrived |= std::holds_alternative<wire::Login>(message);
    }
    return outcome;
  }

  static test_support::TestCertificates* certificates_;
};

test_support::TestCertificates* NetTlsTest::certificates_ = nullptr;

TEST_F(NetTlsTest, ATrustedServerIsReachedByNameAndByAddress) {
  for (const std::string name : {"localhost", "127.0.0.1"}) {
    SCOPED_TRACE(name);
    ScriptedClubServer server(Serving(certificates_->ServerCertificate(), certificates_->ServerKey()));
    const Outcome outcome = Attempt(server, TlsConfig(server.Port(), name));
    EXPECT_TRUE(outcome.answered);
    EXPECT_TRUE(outcome.statuses.empty());
    EXPECT_TRUE(outcome.loginArrived);
  }
}

TEST_F(NetTlsTest, AServerThatCannotProveItIsTheClubNeverSeesTheLogin) {
  // An empty certificate and key make the server speak plain TCP; the client must give up there
  // too, rather than fall back to it.
  const struct {
    const char* name;
    std::filesystem::path certificate;
    std::filesystem::path key;
    std::string peerName;
  } cases[] = {
      {"untrusted issuer", certificates_->UntrustedCertificate(), certificates_->UntrustedKey(), "localhost"},
      {"untrusted issuer, by address", certificates_->UntrustedCertificate(), certificates_->UntrustedKey(), "127.0.0.1"},
      {"other host name", certificates_->WrongNameCertificate(), certificates_->WrongNameKey(), "localhost"},
      {"other address", certificates_->WrongNameCertificate(), certificates_->WrongNameKey(), "127.0.0.1"},
      {"plain server", {}, {}, "localhost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedClubServer server(Serving(c.certificate, c.key));
    const Outcome outcome = Attempt(server, TlsConfig(server.Port(), c.peerName));
    EXPECT_FALSE(outcome.answered);
    EXPECT_EQ(outcome.statuses, std::vector<std::int32_t>{platform::kNetCouldNotConnect});
    EXPECT_FALSE(outcome.loginArrived);
  }
}

TEST_F(NetTlsTest, WithoutTheCaFileOnlyTheSystemStoreIsTrusted) {
  ScriptedClubServer server(Serving(certificates_->ServerCertificate(), certificates_->ServerKey()));
  platform::NetClientConfig config = TlsConfig(server.Port(), "localhost");
  // The server's certificate is the one accepted in the first test; without the test CA it has to
  // be refused.
  config.caFile.clear();
  const Outcome outcome = Attempt(server, config);
  EXPECT_EQ(outcome.statuses, std::vector<std::int32_t>{platform::kNetCouldNotConnect});
  EXPECT_FALSE(outcome.loginArrived);
}

}  // namespace
