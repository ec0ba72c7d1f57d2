/*
 * Plays a club server on a loopback port, with one thread running all socket work while the test's
 * thread sets scripts and waits. Bytes read from a connection go through its decoder; each message
 * is recorded, then matched to the login script, a packet rule or a built-in answer. The chosen
 * steps join that connection's queue, which Pump works off one at a time. Connections and their
 * queues are touched only on the server's thread, so Run and the destructor post their work there.
 * What both threads use, the scripts, rules, received messages and counters, is guarded by one
 * mutex.
 */
#include "tests/support/scripted_club_server.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/linux/net_stream.h"
#include "wire/preamble.h"
#include "wire/stream_decoder.h"

namespace test_support {

namespace {

// A message the codec cannot encode becomes empty bytes, so its step stays in the script but
// carries nothing.
wire::Bytes Framed(const wire::Message& message) {
  return wire::EncodeMessage(message).value_or(wire::Bytes{});
}

wire::Bytes RealPreamble() {
  const auto preamble = wire::MakePreamble();
  return wire::Bytes(preamble.begin(), preamble.end());
}

// Matches on a prefix of the fields: with leading fields "a" and "b", a packet holding "a", "b",
// "c" matches and one holding just "a" does not. Without leading fields, any packet of the type
// matches.
struct Rule {
  std::int32_t type;
  std::vector<std::string> leadingFields;
  ServerScript script;

  bool Matches(const wire::Packet& packet) const {
    if (packet.type != type || packet.fields.size() < leadingFields.size()) return false;
    for (std::size_t i = 0; i < leadingFields.size(); ++i) {
      if (wire::FieldText(packet.fields[i]) != leadingFields[i]) return false;
    }
    return true;
  }
};

}  // namespace

ServerStep Send(const wire::Message& message) { return {ServerStep::Kind::kSend, Framed(message), {}}; }

ServerStep SendPacket(std::int32_t type, const std::vector<std::string>& fields, std::int32_t channel) {
  wire::Packet packet{type, channel, {}};
  for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
  return Send(packet);
}

ServerStep SendStatus(std::int32_t code) { return Send(wire::Status{code}); }

ServerStep SendRaw(wire::Bytes bytes) { return {ServerStep::Kind::kRaw, std::move(bytes), {}}; }

ServerStep Pause(std::chrono::milliseconds pause) { return {ServerStep::Kind::kPause, {}, pause}; }

ServerStep CloseAbruptly() { return {ServerStep::Kind::kClose, {}, {}}; }

ServerStep StopReading() { return {ServerStep::Kind::kStopReading, {}, {}}; }

class ScriptedClubServer::Engine {
 public:
  // The port is bound and the first accept and the lifetime timer are set up before the thread
  // starts, so Port() needs no lock and run() has work to wait for even when nothing is accepted.
  explicit Engine(ServerOptions options) : options_(std::move(options)) {
    if (!options_.certificateFile.empty()) {
      tls_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
      asio::error_code ignored;
      tls_->use_certificate_chain_file(options_.certificateFile, ignored);
      tls_->use_private_key_file(options_.keyFile, asio::ssl::context::pem, ignored);
    }
    asio::error_code error;
    const asio::ip::tcp::endpoint local(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(local.protocol(), error);
    acceptor_.bind(local, error);
    acceptor_.listen(asio::socket_base::max_listen_connections, error);
    // Binding to port 0 lets the system choose, so the real number has to be read back. It is 0
    // when the socket could not be opened or bound.
    port_ = acceptor_.local_endpoint(error).port();
    if (options_.accept) Accept();
    lifetime_.expires_after(options_.lifetime);
    lifetime_.async_wait([this](const asio::error_code& e) {
      // Shut cancels this timer, which calls the handler with an error; only a real expiry may
      // start the shutdown.
      if (!e) Shut();
    });
    thread_ = std::thread([this] { io_.run(); });
  }

  ~Engine() {
    // Shut must run on the server's thread, where the connections live. If the lifetime has
    // already stopped io_, the posted call does not run, but run() has returned and the join still
    // succeeds.
    asio::post(io_, [this] { Shut(); });
    thread_.join();
  }

  std::uint16_t Port() const { return port_; }

  void OnLogin(ServerScript script) {
    std::lock_guard<std::mutex> hold(mutex_);
    loginScript_ = std::move(script);
  }

  void OnPacket(std::int32_t type, std::vector<std::string> leadingFields, ServerScript script) {
    std::lock_guard<std::mutex> hold(mutex_);
    rules_.push_back({type, std::move(leadingFields), std::move(script)});
  }

  void Run(ServerScript script) {
    // With no open connection the script is kept for the next one that sends its preamble. A
    // second Run before then replaces the first script.
    asio::post(io_, [this, script = std::move(script)]() mutable {
      if (!connections_.empty() && !connections_.back()->closed) {
        Enqueue(*connections_.back(), std::move(script));
      } else {
        nextConnectionScript_ = std::move(script);
      }
    });
  }

  std::vector<wire::Message> Received() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return received_;
  }

