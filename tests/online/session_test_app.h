#pragma once
// The application of the session tests: a real headless run whose shell holds the session,
// as the game's application does, with a listener screen of the test's own. Events are fed
// into the session the way the network library's thread feeds them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net_session_holder.h"
#include "game/screen_base.h"
#include "online/game_net_client.h"
#include "tests/game/shell_test_app.h"
#include "tests/support/headless_driver.h"

namespace online_tests {

// Records every event it is given, as "message <type> <field 0>" or "status <code>", and
// runs the test's hook after recording it.
class ListenerScreen : public game::ScreenBase {
 public:
  explicit ListenerScreen(std::int32_t id) : ScreenBase(id, 0, 0, 320, 240, nullptr) {}

  std::int32_t OnNetMessage(online::NetSession* session, const online::Packet& packet) override;
  std::int32_t OnConnectionEvent(online::NetSession* session, std::int32_t status) override;

  std::vector<std::string> received;
  std::function<void(const std::string&)> afterEach;
};

// The game shell of the screen tests, holding the session as the game's application does.
class SessionTestApp : public game_tests::ShellTestApp {
 public:
  void PumpNetEvent() override { sessions.Pump(); }
  void ForgetNetListener(const game::NetListener* listener) override { sessions.ForgetListener(listener); }

  game::NetSessionHolder sessions;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new session (with an idle client) held by the application, the screen its listener.
  online::GameNetClient* StartSession();
  online::GameNetClient* Session();
  // What the library thread hands over: a packet of text fields, or a status.
  static platform::NetClientEvent MessageEvent(std::int32_t type, const std::string& first);
  static platform::NetClientEvent StatusEvent(std::int32_t code);
  // Whether a MSG_NET_EVENT waits in the window's queue.
  static bool NetEventMessageWaiting();

  SessionTestApp app;
  test_support::HeadlessDriver driver;
  ListenerScreen listener{1};
};

}  // namespace online_tests
