/*
 * Carries one client from its accepted stream to its close. Start registers it and begins a read
 * loop: ReadMore passes bytes to OnBytes, whose decoder yields messages for OnMessage, and table
 * and content requests are served only once the login has set the phase to Online. Output goes
 * through Enqueue into a locked queue that WriteNext empties, one write at a time. Password checks
 * run on another executor and post their result back to this one. Close gives back the table seat,
 * the account and the member entry.
 */
#include "server/club_connection.h"

#include <sodium.h>

#include "server/club_log.h"
#include "wire/preamble.h"

namespace club {
namespace {

// How long CloseAfterSending waits for the last frames to go out.
constexpr auto kFlushTime = std::chrono::seconds(5);
constexpr std::size_t kLongestPictureList = 1000;
constexpr std::size_t kFramesPerWrite = 64;

// A name from outside as it may stand in the log: printable, short.
std::string Printable(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, 32)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
  return shown;
}

}  // namespace

// Null when the message cannot be encoded; Enqueue drops a null frame without a word to the
// sender.
Frame MakeFrame(const wire::Message& message) {
  auto bytes = wire::EncodeMessage(message);
  if (!bytes) return nullptr;
  return std::make_shared<const wire::Bytes>(std::move(*bytes));
}

// The token bucket starts full, so a new connection may send a whole burst before WithinRate holds
// it to the steady rate.
ClubConnection::ClubConnection(std::unique_ptr<ByteStream> stream, ClubServices& services)
    : stream_(std::move(stream)),
      services_(services),
      executor_(stream_->Executor()),
      handshakeTimer_(executor_),
      idleTimer_(executor_),
      peer_(stream_->PeerText()),
      address_(stream_->PeerAddress()),
      tokens_(services.limits.messageBurst),
      tokensAt_(std::chrono::steady_clock::now()) {}

ClubConnection::~ClubConnection() = default;

// The connection must already be owned by a shared_ptr, because shared_from_this throws otherwise.
void ClubConnection::Start() {
  asio::dispatch(executor_, [self = shared_from_this()] {
    // A member number of 0 means refused. Close is not used for that case, since it would remove a
    // member that was never added.
    self->member_ = self->services_.members.Add(self, self->address_);
    if (self->member_ == 0) {
      LogLine("connection from " + self->peer_ + " refused: too many connections");
      self->closed_ = true;
      self->stream_->Close();
      return;
    }
    LogLine("connection from " + self->peer_);
    self->handshakeTimer_.expires_after(self->services_.limits.handshake);
    // The timers hold only a weak pointer, so a waiting timer does not keep a finished connection
    // alive. The pending read holds a shared one and does.
    self->handshakeTimer_.async_wait([weak = self->weak_from_this()](const std::error_code& error) {
      auto alive = weak.lock();
      if (!error && alive && alive->phase_ != Phase::Online) alive->Close("no login in time");
    });
    self->ArmIdleTimer();
    self->stream_->Handshake([self](const std::error_code& error) {
      if (error) return self->Close("TLS handshake failed: " + error.message());
      self->ReadMore();
    });
  });
}

// Setting a new expiry cancels the earlier wait, whose handler then gets an error and does
// nothing. Calling this again therefore just moves the deadline.
void ClubConnection::ArmIdleTimer() {
  idleTimer_.expires_after(services_.limits.idle);
  idleTimer_.async_wait([weak = weak_from_this()](const std::error_code& error) {
    auto self = weak.lock();
    if (!error && self) self->Close("idle");
  });
}

// Reading.

void ClubConnection::ReadMore() {
  if (closed_) return;
  // One read is under way at a time: the next starts only after OnBytes has used the buffer, which
  // it would otherwise overwrite.
  stream_->ReadSome(asio::buffer(readBuffer_),
                    [self = shared_from_this()](const std::error_code& error, std::size_t count) {
                      if (error) {
                        return self->Close(error == asio::error::eof ? "closed by the player"
                                                                     : error.message());
                      }
                      self->OnBytes(count);
                      self->ReadMore();
                    });
}

void ClubConnection::OnBytes(std::size_t count) {
  // Once a closing message is queued, further input is read but thrown away.
  if (closeWhenSent_) return;
  decoder_.Feed(std::span(readBuffer_.data(), count));
  // One read may hold several messages or only part of one, so the decoder is asked until it needs
  // more.
  for (;;) {
    wire::Message message;
    switch (decoder_.Next(&message)) {
      case wire::StreamDecoder::Step::kNeedMore:
        return;
      case wire::StreamDecoder::Step::kPreamble: {
        const auto preamble = wire::MakePreamble();
        Enqueue(std::make_shared<const wire::Bytes>(preamble.begin(), preamble.end()));
        phase_ = Phase::Login;
        break;
      }
      case wire::StreamDecoder::Step::kMessage:
        // Only a complete message counts as activity; a client that trickles single bytes of one
        // still runs into the idle limit.
        ArmIdleTimer();
        OnMessage(std::move(message));
        // The handler may have ended the connection, and the messages left in the decoder must
        // then not be acted on.
        if (closed_ || closeWhenSent_) return;
        break;
      case wire::StreamDecoder::Step::kError:
        return Close(std::string("malformed data: ") + wire::WireErrorName(decoder_.error()));
    }
  }
}