  bool WaitFor(const std::function<bool(const std::vector<wire::Message>&)>& test,
               std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> hold(mutex_);
    // The test runs with the mutex held, at once and again after each wake-up, so it must not call
    // back into Received() or the other locking methods.
    return changed_.wait_for(hold, limit, [&] { return test(received_); });
  }

  bool WaitForEnded(int count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, limit, [&] { return ended_ >= count; });
  }

  int Accepted() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return accepted_;
  }

  int Ended() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return ended_;
  }

 private:
  // While busy is set, a write or pause is under way and current is its step; steps holds those
  // still to come.
  struct Connection {
    template <typename... Args>
    explicit Connection(Args&&... args) : stream(std::forward<Args>(args)...) {}
    platform::NetStream stream;
    wire::StreamDecoder decoder{wire::Side::kServer};
    std::array<std::uint8_t, 64 * 1024> readBuffer{};
    std::deque<ServerStep> steps;
    ServerStep current;
    bool busy = false;
    bool closed = false;
    bool reading = true;
    std::unique_ptr<asio::steady_timer> pauseTimer;
  };
  using ConnectionPtr = std::shared_ptr<Connection>;

  void Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
      if (error) return;
      asio::error_code ignored;
      socket.set_option(asio::ip::tcp::no_delay(true), ignored);
      ConnectionPtr connection = tls_ ? std::make_shared<Connection>(std::move(socket), *tls_)
                                      : std::make_shared<Connection>(std::move(socket));
      // Made before the handshake starts, since a failed handshake goes to End, which cancels this
      // timer.
      connection->pauseTimer = std::make_unique<asio::steady_timer>(io_);
      connections_.push_back(connection);
      {
        std::lock_guard<std::mutex> hold(mutex_);
        // Counted before the handshake, so a connection whose handshake fails appears in both
        // accepted_ and ended_.
        ++accepted_;
      }
      connection->stream.AsyncHandshake(asio::ssl::stream_base::server,
                                        [this, connection](const asio::error_code& e) {
                                          if (e) {
                                            End(*connection);
                                          } else {
                                            Read(connection);
                                          }
                                        });
      // Each async_accept takes one connection, so it is started again here. The chain stops at
      // the first error, such as the one that closing the acceptor in Shut causes.
      Accept();
    });
  }

  void Read(const ConnectionPtr& connection) {
    connection->stream.AsyncReadSome(
        asio::buffer(connection->readBuffer),
        [this, connection](const asio::error_code& error, std::size_t count) {
          // A read can finish after End has closed the connection; its bytes are dropped, and End
          // does nothing the second time.
          if (error || connection->closed) {
            End(*connection);
            return;
          }
          // One read may bring several messages or part of one, so messages are taken until the
          // decoder needs more; the next read then feeds it the rest.
          connection->decoder.Feed(std::span<const std::uint8_t>(connection->readBuffer.data(), count));
          wire::Message message;
          for (;;) {
            const wire::StreamDecoder::Step step = connection->decoder.Next(&message);
            if (step == wire::StreamDecoder::Step::kNeedMore) break;
            if (step == wire::StreamDecoder::Step::kError) {
              End(*connection);
              return;
            }
            if (step == wire::StreamDecoder::Step::kPreamble) {
              if (options_.sendPreamble) {
                Enqueue(*connection, {SendRaw(options_.preamble.value_or(RealPreamble()))});
              }
              // Queued after the server's own preamble so that it goes out behind it. The exchange
              // empties the stored script, so that only one connection gets it.
              if (nextConnectionScript_) Enqueue(*connection, std::exchange(nextConnectionScript_, {}).value());
              continue;
            }
            Handle(*connection, std::move(message));
            // A BYE makes Handle end the connection; messages decoded after it are not recorded.
            if (connection->closed) return;
          }
          // A StopReading step takes effect here: a read already pending still completes and its
          // messages are handled, but no further one is started.
          if (connection->reading) Read(connection);
        });
  }

  void Handle(Connection& connection, wire::Message message) {
    {
      // Recorded before any answer is queued, so a test that sees the answer's effect on the
      // client will also find the message in Received().
      std::lock_guard<std::mutex> hold(mutex_);
      received_.push_back(message);
    }
    changed_.notify_all();
    if (std::holds_alternative<wire::Login>(message)) {
      std::lock_guard<std::mutex> hold(mutex_);
      EnqueueLocked(connection, loginScript_);
    } else if (const auto* packet = std::get_if<wire::Packet>(&message)) {
      std::lock_guard<std::mutex> hold(mutex_);
      for (const Rule& rule : rules_) {
        if (rule.Matches(*packet)) {
          EnqueueLocked(connection, rule.script);
          return;
        }
      }
      if (options_.echoPackets) EnqueueLocked(connection, {Send(*packet)});
    } else if (const auto* ping = std::get_if<wire::Ping>(&message)) {
      // No lock is held in this branch, so the answer can be queued directly, unlike those taken
      // from the rules.
      if (options_.answerPings) Enqueue(connection, {Send(wire::Pong{ping->token})});
    } else if (std::holds_alternative<wire::Bye>(message)) {
      End(connection);
    }
  }

  void Enqueue(Connection& connection, ServerScript script) {
    for (ServerStep& step : script) connection.steps.push_back(std::move(step));
    Pump(connection);
  }

  // The rules are read under the lock; the steps run outside it.
  void EnqueueLocked(Connection& connection, const ServerScript& script) {
    // Running the steps right here could reach End, which locks the mutex the caller already
    // holds, and deadlock. The script is copied into the handler because the rules may change
    // before it runs, and the connection may have ended by then.
    asio::post(io_, [this, &connection, script] {
      if (!connection.closed) Enqueue(connection, script);
    });
  }

  // Starts the next step if none is under way. A write or pause calls back here when it finishes,
  // so steps added meanwhile simply wait in the queue.
  void Pump(Connection& connection) {
    if (connection.busy || connection.closed || connection.steps.empty()) return;
    // The asynchronous write only points at the bytes, so the step is moved into the connection,
    // where it stays until the write has finished.
    connection.current = std::move(connection.steps.front());
    connection.steps.pop_front();
    switch (connection.current.kind) {
      case ServerStep::Kind::kSend:
      case ServerStep::Kind::kRaw:
        connection.busy = true;
        connection.stream.AsyncWrite(asio::buffer(connection.current.bytes),
                                     [this, &connection](const asio::error_code& error, std::size_t) {
                                       connection.busy = false;
                                       if (error) {
                                         End(connection);
                                       } else {
                                         Pump(connection);
                                       }
                                     });
        break;
      case ServerStep::Kind::kPause:
        connection.busy = true;
        connection.pauseTimer->expires_after(connection.current.pause);
        connection.pauseTimer->async_wait([this, &connection](const asio::error_code& error) {
          connection.busy = false;
          // End cancels the timer, which arrives here as an error; the script then goes no
          // further.
          if (!error) Pump(connection);
        });
        break;
      case ServerStep::Kind::kClose:
        // Steps queued behind a close are dropped, since End clears the queue.
        End(connection);
        break;
      case ServerStep::Kind::kStopReading:
        connection.reading = false;
        // Nothing asynchronous was started, so no callback would come to move the queue on; the
        // next step is started directly.
        Pump(connection);
        break;
    }
  }

  void End(Connection& connection) {
    // A failed read, a failed write, a BYE, a close step and Shut can all lead here for the same
    // connection; the flag lets ended_ count it once.
    if (connection.closed) return;
    connection.closed = true;
    connection.steps.clear();
    connection.stream.Close();
    connection.pauseTimer->cancel();
    {
      std::lock_guard<std::mutex> hold(mutex_);
      ++ended_;
    }
    changed_.notify_all();
  }

  void Shut() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    lifetime_.cancel();
    for (const ConnectionPtr& connection : connections_) End(*connection);
    // Handlers still waiting are left unrun, and scripts given to Run after this have no effect.
    // The connections were ended first, so that waiters in WaitForEnded see the final count.
    io_.stop();
  }

  const ServerOptions options_;
  std::unique_ptr<asio::ssl::context> tls_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  asio::steady_timer lifetime_{io_};
  std::uint16_t port_ = 0;
  // Kept until the server stops, so that handlers may refer to them by reference.
  std::vector<ConnectionPtr> connections_;
  // Used only on the server's thread, so it needs no lock.
  std::optional<ServerScript> nextConnectionScript_;

  mutable std::mutex mutex_;
  // Notified when a message is recorded or a connection ends, the two things the waiting methods
  // test for.
  mutable std::condition_variable changed_;
  ServerScript loginScript_;
  std::vector<Rule> rules_;
  std::vector<wire::Message> received_;
  int accepted_ = 0;
  int ended_ = 0;
  std::thread thread_;
};

