/*
 * Runs the club from listening to shutdown. Start checks the address and the TLS files, opens the
 * listener and the tables, then starts the threads, after which Accept renews itself for each
 * connection. Stop moves to the pool's first context, where the acceptor, the timers and the
 * signals live, and goes on in steps: close the tables, say goodbye, poll until the members are
 * gone, stop the pool. Wait joins the threads at the end.
 */
#include "server/club_server.h"

#include "server/club_log.h"

namespace club {
namespace {

constexpr auto kGoodbyeTime = std::chrono::seconds(5);
constexpr auto kStopPoll = std::chrono::milliseconds(20);

int ThreadCount(const ClubConfig& config) {
  if (config.threads > 0) return config.threads;
  // hardware_concurrency may return 0 when it cannot tell, so two threads are the least.
  return std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

// Text that is not a numeric address, such as "localhost", gives false.
bool IsLoopbackAddress(const std::string& address) {
  std::error_code error;
  const auto parsed = asio::ip::make_address(address, error);
  return !error && parsed.is_loopback();
}

// The acceptor, timers and signals are built on pool_.First(), so pool_ must stay declared before
// them in the class.
ClubServer::ClubServer(const ClubConfig& config, ClubStore& store)
    : config_(config),
      store_(store),
      pool_(ThreadCount(config)),
      acceptor_(pool_.First()),
      retryAccept_(pool_.First()),
      stopTimer_(pool_.First()),
      signals_(pool_.First()),
      members_(config.connectionsPerAddress, config.maxConnections),
      lobby_(pool_, store, config.lobby),
      content_(config.dataFolder) {}

// Handlers hold a plain pointer to the server, so the threads must have ended before its members
// go.
ClubServer::~ClubServer() {
  Stop();
  Wait();
}

bool ClubServer::Start(std::string* error) {
  std::error_code failure;
  const auto address = asio::ip::make_address(config_.address, failure);
  if (failure) {
    *error = "not an address: " + config_.address;
    return false;
  }
  useTls_ = !config_.certificateFile.empty();
  // Compares "has a certificate" with "has a key": one without the other is refused, both or
  // neither pass.
  if (useTls_ != !config_.keyFile.empty()) {
    *error = "--cert and --key go together";
    return false;
  }
  if (!useTls_ && !address.is_loopback()) {
    *error = "refusing to listen on " + config_.address +
             " without TLS: passwords would cross the network in the clear; give --cert and --key";
    return false;
  }
  if (useTls_) {
    // Leaves TLS 1.2 and later.
    tls_.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                     asio::ssl::context::no_tlsv1_1);
    tls_.use_certificate_chain_file(config_.certificateFile, failure);
    if (!failure) tls_.use_private_key_file(config_.keyFile, asio::ssl::context::pem, failure);
    if (failure) {
      *error = "cannot use the certificate or key: " + failure.message();
      return false;
    }
  }
  std::string updateError;
  update_ = UpdateOffer::Load(config_.dataFolder, &updateError);
  if (!updateError.empty()) LogLine("no update offered: " + updateError);

  const asio::ip::tcp::endpoint endpoint(address, config_.port);
  acceptor_.open(endpoint.protocol(), failure);
  // Lets a restarted club bind its port while connections of the former run still linger in the
  // system.
  if (!failure) acceptor_.set_option(asio::socket_base::reuse_address(true), failure);
  if (!failure) acceptor_.bind(endpoint, failure);
  if (!failure) acceptor_.listen(asio::socket_base::max_listen_connections, failure);
  if (failure) {
    *error = "cannot listen on " + config_.address + ":" + std::to_string(config_.port) + ": " +
             failure.message();
    return false;
  }
  // With port 0 in the configuration the system picks a free one, so the real number is read back
  // here.
  port_ = acceptor_.local_endpoint().port();
  // Must exist before the first connection is accepted, as the accept handler dereferences it.
  services_.reset(new ClubServices{store_, lobby_, members_, content_, update_, passwordChecks_,
                                   config_.connection});
  if (config_.openTables) {
    for (int stake : {engine::GAME_FIXED_LIMIT, engine::GAME_NO_LIMIT, engine::GAME_POT_LIMIT}) {
      lobby_.OpenTable(stake, true);
    }
  }
  Accept();
  // Set before the threads run, because Stop does nothing while it is false.
  started_ = true;
  pool_.Start();
  LogLine(std::string("listening on ") + (address.is_v6() ? "[" + config_.address + "]" : config_.address) +
          ":" + std::to_string(port_) + (useTls_ ? " with TLS" : ""));
  return true;
}

void ClubServer::Accept() {
  acceptor_.async_accept(pool_.Next(), [this](const std::error_code& error,
                                               asio::ip::tcp::socket socket) {
    // An accept may have completed just before the acceptor was closed, so the flag is checked as
    // well as the error.
    if (error == asio::error::operation_aborted || stopping_) return;
    if (error) {
      // Out of descriptors, say: try again shortly instead of spinning.
      LogLine("cannot accept: " + error.message());
      retryAccept_.expires_after(std::chrono::milliseconds(100));
      retryAccept_.async_wait([this](const std::error_code& waited) {
        if (!waited && !stopping_) Accept();
      });
      return;
    }
    std::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    OpenStream(std::move(socket), useTls_ ? &tls_ : nullptr, config_.connection.handshake,
               [this](std::unique_ptr<ByteStream> stream) {
                 if (stream) std::make_shared<ClubConnection>(std::move(stream), *services_)->Start();
               });
    Accept();
  });
}

void ClubServer::StopOnSignals() {
  signals_.add(SIGINT);
  signals_.add(SIGTERM);
  signals_.async_wait([this](const std::error_code& error, int signal) {
    // Stop cancels this wait, which then ends here with an error.
    if (error) return;
    LogLine(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    Stop();
  });
}

void ClubServer::Stop() {
  // The exchange lets only the first call through. A call before Start returns without setting the
  // flag.
  if (!started_ || stopping_.exchange(true)) return;
  // Stop may come from any thread, but the acceptor, the timer and the signals may not be used
  // from two at once.
  asio::post(pool_.First(), [this] {
    std::error_code ignored;
    acceptor_.close(ignored);
    retryAccept_.cancel();
    signals_.cancel();
    CloseTables();
  });
}

void ClubServer::CloseTables() {
  const auto tables = lobby_.TakeAll();
  // With no tables no callback would ever bring the counter to zero, so the goodbye is said
  // directly.
  if (tables.empty()) return SayGoodbye();
  // Counts the tables still closing; it is atomic as their callbacks may come from different
  // threads. With three tables it goes 2, 1, 0, and the last one goes on to the goodbye.
  auto left = std::make_shared<std::atomic<std::size_t>>(tables.size());
  for (const auto& host : tables) {
    host->Close([this, left] {
      if (--*left == 0) asio::post(pool_.First(), [this] { SayGoodbye(); });
    });
  }
}

void ClubServer::SayGoodbye() {
  for (const auto& connection : members_.All()) connection->Shutdown();
  AwaitGoodbyes(std::chrono::steady_clock::now() + kGoodbyeTime);
}

void ClubServer::AwaitGoodbyes(std::chrono::steady_clock::time_point giveUp) {
  // Looks again every 20 ms, and after five seconds stops the pool even if connections remain.
  if (members_.All().empty() || std::chrono::steady_clock::now() > giveUp) {
    pool_.Stop();
    return;
  }
  stopTimer_.expires_after(kStopPoll);
  stopTimer_.async_wait([this, giveUp](const std::error_code&) { AwaitGoodbyes(giveUp); });
}

void ClubServer::Wait() {
  // The network threads end first, since the connections they run are what hands work to the
  // password pool.
  pool_.Join();
  passwordChecks_.join();
}

}  // namespace club
