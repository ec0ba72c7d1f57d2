/*
 * Supplies the session tests with a recording listener and a fixture that builds the session and
 * the events fed to it. StartSession hands a GameNetClient to the application's holder with the
 * fixture's listener attached. Events made by MessageEvent and StatusEvent end up as lines of text
 * in received once the session delivers them.
 */
#include "tests/online/session_test_app.h"

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "online/field_readers.h"

namespace online_tests {

std::int32_t ListenerScreen::OnNetMessage(online::NetSession*, const online::Packet& packet) {
  received.push_back("message " + std::to_string(packet.GetType()) + " " +
                     online::FieldText(packet.GetBody(), 0));
  if (afterEach) afterEach(received.back());
  return 0;
}

std::int32_t ListenerScreen::OnConnectionEvent(online::NetSession*, std::int32_t status) {
  received.push_back("status " + std::to_string(status));
  if (afterEach) afterEach(received.back());
  return 0;
}

// A failed start is fatal here, so GoogleTest skips the test body but still calls TearDown.
void SessionTest::SetUp() { ASSERT_TRUE(driver.Start(app)); }

void SessionTest::TearDown() {
  // The session goes before the application's window.
  app.sessions.Reset();
}

online::GameNetClient* SessionTest::StartSession() {
  // The holder owns the session; the listener is only lent by address, so the fixture must outlive
  // the session.
  app.sessions.Set(std::make_unique<online::GameNetClient>(std::make_unique<platform::NetClient>(),
                                                           &listener));
  return Session();
}

online::GameNetClient* SessionTest::Session() {
  return static_cast<online::GameNetClient*>(app.sessions.Get());
}

platform::NetClientEvent SessionTest::MessageEvent(std::int32_t type, const std::string& first) {
  platform::NetClientEvent event;
  event.kind = platform::NetClientEvent::Kind::kMessage;
  // The text becomes field 0, the one OnNetMessage reads back: type 5 with "x" is recorded as
  // "message 5 x".
  event.packet = {type, 2, {wire::TextField(first)}};
  return event;
}

platform::NetClientEvent SessionTest::StatusEvent(std::int32_t code) {
  platform::NetClientEvent event;
  event.kind = platform::NetClientEvent::Kind::kStatus;
  event.status = code;
  return event;
}

bool SessionTest::NetEventMessageWaiting() {
  platform::Message waiting;
  return platform::PeekMessage(&waiting, framework::GetMainWindow(), framework::MSG_NET_EVENT,
                               framework::MSG_NET_EVENT, 0);
}

}  // namespace online_tests
