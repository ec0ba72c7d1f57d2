#pragma once
// What the network library hands the session, and the session hands its listener: a message
// (kind 0, with its Packet), a notification (kind 1, never sent by our library) or a
// connection status (kind 2, with its NetStatus).
#include <cstdint>
#include <memory>

#include "online/packet.h"

namespace online {

inline constexpr std::int32_t NET_EVENT_MESSAGE = 0;
inline constexpr std::int32_t NET_EVENT_NOTIFY = 1;
inline constexpr std::int32_t NET_EVENT_STATUS = 2;

// The status codes the screens act on.
inline constexpr std::int32_t NET_STATUS_LOGIN_REFUSED = 0;
inline constexpr std::int32_t NET_STATUS_LOST = 2;
inline constexpr std::int32_t NET_STATUS_SIGNED_IN_ELSEWHERE = 4;
inline constexpr std::int32_t NET_STATUS_NOT_CONNECTED = 11;
inline constexpr std::int32_t NET_STATUS_LOST_IN_LOBBY = 12;

class NetStatus : public NetData {
 public:
  explicit NetStatus(std::int32_t code) : code_(code) {}
  std::unique_ptr<NetData> Clone() const override { return std::make_unique<NetStatus>(code_); }
  std::int32_t GetCode() const { return code_; }

 private:
  std::int32_t code_;
};

class NetEvent {
 public:
  NetEvent(std::int32_t kind, std::unique_ptr<NetData> data) : kind_(kind), data_(std::move(data)) {}
  virtual ~NetEvent() = default;
  virtual std::unique_ptr<NetEvent> Clone() const {
    return std::make_unique<NetEvent>(kind_, data_ ? data_->Clone() : nullptr);
  }

  std::int32_t GetKind() const { return kind_; }
  NetData* GetData() const { return data_.get(); }
  // The packet of a message, the status of a status event; null otherwise.
  const Packet* GetPacket() const;
  const NetStatus* GetStatus() const;

 private:
  std::int32_t kind_;
  std::unique_ptr<NetData> data_;
};

inline const Packet* NetEvent::GetPacket() const {
  return kind_ == NET_EVENT_MESSAGE ? dynamic_cast<const Packet*>(data_.get()) : nullptr;
}

inline const NetStatus* NetEvent::GetStatus() const {
  return kind_ == NET_EVENT_STATUS ? dynamic_cast<const NetStatus*>(data_.get()) : nullptr;
}

}  // namespace online
