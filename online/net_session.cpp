/*
 * Carries the game's messages to the club and brings the network client's events back to the GUI
 * thread. The send operations build a field list and pass through SendBody and SendPacket to the
 * client. In the other direction OnNetEvent queues an event on the client's thread and posts a
 * window message, and PumpNetEvent answers that message by handing one event to the listener. The
 * two threads share the queue, and queueMutex_ guards it; the lock is not held while a listener
 * runs.
 */
#include "online/net_session.h"

#include <string>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "online/club_address.h"
#include "online/protocol.h"

namespace online {

namespace {

void PostNetEventMessage(platform::WindowHandle window) {
  if (window != nullptr) platform::PostMessage(window, framework::MSG_NET_EVENT, 0, 0);
}

void RemoveWaitingNetEventMessages(platform::WindowHandle window) {
  if (window == nullptr) return;
  platform::Message waiting;
  // The same message is given as both ends of the filter, so other messages waiting for the window
  // stay where they are.
  while (platform::PeekMessage(&waiting, window, framework::MSG_NET_EVENT, framework::MSG_NET_EVENT,
                               platform::PM_REMOVE)) {
  }
}

// A message always gets a Packet and a status always a NetStatus, which is why PumpNetEvent can
// dereference both without a test. A notification carries no data.
std::unique_ptr<NetEvent> EventFrom(const platform::NetClientEvent& event) {
  switch (event.kind) {
    case platform::NetClientEvent::Kind::kMessage:
      return std::make_unique<NetEvent>(NET_EVENT_MESSAGE,
                                        std::make_unique<Packet>(Packet::FromWire(event.packet)));
    case platform::NetClientEvent::Kind::kStatus:
      return std::make_unique<NetEvent>(NET_EVENT_STATUS, std::make_unique<NetStatus>(event.status));
    case platform::NetClientEvent::Kind::kNotify:
      break;
  }
  return std::make_unique<NetEvent>(NET_EVENT_NOTIFY, nullptr);
}

// The addressee field of social and binary messages: seat + 1, or "" for everybody.
std::string AddresseeText(std::int32_t addressee) {
  // Seat 2 comes in as 3 and is sent as "3"; 0 becomes the empty text.
  return addressee == 0 ? std::string() : std::to_string(addressee);
}

}  // namespace

NetSession::NetSession(std::unique_ptr<platform::NetClient> client, game::NetListener* listener)
    : listener_(listener), client_(std::move(client)), window_(framework::GetMainWindow()) {
  // Registered in the body, once the queue and its mutex exist, because the callback uses both
  // from the client's thread.
  client_->SetEventCallback([this](const platform::NetClientEvent& event) { OnNetEvent(event); });
}

NetSession::~NetSession() {
  if (!closed_) client_->Close(1);
  client_.reset();
  RemoveWaitingNetEventMessages(window_);
  listener_ = nullptr;
  DropQueuedEvents();
}

bool NetSession::Open(const game::NetConfig* config) {
  // A null config fails at once, without calling Setup.
  closed_ = config == nullptr || !client_->Setup(ClubClientConfig(*config));
  return closed_;
}

bool NetSession::Login(std::string_view user, std::string_view password, std::string_view deviceId,
                       std::int32_t clientCode, std::string_view version, std::string_view platform) {
  return client_->Login(user, password, deviceId, clientCode, version, platform);
}

// The typed send operations all end here, and the result is whatever the client's Send returned.
bool NetSession::SendBody(std::int32_t type, std::int32_t channel, const ChunkList& body) {
  Packet packet(type, channel);
  packet.SetBody(body);
  return SendPacket(packet);
}

bool NetSession::SendTableListRequest(const ChunkList& body) {
  return SendBody(PACKET_TABLE_LIST, CHANNEL_GAME, body);
}

bool NetSession::SendCreateTable(const ChunkList& body) {
  return SendBody(PACKET_CREATE_TABLE, CHANNEL_GAME, body);
}

// The id always comes first: an extra list of two fields gives a body of three.
bool NetSession::SendJoinTable(std::string_view tableId, const ChunkList& extra) {
  ChunkList body;
  body.AppendText(tableId);
  body.AppendList(extra);
  return SendBody(PACKET_JOIN_TABLE, CHANNEL_GAME, body);
}

bool NetSession::SendPlayNow() {
  ChunkList body;
  body.AppendText("1");
  return SendBody(PACKET_PLAY_NOW, CHANNEL_GAME, body);
}

bool NetSession::SendSocial(std::int32_t addressee, const ChunkList& body, std::int32_t channel) {
  ChunkList fields;
  fields.AppendText(AddresseeText(addressee));
  fields.AppendList(body);
  return SendBody(PACKET_SOCIAL, channel, fields);
}

bool NetSession::SendLeave(const ChunkList& body) { return SendBody(PACKET_LEAVE, CHANNEL_GAME, body); }

bool NetSession::SendPictureListRequest(const ChunkList& body) {
  return SendBody(PACKET_PICTURES, CHANNEL_GAME, body);
}

// Shares its packet type and channel with the picture list request, so only the body tells the two
// apart.
bool NetSession::SendPictureRequest(const ChunkList& body) {
  return SendBody(PACKET_PICTURES, CHANNEL_GAME, body);
}

bool NetSession::SendUpdateChunkRequest(const ChunkList& body) {
  return SendBody(PACKET_UPDATE_CHUNK, CHANNEL_GAME, body);
}

bool NetSession::SendBinary(std::int32_t addressee, const std::uint8_t* bytes, std::uint32_t length,
                            std::int32_t channel) {
  ChunkList fields;
  fields.AppendText(AddresseeText(addressee));
  fields.Append(bytes, length);
  return SendBody(PACKET_BINARY, channel, fields);
}

bool NetSession::Close(std::uint8_t flag) {
  // With flag 0 the events already queued stay and can still be pumped to the listener.
  if (flag != 0) {
    RemoveWaitingNetEventMessages(window_);
    DropQueuedEvents();
  }
  closed_ = client_->Close(flag);
  return closed_;
}

bool NetSession::SendPacket(const Packet& packet) { return client_->Send(packet.ToWire()); }

void NetSession::SetListener(game::NetListener* listener) { listener_ = listener; }

void NetSession::ForgetListener(const game::NetListener* listener) {
  // The comparison keeps a listener that was already replaced from unhooking its successor.
  if (listener_ == listener) listener_ = nullptr;
}

std::int32_t NetSession::PumpNetEvent() {
  // Off the queue before any listener runs, so that a modal loop started by the listener
  // pumps the following events without seeing this one again.
  std::unique_ptr<NetEvent> event;
  {
    framework::MutexLock hold(queueMutex_);
    // A message can find the queue empty, because OnNetEvent posts one for each event and this
    // method posts more while events remain.
    if (queue_.empty()) return 0;
    event = std::move(queue_.front());
    queue_.pop_front();
  }

  std::int32_t delivered = 0;
  // With no listener the event is still used up: it has left the queue, is destroyed on return,
  // and the result is 0.
  if (listener_ != nullptr) {
    delivered = 1;
    switch (event->GetKind()) {
      case NET_EVENT_MESSAGE:
        listener_->OnNetMessage(this, *event->GetPacket());
        break;
      case NET_EVENT_NOTIFY:
        listener_->OnNetNotify(this, reinterpret_cast<std::uintptr_t>(event->GetData()));
        break;
      case NET_EVENT_STATUS:
        listener_->OnConnectionEvent(this, event->GetStatus()->GetCode());
        break;
      default:
        delivered = 0;
        break;
    }
  }

  // The emptiness test and the purge under the lock the I/O thread appends under: an event
  // appended after the test is posted after the purge, so none is left without a message.
  framework::MutexLock hold(queueMutex_);
  // With three events queued, the first call delivers one and posts again for the other two; the
  // surplus messages are cleared when the last event has gone.
  if (!queue_.empty()) {
    PostNetEventMessage(window_);
  } else {
    RemoveWaitingNetEventMessages(window_);
  }
  return delivered;
}

void NetSession::OnNetEvent(const platform::NetClientEvent& event) {
  // The event is converted before the lock is taken, so the GUI thread is held up only for the
  // push. Posting comes after the push, so the woken thread finds the event there.
  std::unique_ptr<NetEvent> queued = EventFrom(event);
  {
    framework::MutexLock hold(queueMutex_);
    queue_.push_back(std::move(queued));
  }
  PostNetEventMessage(window_);
}

std::size_t NetSession::QueuedCount() const {
  framework::MutexLock hold(queueMutex_);
  return queue_.size();
}

void NetSession::DropQueuedEvents() {
  // The client's thread may be appending at this moment, so clearing needs the lock too.
  framework::MutexLock hold(queueMutex_);
  queue_.clear();
}

}  // namespace online