ScriptedClubServer::ScriptedClubServer(ServerOptions options)
    : engine_(std::make_unique<Engine>(std::move(options))) {}

ScriptedClubServer::~ScriptedClubServer() = default;

std::uint16_t ScriptedClubServer::Port() const { return engine_->Port(); }

void ScriptedClubServer::OnLogin(ServerScript script) { engine_->OnLogin(std::move(script)); }

void ScriptedClubServer::OnPacket(std::int32_t type, std::vector<std::string> leadingFields,
                                  ServerScript script) {
  engine_->OnPacket(type, std::move(leadingFields), std::move(script));
}

void ScriptedClubServer::Run(ServerScript script) { engine_->Run(std::move(script)); }

std::vector<wire::Message> ScriptedClubServer::Received() const { return engine_->Received(); }

bool ScriptedClubServer::WaitFor(const std::function<bool(const std::vector<wire::Message>&)>& test,
                                 std::chrono::milliseconds limit) const {
  return engine_->WaitFor(test, limit);
}

bool ScriptedClubServer::WaitForLogin(std::chrono::milliseconds limit) const {
  // Recorded messages are never removed, so a login that came before this call satisfies it at
  // once.
  return WaitFor(
      [](const std::vector<wire::Message>& received) {
        for (const wire::Message& message : received) {
          if (std::holds_alternative<wire::Login>(message)) return true;
        }
        return false;
      },
      limit);
}

int ScriptedClubServer::Accepted() const { return engine_->Accepted(); }

int ScriptedClubServer::Ended() const { return engine_->Ended(); }

bool ScriptedClubServer::WaitForEnded(int count, std::chrono::milliseconds limit) const {
  return engine_->WaitForEnded(count, limit);
}

std::uint16_t UnusedLoopbackPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io);
  asio::error_code error;
  const asio::ip::tcp::endpoint local(asio::ip::make_address("127.0.0.1"), 0);
  acceptor.open(local.protocol(), error);
  acceptor.bind(local, error);
  // The bind alone fixes the number, without a listen. The result is 0 if the socket could not be
  // opened or bound.
  const std::uint16_t port = acceptor.local_endpoint(error).port();
  acceptor.close(error);
  return port;
}

}  // namespace test_support
