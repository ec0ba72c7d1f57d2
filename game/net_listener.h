#pragma once
// Receives what the network session takes from its event queue. The session ignores the
// results.
#include <cstdint>

namespace online {
class NetSession;
class Packet;
}  // namespace online

namespace game {

class NetListener {
 public:
  virtual ~NetListener() = default;
  virtual std::int32_t OnNetMessage(online::NetSession* session, const online::Packet& packet) = 0;
  virtual std::int32_t OnConnectionEvent(online::NetSession* session, std::int32_t status) = 0;
  virtual std::int32_t OnNetNotify(online::NetSession* session, std::uintptr_t data) = 0;
};

}  // namespace game
