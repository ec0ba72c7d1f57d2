/*
 * Holds one client's settings and forwards its calls to a NetConnection that Setup starts and
 * Close stops. A callback may be set before or after Setup, since it is kept here and also passed
 * on to a running connection. After a successful Close, Setup, Login and Send return false, so a
 * client serves one connection.
 */
#include "platform/net.h"

#include <string>

#include "platform/linux/net_connection.h"
#include "platform/linux/net_policy.h"

namespace platform {

NetClient::NetClient() = default;

NetClient::~NetClient() { Close(1); }

void NetClient::SetEventCallback(EventCallback callback) {
  callback_ = callback;
  if (connection_) connection_->SetCallback(std::move(callback));
}

bool NetClient::Setup(const NetClientConfig& config) {
  if (closed_) return false;
  if (connection_) return true;
  if (MakeConnectPlan(config).candidates.empty()) return false;
  connection_ = NetConnection::Start(config, callback_);
  return connection_ != nullptr;
}

bool NetClient::Login(std::string_view user, std::string_view password, std::string_view deviceId,
                      std::int32_t clientCode, std::string_view version, std::string_view platform) {
  if (!connection_ || closed_) return false;
  return connection_->Login(wire::Login{std::string(user), std::string(password),
                                        std::string(deviceId), std::to_string(clientCode),
                                        std::string(version), std::string(platform)});
}

bool NetClient::Send(const wire::Packet& packet) {
  return connection_ && !closed_ && connection_->Send(packet);
}

bool NetClient::Close(std::uint8_t) {
  // On the I/O thread Stop refuses; the client then stays open, and a Close from another thread
  // can still succeed.
  if (connection_ && !connection_->Stop()) return false;
  closed_ = true;
  connection_.reset();
  return true;
}

}  // namespace platform
