/*
 * Carries a connection from a list of candidate servers to a running message exchange, on one I/O
 * thread. An attempt goes through lookup, TCP connect, handshake and preambles; a failure there
 * moves on to the next candidate, while a failure once the link is up ends the connection.
 * Received bytes pass through the decoder to OnMessage and on to the callback; outgoing frames
 * pass through the send queue to WriteQueued. Callers on other threads touch the queue, the atomic
 * flags and the guarded callback directly, and post the rest. Finish ends the connection but
 * leaves the thread running; EndThread ends the thread.
 */
#include "platform/linux/net_connection.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/linux/net_lookup.h"
#include "platform/linux/net_policy.h"
#include "platform/linux/net_stream.h"
#include "platform/linux/net_tls.h"
#include "wire/preamble.h"
#include "wire/stream_decoder.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kReadSize = 64 * 1024;

// Frames waiting for the I/O thread; filled from any thread.
class SendQueue {
 public:
  // False, and nothing queued, when the frame would take the queue past its limit.
  bool Push(wire::Bytes frame) {
    std::lock_guard<std::mutex> hold(mutex_);
    // The limit counts the bytes still waiting here; frames already taken for writing no longer
    // count towards it.
    if (bytes_ + frame.size() > kNetSendQueueLimit) return false;
    bytes_ += frame.size();
    frames_.push_back(std::move(frame));
    return true;
  }

  std::vector<wire::Bytes> TakeAll() {
    std::lock_guard<std::mutex> hold(mutex_);
    bytes_ = 0;
    return std::exchange(frames_, {});
  }

  bool Empty() {
    std::lock_guard<std::mutex> hold(mutex_);
    return frames_.empty();
  }

 private:
  std::mutex mutex_;
  std::vector<wire::Bytes> frames_;
  std::size_t bytes_ = 0;
};

// One connection attempt's stream with the buffers its operations use. Handlers hold it, so
// a stream given up on lives until its aborted operations have completed.
struct Link {
  template <typename... Args>
  explicit Link(Args&&... args) : stream(std::forward<Args>(args)...) {}
  NetStream stream;
  std::array<std::uint8_t, wire::kPreambleSize> preamble = wire::MakePreamble();
  std::array<std::uint8_t, kReadSize> readBuffer{};
};

// How often the keep-alive and the login answer are checked: often enough for the
// shortest of their limits.
milliseconds TickPeriod(const NetTimeouts& timeouts) {
  // A quarter of the shortest limit, kept within 10 to 1000 ms: a shortest limit of 2000 gives
  // 500, 20 gives 5 and is raised to 10, and 8000 gives 2000 and is lowered to 1000.
  const std::uint32_t shortest =
      std::min({timeouts.pingAfterMs, timeouts.deadAfterMs, timeouts.loginAnswerMs});
  return milliseconds(std::clamp<std::uint32_t>(shortest / 4, 10, 1000));
}

}  // namespace

class NetConnection::Worker {
 public:
  Worker(const NetClientConfig& config, NetClient::EventCallback callback)
      : config_(config),
        plan_(MakeConnectPlan(config)),
        callback_(std::move(callback)),
        work_(asio::make_work_guard(io_)) {}

