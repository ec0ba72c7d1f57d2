#pragma once
// The club server: it listens (plain TCP on a loopback address only; with a certificate TLS
// anywhere, and plain still from the club's own machine), opens a
// table of each stake, takes connections on a pool of threads and stops gracefully: running
// hands are cancelled, every chip at a table goes back to its owner's bank, and each player
// is told goodbye.
#include <asio.hpp>
#include <asio/ssl.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/club_connection.h"
#include "server/io_context_pool.h"
#include "server/lobby.h"

namespace club {

struct ClubConfig {
  std::string address = "127.0.0.1";
  unsigned short port = 8800;
  std::filesystem::path dataFolder;
  std::string certificateFile;
  std::string keyFile;
  // One permanent table of each stake from the start.
  bool openTables = true;
  LobbySettings lobby;
  ConnectionLimits connection;
  int connectionsPerAddress = 16;
  int maxConnections = 4096;
  int threads = 0;  // 0: one per processor
};

class ClubServer {
 public:
  ClubServer(const ClubConfig& config, ClubStore& store);
  ~ClubServer();
  ClubServer(const ClubServer&) = delete;
  ClubServer& operator=(const ClubServer&) = delete;

  // Listens and starts the threads; false, with the reason, when it cannot.
  bool Start(std::string* error);
  unsigned short Port() const { return port_; }
  // SIGINT and SIGTERM stop the club as Stop does.
  void StopOnSignals();
  // Begins the graceful stop; may be called from any thread, also the club's own.
  void Stop();
  // Returns once the club has stopped and its threads have ended.
  void Wait();

  Lobby& GetLobby() { return lobby_; }

 private:
  void Accept();
  void CloseTables();
  void SayGoodbye();
  // Lets the threads end once every connection has closed, or at `giveUp`.
  void AwaitGoodbyes(std::chrono::steady_clock::time_point giveUp);

  ClubConfig config_;
  ClubStore& store_;
  IoContextPool pool_;
  bool started_ = false;
  asio::ssl::context tls_{asio::ssl::context::tls_server};
  bool useTls_ = false;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer retryAccept_;
  asio::steady_timer stopTimer_;
  asio::signal_set signals_;
  asio::thread_pool passwordChecks_{2};
  MemberDirectory members_;
  Lobby lobby_;
  ClubContent content_;
  std::optional<UpdateOffer> update_;
  std::unique_ptr<ClubServices> services_;
  std::atomic<bool> stopping_ = false;
  unsigned short port_ = 0;
};

// Whether the club may listen there without TLS: loopback addresses only.
bool IsLoopbackAddress(const std::string& address);

}  // namespace club
