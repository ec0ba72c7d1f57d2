/*
 * Checks how host:port text becomes a club address and how that address is merged into the network
 * settings. The first test feeds ParseClubAddress directly. The others go through
 * ClubClientConfig, which turns the settings' fixed-size fields into strings and lets the
 * POKER_CLUB environment variable replace the club they name. That variable belongs to the whole
 * process, so the second test clears it before it starts and again at its end.
 */
#include "online/club_address.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "game/settings.h"

namespace {

using namespace online;

// Brackets are stripped from an IPv6 host, so [::1]:65535 gives ::1, and without them ::1:8800 is
// refused. The port must be all digits within 1 to 65535.
TEST(ClubAddressTest, HostAndPortAreReadOrRefused) {
  const struct {
    const char* text;
    std::optional<ClubAddress> club;
  } cases[] = {
      {"localhost:8800", ClubAddress{"localhost", 8800}},
      {"127.0.0.1:1", ClubAddress{"127.0.0.1", 1}},
      {"[::1]:65535", ClubAddress{"::1", 65535}},
      {"club.example:443", ClubAddress{"club.example", 443}},
      {"localhost", std::nullopt},
      {"localhost:", std::nullopt},
      {":8800", std::nullopt},
      {"localhost:0", std::nullopt},
      {"localhost:65536", std::nullopt},
      {"localhost:88a0", std::nullopt},
      {"::1:8800", std::nullopt},
      {"[::1:8800", std::nullopt},
      {"[]:8800", std::nullopt},
      {"bad host:8800", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseClubAddress(c.text), c.club) << c.text;
}

TEST(ClubAddressTest, TheSettingsNameTheLocalClubUnlessPokerClubNamesAnother) {
  ::unsetenv("POKER_CLUB");
  game::Settings settings;
  platform::NetClientConfig config = ClubClientConfig(*settings.GetNetConfig());
  EXPECT_EQ(config.host, "localhost");
  EXPECT_EQ(config.address, "127.0.0.1");
  EXPECT_EQ(config.fallbackHost, "");
  EXPECT_EQ(config.port, 8800);
  EXPECT_EQ(config.reconnectCount, 10);
  EXPECT_EQ(config.reconnectDelayMs, 5000);

  ::setenv("POKER_CLUB", "club.example:9000", 1);
  config = ClubClientConfig(*settings.GetNetConfig());
  EXPECT_EQ(config.host, "club.example");
  EXPECT_EQ(config.address, "");
  EXPECT_EQ(config.fallbackAddress, "");
  EXPECT_EQ(config.port, 9000);
  // The override changes just the returned config; the settings still name localhost.
  EXPECT_EQ(std::strcmp(settings.GetNetConfig()->host, "localhost"), 0);

  ::setenv("POKER_CLUB", "no port", 1);
  // A value that does not parse counts as no override, so the settings' host and port come back.
  config = ClubClientConfig(*settings.GetNetConfig());
  EXPECT_EQ(config.host, "localhost");
  EXPECT_EQ(config.port, 8800);
  ::unsetenv("POKER_CLUB");
}

TEST(ClubAddressTest, SettingsFieldsWithoutTheirNulStayInsideTheirField) {
  game::NetConfig net{};
  // Every byte is filled, leaving no terminator, so the reader has to stop at the size of the
  // field.
  std::memset(net.address, '7', sizeof net.address);
  std::memset(net.fallbackHost, 0, sizeof net.fallbackHost);
  net.port = 8800;
  const platform::NetClientConfig config = ClubClientConfig(net);
  EXPECT_EQ(config.address, std::string(sizeof net.address, '7'));
  EXPECT_EQ(config.fallbackHost, "");
}

}  // namespace