  bool StartThread() {
    // Posted before the thread exists, the first round waits in io_ until run picks it up. From
    // then on work_ keeps run from returning whenever no operation is pending.
    asio::post(io_, [this] { StartRound(); });
    try {
      thread_ = std::thread([this] { io_.run(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

  void SetCallback(NetClient::EventCallback callback) {
    // Deliver holds the same mutex while it runs the callback, so once this returns the old
    // callback is no longer running on the I/O thread.
    std::lock_guard<std::mutex> hold(callbackMutex_);
    callback_ = std::move(callback);
  }

  bool Login(wire::Login login) {
    // The exchange comes last, so a call refused for another reason does not use up the one login.
    // Of two callers at the same moment, one gets false from the exchange and goes on.
    if (terminated_ || stopping_ || loginRequested_.exchange(true)) return false;
    asio::post(io_, [this, login = std::move(login)]() mutable {
      // Finish may have run between the caller's check and this handler. If the link is not up
      // yet, login_ keeps the request across attempts until OnPeerPreamble sends it.
      if (phase_ == Phase::kDown) return;
      login_ = std::move(login);
      if (phase_ == Phase::kUp) SendLogin();
    });
    return true;
  }

  bool Send(const wire::Packet& packet) {
    // SendLogin sets loginSent_ after it has queued the LOGIN frame, so a packet accepted here
    // cannot get ahead of the login.
    if (!loginSent_ || terminated_ || stopping_) return false;
    std::optional<wire::Bytes> frame = wire::EncodeMessage(packet);
    if (!frame) return false;
    if (!queue_.Push(std::move(*frame))) {
      // Finish touches state that belongs to the I/O thread, so it is posted and not called here.
      asio::post(io_, [this] { Finish(kNetConnectionLost); });
      return false;
    }
    // If a write is under way this does nothing, and the completion of that write picks up the new
    // frame.
    asio::post(io_, [this] { WriteQueued(); });
    return true;
  }

  bool Stop() {
    // A callback runs on the I/O thread, and joining that thread from itself would deadlock.
    if (std::this_thread::get_id() == thread_.get_id()) return false;
    // A thread that did not start or was joined before needs no stopping, so the destructor may
    // call Stop again after an explicit one.
    if (!thread_.joinable()) return true;
    stopping_ = true;
    asio::post(io_, [this] { BeginStop(); });
    thread_.join();
    return true;
  }

 private:
  enum class Phase { kConnecting, kHandshaking, kUp, kDown };

  // Connecting: every candidate in turn, then the next round after the delay.
  void StartRound() {
    candidate_ = 0;
    TryNextCandidate();
  }

  void TryNextCandidate() {
    // The old transport is closed before the counter moves on. Its aborted handlers then find a
    // different attempt_ and leave the new attempt alone.
    DropTransport();
    const std::uint64_t id = ++attempt_;
    if (candidate_ == plan_.candidates.size()) {
      // round_ counts the rounds completed. With 3 rounds and 2 candidates there are up to 6 tries
      // and two delays: after the third round round_ is 3 and the client gives up. An empty plan
      // gives up at once, whatever its round count.
      if (++round_ >= plan_.rounds || plan_.candidates.empty()) {
        Finish(kNetCouldNotConnect);
        return;
      }
      phaseTimer_.expires_after(milliseconds(plan_.roundDelayMs));
      phaseTimer_.async_wait([this, id](const asio::error_code& error) {
        if (!error && id == attempt_) StartRound();
      });
      return;
    }
    const NetCandidate& candidate = plan_.candidates[candidate_++];
    peerName_ = candidate.name;
    phase_ = Phase::kConnecting;
    // This one limit covers the name lookup and the connection tries to all the addresses it
    // returns.
    ArmPhaseTimer(config_.timeouts.connectMs);
    if (candidate.literal) {
      ConnectTo({candidate.name});
      return;
    }
    lookup_ = HostLookup::Start(candidate.name, [this, id](std::vector<std::string> addresses) {
      // The result arrives on the lookup's thread, or inside Start when no thread could be
      // created. Posting it brings it to the I/O thread in both cases, and lets lookup_ be
      // assigned before ConnectTo runs.
      asio::post(io_, [this, id, addresses = std::move(addresses)]() mutable {
        if (id == attempt_) ConnectTo(std::move(addresses));
      });
    });
  }

  void ConnectTo(std::vector<std::string> addresses) {
    std::vector<asio::ip::tcp::endpoint> endpoints;
    for (const std::string& text : addresses) {
      asio::error_code error;
      const asio::ip::address address = asio::ip::make_address(text, error);
      // Text that does not parse as an address is skipped. With none left, as after a failed
      // lookup, the next candidate gets its turn.
      if (!error) endpoints.emplace_back(address, plan_.port);
    }
    if (endpoints.empty()) {
      TryNextCandidate();
      return;
    }
    // The handler shares ownership of the socket, so DropTransport can close it and let go while
    // async_connect is still using it.
    connecting_ = std::make_shared<asio::ip::tcp::socket>(io_);
    const std::uint64_t id = attempt_;
    asio::async_connect(*connecting_, endpoints,
                        [this, id, socket = connecting_](const asio::error_code& error,
                                                         const asio::ip::tcp::endpoint& peer) {
                          if (id != attempt_) return;
                          connecting_.reset();
                          if (error) {
                            TryNextCandidate();
                          } else {
                            OnConnected(std::move(*socket), peer);
                          }
                        });
  }

  void OnConnected(asio::ip::tcp::socket socket, const asio::ip::tcp::endpoint& peer) {
    asio::error_code ignored;
    // Small frames should not wait to be merged with later ones. A failure costs only latency, so
    // it is ignored.
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    phase_ = Phase::kHandshaking;
    ArmPhaseTimer(config_.timeouts.handshakeMs);
    // The choice rests on the address actually reached, not on the configured name, so a name that
    // resolves elsewhere does not get plain TCP.
    if (UsesPlainTcp(config_.transport, peer.address().to_string())) {
      link_ = std::make_shared<Link>(std::move(socket));
    } else {
      // Created on the first TLS attempt and reused by later ones.
      if (!tls_) tls_ = MakeClientTlsContext(TrustedCaFile(config_));
      link_ = std::make_shared<Link>(std::move(socket), *tls_);
      if (!ExpectPeerName(link_->stream.TlsSession(), peerName_)) {
        TryNextCandidate();
        return;
      }
    }
    const std::uint64_t id = attempt_;
    link_->stream.AsyncHandshake(asio::ssl::stream_base::client, [this, id, link = link_](const asio::error_code& error) {
      if (id != attempt_) return;
      if (!error) {
        StartPreambles();
      } else if (PeerCertificateRejected(link->stream.TlsSession())) {
        // A peer that is not the club we asked for stays so in every round.
        Finish(kNetCouldNotConnect);
      } else {
        TryNextCandidate();
      }
    });
  }

  // Ours goes first; the connection is up once the peer's has come and is good.
  void StartPreambles() {
    // A fresh decoder keeps bytes left from an earlier attempt out of this one.
    decoder_ = wire::StreamDecoder(wire::Side::kClient);
    // Holds back frames until our preamble is out. If the peer's preamble arrives first, the login
    // is queued but WriteQueued returns early; the call in the completion handler below then sends
    // it.
    writing_ = true;
    const std::uint64_t id = attempt_;
    link_->stream.AsyncWrite(asio::buffer(link_->preamble), [this, id, link = link_](const asio::error_code& error, std::size_t) {
      if (id != attempt_) return;
      writing_ = false;
      if (error) {
        OnLinkError();
      } else {
        WriteQueued();
      }
    });
    Read();
  }

  void OnPeerPreamble() {
    // The handshake limit also covers the wait for the peer's preamble, since it is cancelled here
    // and not when TLS completes.
    phaseTimer_.cancel();
    phase_ = Phase::kUp;
    // Both times start from now, or the first tick would measure silence from the clock's epoch
    // and end the link.
    lastReceived_ = lastSent_ = Clock::now();
    ScheduleTick();
    if (login_) SendLogin();
  }

  // One timer serves the connect, handshake and closing limits and the delay between rounds;
  // setting it anew cancels the wait before it. When stopping, expiry means that the flush time is
  // over.
  void ArmPhaseTimer(std::uint32_t limitMs) {
    const std::uint64_t id = attempt_;
    phaseTimer_.expires_after(milliseconds(limitMs));
    phaseTimer_.async_wait([this, id](const asio::error_code& error) {
      if (error || id != attempt_) return;
      if (stopping_) {
        EndThread();
      } else {
        TryNextCandidate();
      }
    });
  }

  // Reading.
  void Read() {
    const std::uint64_t id = attempt_;
    link_->stream.AsyncReadSome(asio::buffer(link_->readBuffer), [this, id, link = link_](const asio::error_code& error, std::size_t count) {
      if (id != attempt_) return;
      if (error) {
        OnLinkError();
        return;
      }
      lastReceived_ = Clock::now();
      decoder_.Feed(std::span<const std::uint8_t>(link->readBuffer.data(), count));
      // One read is pending at a time. The next starts after the buffer has been decoded, because
      // it writes to the same buffer.
      if (DecodeReceived()) Read();
    });
  }

  // False once the connection has ended.
  bool DecodeReceived() {
    wire::Message message;
    // One read may bring several messages or part of one, so decoding goes on until the decoder
    // asks for more bytes.
    for (;;) {
      switch (decoder_.Next(&message)) {
        case wire::StreamDecoder::Step::kNeedMore:
          return true;
        case wire::StreamDecoder::Step::kPreamble:
          OnPeerPreamble();
          break;
        case wire::StreamDecoder::Step::kMessage:
          OnMessage(std::move(message));
          // A final status or a BYE has run Finish inside OnMessage. link_ is then empty, so no
          // further read may start.
          if (phase_ != Phase::kUp) return false;
          break;
        case wire::StreamDecoder::Step::kError:
          // A bad preamble is not a club server, in any round.
          Finish(phase_ == Phase::kUp ? LossStatus() : kNetCouldNotConnect);
          return false;
      }
    }
  }

  void OnMessage(wire::Message message) {
    std::visit(
        [this](auto& m) {
          using T = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<T, wire::Packet>) {
            // A packet of type 1 or a status counts as the answer to the login and ends its time
            // limit.
            if (m.type == 1) awaitingLoginAnswer_ = false;
            NetClientEvent event;
            event.kind = NetClientEvent::Kind::kMessage;
            event.packet = std::move(m);
            Deliver(event);
          } else if constexpr (std::is_same_v<T, wire::Status>) {
            awaitingLoginAnswer_ = false;
            Deliver(StatusEvent(m.code));
            // The status was delivered just above, so Finish gets none; otherwise the callback
            // would receive two final events.
            if (IsFinalStatus(m.code)) Finish(std::nullopt);
          } else if constexpr (std::is_same_v<T, wire::Ping>) {
            QueueFrame(wire::Pong{m.token});
            WriteQueued();
          } else if constexpr (std::is_same_v<T, wire::Bye>) {
            Finish(LossStatus());
          }
        },
        message);
  }

  // A link that fails during connecting makes way for the next candidate; once up, it is
  // lost.
  void OnLinkError() {
    if (stopping_) {
      EndThread();
    } else if (phase_ == Phase::kUp) {
      Finish(LossStatus());
    } else if (phase_ != Phase::kDown) {
      TryNextCandidate();
    }
  }

  // Writing.
  void SendLogin() {
    // Callers make sure that login_ holds a value and that the link is up.
    std::optional<wire::Bytes> frame = wire::EncodeMessage(*login_);
    // The password is kept no longer than it takes to frame it.
    login_.reset();
    if (!frame) {
      Finish(kNetCouldNotConnect);
      return;
    }
    queue_.Push(std::move(*frame));
    loginSent_ = true;
    awaitingLoginAnswer_ = true;
    loginSentAt_ = Clock::now();
    WriteQueued();
  }

  void QueueFrame(const wire::Message& message) {
    if (std::optional<wire::Bytes> frame = wire::EncodeMessage(message)) {
      queue_.Push(std::move(*frame));
    }
  }

  void WriteQueued() {
    // Writes on one stream must not overlap, so a single one runs at a time and takes whatever has
    // gathered in the queue.
    if (writing_ || phase_ != Phase::kUp) return;
    writingFrames_ = queue_.TakeAll();
    if (writingFrames_.empty()) {
      // While stopping, an empty queue with no write under way means the BYE has gone out, so the
      // thread can end before the flush limit.
      if (stopping_) EndThread();
      return;
    }
    writingBuffers_.clear();
    // The buffers point into writingFrames_, which must stay unchanged until the write completes.
    for (const wire::Bytes& frame : writingFrames_) writingBuffers_.push_back(asio::buffer(frame));
    writing_ = true;
    const std::uint64_t id = attempt_;
    link_->stream.AsyncWrite(writingBuffers_, [this, id, link = link_](const asio::error_code& error, std::size_t) {
      if (id != attempt_) return;
      writing_ = false;
      if (error) {
        OnLinkError();
        return;
      }
      lastSent_ = Clock::now();
      WriteQueued();
    });
  }

  // Keep-alive and the login answer's time limit.
  void ScheduleTick() {
    const std::uint64_t id = attempt_;
    tickTimer_.expires_after(TickPeriod(config_.timeouts));
    tickTimer_.async_wait([this, id](const asio::error_code& error) {
      if (error || id != attempt_) return;
      if (Tick()) ScheduleTick();
    });
  }

  // False once the connection has ended.
  bool Tick() {
    const Clock::time_point now = Clock::now();
    const NetTimeouts& limits = config_.timeouts;
    if (awaitingLoginAnswer_ && now - loginSentAt_ >= milliseconds(limits.loginAnswerMs)) {
      Finish(kNetConnectionLost);
      return false;
    }
    if (now - lastReceived_ >= milliseconds(limits.deadAfterMs)) {
      Finish(LossStatus());
      return false;
    }
    // A ping goes out only on an idle link. With pingAfterMs at 8000 and the other limits longer,
    // the tick is 1000 ms, so a ping follows about 8 to 9 seconds after the last completed write.
    if (!writing_ && queue_.Empty() && now - lastSent_ >= milliseconds(limits.pingAfterMs)) {
      QueueFrame(wire::Ping{++pingToken_});
      WriteQueued();
    }
    return true;
  }

  // Ending.
  static bool IsFinalStatus(std::int32_t code) {
    return code == kNetLoginRefused || code == kNetConnectionLost || code == kNetCouldNotConnect;
  }

  static NetClientEvent StatusEvent(std::int32_t code) {
    NetClientEvent event;
    event.kind = NetClientEvent::Kind::kStatus;
    event.status = code;
    return event;
  }

  // Before the LOGIN frame went out the client never was connected, as the screens see it.
  std::int32_t LossStatus() const { return loginSent_ ? kNetConnectionLost : kNetCouldNotConnect; }

  // The final status (if any) is the last event; every later Send fails.
  void Finish(std::optional<std::int32_t> status) {
    // Whichever ending comes first wins; later calls return here, so no second final status is
    // delivered.
    if (phase_ == Phase::kDown) return;
    phase_ = Phase::kDown;
    // Set before the final event, so a Send made from within the callback already fails.
    terminated_ = true;
    ++attempt_;
    DropTransport();
    phaseTimer_.cancel();
    tickTimer_.cancel();
    queue_.TakeAll();
    if (status) Deliver(StatusEvent(*status));
    if (stopping_) EndThread();
  }

  void Deliver(const NetClientEvent& event) {
    if (stopping_) return;
    std::lock_guard<std::mutex> hold(callbackMutex_);
    if (callback_) callback_(event);
  }

  void DropTransport() {
    // Cancelled first, because the lookup's thread could otherwise still post to io_ after the
    // worker is gone.
    if (lookup_) lookup_->Cancel();
    lookup_.reset();
    if (connecting_) {
      asio::error_code ignored;
      connecting_->close(ignored);
      connecting_.reset();
    }
    if (link_) link_->stream.Close();
    link_.reset();
  }

  // Queued frames and a BYE go out within the flush limit, then the thread ends.
  void BeginStop() {
    // WriteQueued sends nothing unless the link is up, so before that, or after Finish, there is
    // nothing to flush.
    if (phase_ != Phase::kUp) {
      EndThread();
      return;
    }
    QueueFrame(wire::Bye{});
    // Limits the flush: a peer that stops reading cannot hold up the join in Stop for longer than
    // this.
    ArmPhaseTimer(config_.timeouts.closeFlushMs);
    WriteQueued();
  }

  void EndThread() {
    if (ended_) return;
    ended_ = true;
    phase_ = Phase::kDown;
    ++attempt_;
    DropTransport();
    phaseTimer_.cancel();
    tickTimer_.cancel();
    work_.reset();
    // Makes run return without waiting for the aborted handlers; those left over are destroyed
    // with io_.
    io_.stop();
  }

  // Outlives the context, whose destruction frees the streams its pending handlers hold.
  std::unique_ptr<asio::ssl::context> tls_;
  // Declared early: the sockets and timers below go before the context they belong to.
  asio::io_context io_;
  const NetClientConfig config_;
  const NetConnectPlan plan_;
  std::mutex callbackMutex_;
  NetClient::EventCallback callback_;
  SendQueue queue_;
  std::atomic<bool> loginRequested_{false};
  std::atomic<bool> loginSent_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> stopping_{false};

  // The I/O thread's own state.
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  Phase phase_ = Phase::kConnecting;
  bool ended_ = false;
  std::uint64_t attempt_ = 0;  // handlers of an earlier attempt find it changed and do nothing
  int round_ = 0;
  std::size_t candidate_ = 0;
  // The candidate's name as configured, not the address it resolved to; the TLS check uses it.
  std::string peerName_;
  std::shared_ptr<HostLookup> lookup_;
  std::shared_ptr<asio::ip::tcp::socket> connecting_;
  std::shared_ptr<Link> link_;
  asio::steady_timer phaseTimer_{io_};
  asio::steady_timer tickTimer_{io_};
  wire::StreamDecoder decoder_{wire::Side::kClient};
  // Also true while the preamble is being written.
  bool writing_ = false;
  std::vector<wire::Bytes> writingFrames_;
  std::vector<asio::const_buffer> writingBuffers_;
  std::optional<wire::Login> login_;
  bool awaitingLoginAnswer_ = false;
  Clock::time_point loginSentAt_;
  Clock::time_point lastSent_;
  Clock::time_point lastReceived_;
  std::uint32_t pingToken_ = 0;
  std::thread thread_;
};

std::unique_ptr<NetConnection> NetConnection::Start(const NetClientConfig& config,
                                                    NetClient::EventCallback callback) {
  auto worker = std::make_unique<Worker>(config, std::move(callback));
  // On failure the worker is destroyed here, and the round posted to it does not run.
  if (!worker->StartThread()) return nullptr;
  return std::unique_ptr<NetConnection>(new NetConnection(std::move(worker)));
}

NetConnection::NetConnection(std::unique_ptr<Worker> worker) : worker_(std::move(worker)) {}

NetConnection::~NetConnection() { worker_->Stop(); }

void NetConnection::SetCallback(NetClient::EventCallback callback) {
  worker_->SetCallback(std::move(callback));
}

bool NetConnection::Login(wire::Login login) { return worker_->Login(std::move(login)); }

bool NetConnection::Send(const wire::Packet& packet) { return worker_->Send(packet); }

bool NetConnection::Stop() { return worker_->Stop(); }

}  // namespace platform
