#pragma once
// A protocol message: its type (protocol.h), channel and body of fields. Outgoing packets are
// built on the sender's stack and handed to the session; incoming ones belong to the queued
// event and go with it once the listener returns, so listeners copy what they keep.
#include <cstdint>
#include <memory>

#include "online/chunk_list.h"
#include "wire/messages.h"

namespace online {

// What a network event carries: a packet or a status. Clone makes an independent copy.
class NetData {
 public:
  virtual ~NetData() = default;
  virtual std::unique_ptr<NetData> Clone() const = 0;
};

class Packet : public NetData {
 public:
  Packet() = default;
  Packet(std::int32_t type, std::int32_t channel) : type_(type), channel_(channel) {}

  std::unique_ptr<NetData> Clone() const override { return std::make_unique<Packet>(*this); }

  std::int32_t GetType() const { return type_; }
  void SetType(std::int32_t type) { type_ = type; }
  std::int32_t GetChannel() const { return channel_; }
  void SetChannel(std::int32_t channel) { channel_ = channel; }
  ChunkList& GetBody() { return body_; }
  const ChunkList& GetBody() const { return body_; }
  void SetBody(const ChunkList& body) { body_ = body; }

  // The packet as the wire codec carries it, and back.
  wire::Packet ToWire() const { return {type_, channel_, body_.ToFields()}; }
  static Packet FromWire(const wire::Packet& packet);

 private:
  std::int32_t type_ = 0;
  std::int32_t channel_ = 2;
  ChunkList body_;
};

inline Packet Packet::FromWire(const wire::Packet& packet) {
  Packet made(packet.type, packet.channel);
  made.body_ = ChunkList::FromFields(packet.fields);
  return made;
}

}  // namespace online