void ClubConnection::OnMessage(wire::Message message) {
  if (auto* login = std::get_if<wire::Login>(&message)) return OnLogin(*login);
  if (auto* packet = std::get_if<wire::Packet>(&message)) return OnPacket(*packet);
  if (auto* ping = std::get_if<wire::Ping>(&message)) return Send(wire::Pong{ping->token});
  if (std::holds_alternative<wire::Bye>(message)) return Close("said goodbye");
}

void ClubConnection::OnLogin(const wire::Login& login) {
  if (phase_ != Phase::Login) return Close("a second login");
  // Set before the check is posted, so that a second login arriving while the first is being
  // checked closes the connection.
  phase_ = Phase::CheckingLogin;
  // The check runs on its own executor so that a slow one does not hold up reading and writing. It
  // touches no connection state; the result is posted back to executor_, where phase_ and login_
  // are used.
  asio::post(services_.passwordChecks,
             [self = shared_from_this(), user = login.user, password = login.password]() mutable {
               const LoginResult result = CheckLogin(self->services_.store, user, password);
               sodium_memzero(password.data(), password.size());
               asio::post(self->executor_, [self, result, user] {
                 if (!result.accepted) LogLine("login refused for '" + Printable(user) + "'");
                 self->OnLoginChecked(result);
               });
             });
}

void ClubConnection::OnLoginChecked(const LoginResult& result) {
  // The connection closed while the password was being checked. Close could not know of a guest
  // account then, because login_ was not set, so it is closed here.
  if (closed_) {
    if (result.guest) services_.store.CloseGuest(result.account);
    return;
  }
  if (!result.accepted) {
    Send(wire::Status{0});
    return CloseAfterSending("login refused");
  }
  login_ = result;
  // The account moves to this connection, and the one that had it, if any, is told to leave.
  if (auto older = services_.members.ClaimAccount(result.account, member_)) {
    older->SignedInElsewhere();
  }
  phase_ = Phase::Online;
  // The login limit is met. The same timer serves again in CloseAfterSending.
  handshakeTimer_.cancel();
  LogLine("login " + result.name + " from " + peer_);
  Send(LoginReply());
}

// Both branches write the same seven fields after the first two, in the same order and of the same
// kinds, so a client can read them by position. A change to one needs the same change in the
// other.
Packet ClubConnection::LoginReply() const {
  PacketBuilder reply(kLoginReply);
  reply.Int(1).Text("");
  if (const auto& update = services_.update) {
    reply.Text(update->FileId()).Int(update->Version()).Text(update->FileName());
    reply.Int(static_cast<long long>(update->Size())).Int(update->LowestVersion());
    return reply.Int(update->ChunkCount()).Text(update->SignatureHex());
  }
  return reply.Text("").Int(0).Text("").Int(0).Int(0).Int(0).Text("");
}

