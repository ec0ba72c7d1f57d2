#pragma once
// The program's one door to the club server. It owns the network client, turns the client's
// events (delivered on the client's I/O thread) into a queue that the GUI thread drains one
// event per MSG_NET_EVENT, hands each event to the listener registered last, and offers one
// send operation per outgoing message kind. GameNetClient adds the game's own messages.
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "framework/sys/mutex.h"
#include "game/net_listener.h"
#include "game/net_session_link.h"
#include "game/settings_layout.h"
#include "online/net_event.h"
#include "platform/net.h"
#include "platform/window.h"

namespace online {

class NetSession : public game::NetSessionLink {
 public:
  // Takes the client over and registers for its events.
  NetSession(std::unique_ptr<platform::NetClient> client, game::NetListener* listener);
  // Closes the client while open, deletes it (no event can come after), then drops what is
  // still queued and every MSG_NET_EVENT waiting for it.
  ~NetSession() override;
  NetSession(const NetSession&) = delete;
  NetSession& operator=(const NetSession&) = delete;

  // Sets the client up with the network settings (POKER_CLUB may name another club for
  // this run). Returns whether the session stays closed: true means failure.
  virtual bool Open(const game::NetConfig* config);
  // True when the login request is under way; the answer comes as a type-1 message or a
  // connection status.
  virtual bool Login(std::string_view user, std::string_view password, std::string_view deviceId,
                     std::int32_t clientCode, std::string_view version, std::string_view platform);

  virtual bool SendTableListRequest(const ChunkList& body);
  virtual bool SendCreateTable(const ChunkList& body);
  // The table id text, then every field of extra.
  virtual bool SendJoinTable(std::string_view tableId, const ChunkList& extra);
  virtual bool SendPlayNow();
  // The addressee seat + 1 in decimal, or "" for everybody (0), then every field of body.
  virtual bool SendSocial(std::int32_t addressee, const ChunkList& body, std::int32_t channel);
  virtual bool SendLeave(const ChunkList& body);
  virtual bool SendPictureListRequest(const ChunkList& body);
  virtual bool SendPictureRequest(const ChunkList& body);
  virtual bool SendUpdateChunkRequest(const ChunkList& body);
  // The addressee as in SendSocial, then the bytes as one binary field.
  virtual bool SendBinary(std::int32_t addressee, const std::uint8_t* bytes, std::uint32_t length,
                          std::int32_t channel);
  // With the flag set, waiting MSG_NET_EVENTs and queued events are dropped first. Returns
  // the client's close result, which is also the session's closed state.
  bool Close(std::uint8_t flag) override;
  virtual bool SendPacket(const Packet& packet);
  virtual void SetListener(game::NetListener* listener);

  game::NetListener* GetListener() const { return listener_; }
  bool IsClosed() const { return closed_; }

  // GUI thread, once per MSG_NET_EVENT: takes the oldest event off the queue and delivers it
  // by kind; 1 when delivered. MSG_NET_EVENT is posted again while events remain, and every
  // waiting one is removed once none do.
  std::int32_t PumpNetEvent() override;
  void ForgetListener(const game::NetListener* listener) override;

  // The client's I/O thread: queues a copy of the event and wakes the GUI thread. Never
  // waits for the GUI thread.
  void OnNetEvent(const platform::NetClientEvent& event);

  // Events that came and wait to be delivered.
  std::size_t QueuedCount() const;

 protected:
  platform::NetClient& Client() { return *client_; }
  // A packet of the type on the channel with the body, handed to the client.
  bool SendBody(std::int32_t type, std::int32_t channel, const ChunkList& body);

 private:
  void DropQueuedEvents();

  game::NetListener* listener_;
  std::unique_ptr<platform::NetClient> client_;
  // Taken on the GUI thread at construction, so the library's thread reads nothing of the
  // application to wake it.
  const platform::WindowHandle window_;
  mutable framework::Mutex queueMutex_;
  std::deque<std::unique_ptr<NetEvent>> queue_;
  bool closed_ = true;
};

}  // namespace online
