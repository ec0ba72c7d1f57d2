/*
 * Checks three decisions made from plain values: whether a peer may be reached without TLS, which
 * servers a connect plan tries and how often, and where the CA file comes from. The tests start no
 * server; they compare returned values only.
 */
#include "platform/linux/net_policy.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace platform;

TEST(NetPolicyTest, PlainTcpOnlyToALoopbackPeer) {
  const struct {
    const char* peer;
    bool plain;
  } cases[] = {
      {"127.0.0.1", true},     {"127.255.0.9", true}, {"::1", true},
      {"::ffff:127.0.0.1", true},                     {"10.0.0.1", false},
      {"192.168.1.20", false}, {"128.0.0.1", false},  {"::2", false},
      {"::ffff:10.0.0.1", false},                     {"localhost", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsesPlainTcp(NetTransport::kTlsUnlessLoopback, c.peer), c.plain) << c.peer;
    EXPECT_FALSE(UsesPlainTcp(NetTransport::kAlwaysTls, c.peer)) << c.peer;
  }
}

TEST(NetPolicyTest, ThePlanTriesEveryGivenServerInOrderWithinClampedRounds) {
  NetClientConfig config;
  config.host = "club.example";
  config.address = "192.0.2.1";
  config.fallbackAddress = "2001:db8::1";
  config.port = 8800;
  // Both values lie below their range: 0 rounds is raised to 1 and -5 ms to 0.
  config.reconnectCount = 0;
  config.reconnectDelayMs = -5;
  NetConnectPlan plan = MakeConnectPlan(config);
  ASSERT_EQ(plan.candidates.size(), 3u);
  EXPECT_EQ(plan.candidates[0].name, "club.example");
  EXPECT_FALSE(plan.candidates[0].literal);
  EXPECT_TRUE(plan.candidates[1].literal);
  EXPECT_TRUE(plan.candidates[2].literal);
  EXPECT_EQ(plan.rounds, 1);
  EXPECT_EQ(plan.roundDelayMs, 0u);
  EXPECT_EQ(plan.port, 8800);

  // Now both lie above it: 1000 rounds is cut to 100 and 999999 ms to 60000.
  config.reconnectCount = 1000;
  config.reconnectDelayMs = 999999;
  plan = MakeConnectPlan(config);
  EXPECT_EQ(plan.rounds, 100);
  EXPECT_EQ(plan.roundDelayMs, 60000u);

  // Without a port there is nothing to connect to, so the plan is empty although three servers are
  // still configured.
  config.port = 0;
  EXPECT_TRUE(MakeConnectPlan(config).candidates.empty());
}

TEST(NetPolicyTest, TheCaFileComesFromTheConfigurationOrTheEnvironment) {
  NetClientConfig config;
  ::setenv("POKER_CA_FILE", "/tmp/from-env.pem", 1);
  EXPECT_EQ(TrustedCaFile(config), "/tmp/from-env.pem");
  config.caFile = "/tmp/configured.pem";
  EXPECT_EQ(TrustedCaFile(config), "/tmp/configured.pem");
  ::unsetenv("POKER_CA_FILE");
  // The variable is already unset here, so clearing the field leaves neither source.
  config.caFile.clear();
  EXPECT_EQ(TrustedCaFile(config), "");
}

}  // namespace