// A token bucket: time refills it up to messageBurst and each packet takes one token. At 10
// messages a second, an empty bucket holds 5 tokens after half a second, enough for five packets.
// A long pause never saves up more than the burst.
bool ClubConnection::WithinRate() {
  const auto now = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(now - tokensAt_).count();
  tokensAt_ = now;
  tokens_ = std::min(services_.limits.messageBurst,
                     tokens_ + elapsed * services_.limits.messagesPerSecond);
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

void ClubConnection::OnPacket(const Packet& packet) {
  // Packets before the login is accepted are ignored without an answer and cost no token.
  if (phase_ != Phase::Online) return;
  if (!WithinRate()) {
    // Logged once per connection, so that a flood of packets does not become a flood of log lines.
    if (!rateLogged_) LogLine(login_.name + " sends too fast: messages dropped");
    rateLogged_ = true;
    return;
  }
  switch (packet.type) {
    case kTableList:
      return Send(services_.lobby.TableList(ParseStakeFilter(TextAt(packet, 0))));
    case kCreateTable:
      return CreateTable(packet);
    case kJoinTable:
      // When the table is not found the player keeps the present one, because only JoinTable
      // leaves it.
      if (auto host = services_.lobby.Find(TextAt(packet, 0))) return JoinTable(host, false);
      return Send(Packet(PacketBuilder(kJoinTable).Int(0)));
    case kPlayNow:
      if (auto host = services_.lobby.TableToPlayNow()) return JoinTable(host, false);
      return Send(Packet(PacketBuilder(kJoinTable).Int(0)));
    case kLeaveTable:
      return LeaveTable();
    case kSocial:
    case kBinary:
    case kGame:
      if (table_) table_->Deliver(member_, packet);
      return;
    case kPictures:
      return AnswerPictures(packet);
    case kUpdateChunk:
      return AnswerUpdateChunk(packet);
    case kPromotion:
      return AnswerPromotion();
    default:
      return;
  }
}

// Tables.

void ClubConnection::CreateTable(const Packet& packet) {
  const auto stake = IntAt(packet, 0);
  std::shared_ptr<TableHost> host;
  // A missing stake and a table that cannot be opened both end in the same answer of 0.
  if (stake) host = services_.lobby.OpenTable(*stake, false);
  if (!host) return Send(Packet(PacketBuilder(kCreateTable).Int(0)));
  JoinTable(host, true);
}

void ClubConnection::JoinTable(std::shared_ptr<TableHost> host, bool asCreator) {
  // A connection sits at one table at most, so the old one is left first, even when it is the same
  // table.
  LeaveTable();
  // Set before the table has answered, so that packets and a Close in the meantime already reach
  // it.
  table_ = host;
  const MemberInfo info{member_, login_.account, login_.name};
  auto done = [weak = weak_from_this(), host](bool joined) {
    auto self = weak.lock();
    if (joined || !self) return;
    // The answer may come on another thread, so table_ is changed only on this connection's
    // executor.
    asio::post(self->executor_, [self, host] {
      // The player may have gone on to another table before the refusal arrived; that newer table
      // must stay.
      if (self->table_ == host) self->table_.reset();
    });
  };
  if (asCreator) {
    host->JoinAsCreator(info, weak_from_this(), done);
  } else {
    host->Join(info, weak_from_this(), done);
  }
}

void ClubConnection::LeaveTable() {
  if (!table_) return;
  // The member is cleared before Leave is called, so a second call finds no table and does
  // nothing.
  std::exchange(table_, nullptr)->Leave(member_, [] {});
}

// Pictures, the update and the promotion text.

void ClubConnection::AnswerPictures(const Packet& packet) {
  const auto request = IntAt(packet, 0);
  // A missing number matches neither case and gets no answer. Request 1 is answered with 2 and the
  // names, request 3 with 4 and one picture.
  if (request == 1) {
    PacketBuilder list(kPictures);
    list.Int(2);
    auto names = services_.content.PictureNames(TextAt(packet, 1), TextAt(packet, 2));
    if (names.size() > kLongestPictureList) names.resize(kLongestPictureList);
    for (const std::string& name : names) list.Text(name);
    return Send(Packet(list));
  }
  if (request == 3) {
    const std::string name = TextAt(packet, 1);
    const auto bytes = services_.content.Picture(name);
    // Answered even when unknown: the game asks for the next picture only after an answer.
    PacketBuilder answer(kPictures);
    answer.Int(4).Text(name).Text("").Binary(bytes ? *bytes : std::vector<std::uint8_t>());
    Send(Packet(answer));
  }
}

void ClubConnection::AnswerUpdateChunk(const Packet& packet) {
  const auto& update = services_.update;
  const auto number = IntAt(packet, 2);
  // The tests run left to right, so the update is looked at only when there is one and the number
  // only when it was sent. An unknown chunk number ends in the same answer of 0.
  const auto chunk = update && IntAt(packet, 0) == 1 && TextAt(packet, 1) == update->FileId() &&
                             number
                         ? update->Chunk(*number)
                         : std::nullopt;
  if (!chunk) return Send(Packet(PacketBuilder(kUpdateChunk).Int(0)));
  Send(Packet(PacketBuilder(kUpdateChunk).Int(1).Text(update->FileId()).Int(*number).Binary(*chunk)));
}

void ClubConnection::AnswerPromotion() {
  const auto text = services_.content.PromotionText();
  if (!text) return Send(Packet(PacketBuilder(kPromotion).Int(0)));
  Send(Packet(PacketBuilder(kPromotion).Int(1).Text("").Text(*text)));
}

// Writing and closing.

void ClubConnection::SendFrame(Frame frame) { Enqueue(std::move(frame)); }

void ClubConnection::Send(const wire::Message& message) {
  if (Frame frame = MakeFrame(message)) Enqueue(std::move(frame));
}

// May be called from other threads: the lock covers the queue, its byte count and writing_, and
// everything else is handed to the executor.
void ClubConnection::Enqueue(Frame frame) {
  if (closed_ || !frame) return;
  bool overflow = false;
  bool wake = false;
  {
    std::lock_guard guard(queueLock_);
    // A frame that exactly fills the limit still fits. With a limit of 1000 and 900 bytes queued,
    // 100 more are taken and 101 close the connection.
    overflow = queuedBytes_ + frame->size() > services_.limits.sendQueueBytes;
    if (!overflow) {
      // The size is added before the push, because the move leaves `frame` null.
      queuedBytes_ += frame->size();
      queue_.push_back(std::move(frame));
      // Only the sender that finds no writer at work starts one; otherwise two writes could mix
      // their bytes in the stream.
      wake = !std::exchange(writing_, true);
    }
  }
  if (overflow) {
    // Posted, not called, since Close works on the timers and the stream, which belong to the
    // executor.
    return asio::post(executor_, [self = shared_from_this()] {
      self->Close("does not read what it is sent");
    });
  }
  if (wake) asio::dispatch(executor_, [self = shared_from_this()] { self->WriteNext(); });
}

void ClubConnection::WriteNext() {
  if (closed_) return;
  writeBuffers_.clear();
  {
    std::lock_guard guard(queueLock_);
    // The frames stay in the queue while they are written, because the buffers only point at their
    // bytes. With 150 queued, the writes take 64, 64 and 22.
    for (std::size_t i = 0; i < queue_.size() && i < kFramesPerWrite; ++i) {
      writeBuffers_.push_back(asio::buffer(*queue_[i]));
    }
    // Cleared under the same lock that saw the queue empty, so a frame added right after it starts
    // a new writer and is not left behind.
    if (writeBuffers_.empty()) writing_ = false;
  }
  if (writeBuffers_.empty()) {
    if (closeWhenSent_) Close(closeReason_);
    return;
  }
  // Whatever is queued goes out in one write; frames queued meanwhile go in the next.
  stream_->Write(writeBuffers_,
                 [self = shared_from_this()](const std::error_code& error, std::size_t) {
                   if (error) return self->Close(error.message());
                   {
                     std::lock_guard guard(self->queueLock_);
                     // Senders only add at the back, so the frames just written are still the
                     // first ones. Their bytes count against the limit until now.
                     for (std::size_t i = self->writeBuffers_.size(); i > 0; --i) {
                       self->queuedBytes_ -= self->queue_.front()->size();
                       self->queue_.pop_front();
                     }
                   }
                   self->WriteNext();
                 });
}

void ClubConnection::SignedInElsewhere() {
  // Called from the other connection's login, so the work is posted to this connection's own
  // executor.
  asio::post(executor_, [self = shared_from_this()] {
    if (self->closed_ || self->closeWhenSent_) return;
    self->Send(wire::Status{4});
    self->CloseAfterSending("signed in on another connection");
  });
}

void ClubConnection::Shutdown() {
  asio::post(executor_, [self = shared_from_this()] {
    if (self->closed_ || self->closeWhenSent_) return;
    self->Send(wire::Bye{});
    self->CloseAfterSending("the club stops");
  });
}

void ClubConnection::CloseAfterSending(const std::string& reason) {
  closeWhenSent_ = true;
  closeReason_ = reason;
  bool writing = false;
  {
    std::lock_guard guard(queueLock_);
    writing = writing_;
  }
  // With nothing queued or under way, no WriteNext would come to do the closing.
  if (!writing) return Close(reason);
  // A peer that does not read is not waited for long.
  handshakeTimer_.expires_after(kFlushTime);
  // Reusing the timer cancels a login limit still running. Whichever comes first, the emptied
  // queue or this timer, closes the connection.
  handshakeTimer_.async_wait([weak = weak_from_this(), reason](const std::error_code& error) {
    auto self = weak.lock();
    if (!error && self) self->Close(reason);
  });
}

void ClubConnection::Close(const std::string& reason) {
  // The exchange lets one caller through. The read and write that fail because the stream closes
  // call Close again and stop here.
  if (closed_.exchange(true)) return;
  handshakeTimer_.cancel();
  idleTimer_.cancel();
  stream_->Close();
  LogLine("connection from " + peer_ + (login_.accepted ? " (" + login_.name + ")" : "") +
          " closed: " + reason);
  // login_.accepted stays false until a login has succeeded, so a connection that closes earlier
  // has no account to give back.
  const bool guest = login_.accepted && login_.guest;
  if (table_) {
    // The guest's account closes once its chips are back from the table.
    auto& store = services_.store;
    const AccountId account = login_.account;
    // The callback holds the store and the account number instead of the connection, which may be
    // gone by the time the table answers. The store has to outlive that answer.
    std::exchange(table_, nullptr)->Leave(member_, [&store, guest, account] {
      if (guest) store.CloseGuest(account);
    });
  } else if (guest) {
    services_.store.CloseGuest(login_.account);
  }
  if (login_.accepted) services_.members.ReleaseAccount(login_.account, member_);
  services_.members.Remove(member_, address_);
}

}  // namespace club
