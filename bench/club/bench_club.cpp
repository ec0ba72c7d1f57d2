// Starts poker-club on a loopback port and N scripted clients at M no-limit tables; each
// client acts at random within the rules as soon as it is its turn, for a fixed time. Prints
//   club: <clients> clients, <tables> tables, <n> actions/s, p50 <ms> ms, p99 <ms> ms,
//   chips lost <n>, rss <MB> MB
// where the latency runs from an action's send to the next player's turn message, the chips
// lost are what the club's records miss after it stopped, and rss is the club's memory.
//
//   bench_club [CLIENTS [TABLES [SECONDS]]]     (2000 250 20)
#include <asio.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "bench/scratch_folder.h"
#include "server/club_store.h"
#include "server/io_context_pool.h"
#include "tests/support/program_spawn.h"
#include "wire/fields.h"
#include "wire/preamble.h"
#include "wire/stream_decoder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// Rounds instead of truncating, because 0.29 * 100 is slightly below 29 in binary. Text that is
// empty or not a number counts as 0.
long Cents(const std::string& text) { return std::lround(std::atof(text.c_str()) * 100); }

// What all clients share: the count of actions and the latencies measured.
struct Measures {
  // Main switches this on and off while the clients' threads read it, so that seating and the
  // first hands stay out of the figures.
  std::atomic<bool> measuring = false;
  std::atomic<long> actions = 0;
  // Guards latenciesMs, which clients on several threads append to.
  std::mutex lock;
  std::vector<double> latenciesMs;
};

// The moment the last action at a table was sent.
struct TableClock {
  // 0 means that no action waits to be matched with a turn.
  std::atomic<std::int64_t> sentAt = 0;
};

// One scripted player, driven entirely by what the club sends: each packet read may cause a reply.
// Every pending handler holds a shared_ptr to the client, so it lives at least as long as its
// socket operations. The Measures and TableClock are only referenced and must outlive it.
class BenchClient : public std::enable_shared_from_this<BenchClient> {
 public:
  BenchClient(asio::io_context& io, Measures& measures, TableClock& table, std::string key,
              int seat, bool creates)
      : socket_(io),
        measures_(measures),
        table_(table),
        key_(std::move(key)),
        seat_(seat),
        creates_(creates) {}

  // Connects, logs in as a guest and takes its seat; `seated` once it has chips in play.
  void Start(unsigned short port, std::function<void()> seated) {
    seated_ = std::move(seated);
    socket_.async_connect({asio::ip::make_address("127.0.0.1"), port},
                          [self = shared_from_this()](const std::error_code& error) {
                            if (error) return;
                            // Without no_delay, small packets could be held back and inflate the
                            // latency. A failure to set it is ignored.
                            std::error_code ignored;
                            self->socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
                            const auto preamble = wire::MakePreamble();
                            // The preamble has to be the first bytes on the connection; the write
                            // queue keeps it ahead of the login.
                            self->Write(wire::Bytes(preamble.begin(), preamble.end()));
                            self->Send(wire::Login{"", "", "bench", "11", "1", "PPC"});
                            self->Read();
                          });
  }

 private:
  void Read() {
    socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](
                                                       const std::error_code& error, std::size_t n) {
      if (error) return;
      // One read may bring part of a message or several, so the decoder is drained until it wants
      // more bytes before the next read starts.
      self->decoder_.Feed(std::span(self->buffer_.data(), n));
      wire::Message message;
      for (;;) {
        const auto step = self->decoder_.Next(&message);
        if (step == wire::StreamDecoder::Step::kNeedMore || step == wire::StreamDecoder::Step::kError) break;
        if (auto* packet = std::get_if<wire::Packet>(&message)) self->OnPacket(*packet);
        if (auto* ping = std::get_if<wire::Ping>(&message)) self->Send(wire::Pong{ping->token});
      }
      self->Read();
    });
  }

  void Send(const wire::Message& message) {
    // A message that cannot be encoded is dropped without notice.
    if (auto bytes = wire::EncodeMessage(message)) Write(std::move(*bytes));
  }

  void SendPacket(int type, std::initializer_list<std::string> fields) {
    wire::Packet packet{type, 2, {}};
    for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
    Send(packet);
  }

  void Write(wire::Bytes bytes) {
    queue_.push_back(std::move(bytes));
    // The front of the queue is the write in progress. Only a queue that was empty starts one;
    // otherwise the completion handler goes on with the next entry. Two async_writes at once could
    // mix their bytes on the socket.
    if (queue_.size() == 1) WriteNext();
  }

  void WriteNext() {
    asio::async_write(socket_, asio::buffer(queue_.front()),
                      [self = shared_from_this()](const std::error_code& error, std::size_t) {
                        if (error) return;
                        // The entry is removed only now because asio reads from its memory until
                        // the write is complete. Appending to a deque leaves that memory in place.
                        self->queue_.pop_front();
                        if (!self->queue_.empty()) self->WriteNext();
                      });
  }

  std::string Field(const wire::Packet& packet, std::size_t i) const {
    // A field that is not there reads as empty text, which matches no seat and counts as 0 cents.
    // This also covers an index such as n - 2 that wraps around in a short packet.
    return i < packet.fields.size() ? wire::FieldText(packet.fields[i]) : std::string();
  }

  // The turn reached this client: take the time since the last action at the table.
  void MyTurn() {
    // The exchange clears the time, so one action gives at most one latency, and it does so
    // outside the measured span too. A hand's last action is matched with the first turn that
    // follows, in the next hand.
    const std::int64_t sent = table_.sentAt.exchange(0);
    if (sent == 0 || !measures_.measuring) return;
    std::lock_guard guard(measures_.lock);
    measures_.latenciesMs.push_back(static_cast<double>(NowNs() - sent) / 1e6);
  }

  void Act(const std::vector<std::string>& fields) {
    wire::Packet packet{222, 2, {}};
    for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
    // Stamped before the send: the next player may run on another thread and could get its turn
    // before a later stamp was written.
    table_.sentAt = NowNs();
    if (measures_.measuring) ++measures_.actions;
    Send(packet);
  }

  // The amount's text picks the answer's kind: "0.10" gives 1, and another amount, such as "0.25",
  // gives 2.
  void PostBlind(const std::string& amount) { Act({"2", amount == "0.10" ? "1" : "2"}); }

  // Folds now and then, raises now and then when it can well afford it, else checks or calls.
  void Bet() {
    // All amounts are in cents. With a current bet of 50, 25 already in and a stack of 400, toCall
    // is 25 and the raise 50; their sum of 75 is within a quarter of the stack, so a roll of 85 or
    // more sends "0.50". With a stack of 280 the limit is 70 and the client calls.
    const long toCall = currentBet_ - roundBet_;
    const auto roll = randombytes_uniform(100);
    // A roll is 0 to 99, so one in ten folds, but only when there is something to call.
    if (toCall > 0 && roll < 10) return Act({"5", "1"});
    const long raise = std::max(currentBet_, 25L);
    if (roll >= 85 && raise + toCall <= stack_ / 4) {
      char amount[32];
      std::snprintf(amount, sizeof amount, "%ld.%02ld", raise / 100, raise % 100);
      return Act({"5", "3", amount});
    }
    Act({"5", "2"});
  }

  // Takes over the bet another packet reports. The caller passes the field positions, as they
  // differ between packets. The highest bet follows every seat; stack and own bet change only for
  // this client's seat.
  void FollowSeat(const wire::Packet& packet, std::size_t seat, std::size_t chips, std::size_t bet) {
    const long roundBet = Cents(Field(packet, bet));
    currentBet_ = std::max(currentBet_, roundBet);
    if (Field(packet, seat) == me()) {
      stack_ = Cents(Field(packet, chips));
      roundBet_ = roundBet;
    }
  }

  std::string me() const { return std::to_string(seat_); }

  // The way to a seat: after packet 1 a creator sends 3 and the others send 4 with their table's
  // key. A creator then buys chips at once, while a joiner first asks for its seat with 14 and
  // buys once that is granted.
  void OnPacket(const wire::Packet& packet) {
    switch (packet.type) {
      case 1:
        if (creates_) return SendPacket(3, {"2"});
        return SendPacket(4, {key_, "15"});
      case 3:
        return SendPacket(222, {"10", "200"});
      case 4:
        // Another answer to the join gets no reply; the client then stays unseated and main's wait
        // runs out.
        if (Field(packet, 0) == "1" && packet.fields.size() == 6) SendPacket(222, {"14", me()});
        return;
      case 222:
        return OnGame(packet);
      default:
        return;
    }
  }

  void OnGame(const wire::Packet& packet) {
    const std::size_t n = packet.fields.size();
    const std::string sub = Field(packet, 0);
    const std::string kind = Field(packet, 1);
    if (sub == "14" && kind == "2") {
      SendPacket(222, {"10", "200"});
    } else if (sub == "10" && kind == "1") {
      stack_ = Cents(Field(packet, 2));
      // Buying chips again later brings the same packet, so the callback is taken out before it is
      // called and main counts each client once.
      if (seated_) std::exchange(seated_, nullptr)();
    } else if (sub == "1") {
      currentBet_ = roundBet_ = 0;
      // The seat to act and its blind are the last two fields, so they are found from the end.
      if (Field(packet, n - 2) == me()) {
        MyTurn();
        PostBlind(Field(packet, n - 1));
      }
    } else if (sub == "2") {
      // A refusal has no bet to follow, and its next seat and amount stand one field earlier: 6
      // and 7 instead of 7 and 8.
      const bool refused = kind == "3";
      if (!refused) FollowSeat(packet, 2, 5, 6);
      if (Field(packet, refused ? 6 : 7) == me()) {
        MyTurn();
        PostBlind(Field(packet, refused ? 7 : 8));
      }
    } else if (sub == "3") {
      if (Field(packet, 2) == me()) {
        MyTurn();
        Bet();
      }
    } else if (sub == "5") {
      // A fold's packet is one field shorter, so chips, bet and next seat all move down by one.
      const bool fold = kind == "1";
      FollowSeat(packet, 2, fold ? 4 : 5, fold ? 5 : 6);
      if (Field(packet, fold ? 6 : 7) == me()) {
        MyTurn();
        Bet();
      }
    } else if (sub == "6") {
      // Bets are counted per betting round, so both start again from 0.
      currentBet_ = roundBet_ = 0;
    } else if (sub == "15" && Field(packet, 2) == me()) {
      MyTurn();
      // An amount other than "0.00" means a blind is due; otherwise the turn is an ordinary bet.
      if (Field(packet, 3) != "0.00") return PostBlind(Field(packet, 3));
      Bet();
    } else if (sub == "9") {
      // Field 1 counts the pots; each pot is a number of winners followed by seat and amount
      // pairs. In 9, 2, 1, 3, 4.00, 2, 1, 0.50, 5, 0.50 seat 3 wins the first pot, and seats 1 and
      // 5 share the second.
      for (std::size_t i = 2, pots = std::stoul(Field(packet, 1)); pots > 0; --pots) {
        for (int k = std::stoi(Field(packet, i++)); k > 0; --k, i += 2) {
          if (Field(packet, i) == me()) stack_ += Cents(Field(packet, i + 1));
        }
      }
    } else if (sub == "7" && stack_ < 100) {
      // Below 1.00 the client buys chips again, so that its table keeps playing.
      SendPacket(222, {"10", "200"});
    } else if (sub == "20" && kind == "2") {
      SendPacket(222, {"20", "2"});
    }
  }

  asio::ip::tcp::socket socket_;
  Measures& measures_;
  TableClock& table_;
  std::string key_;
  int seat_;
  bool creates_;
  std::function<void()> seated_;
  wire::StreamDecoder decoder_{wire::Side::kClient};
  std::array<std::uint8_t, 4096> buffer_{};
  std::deque<wire::Bytes> queue_;
  // These three are in cents: the chips left, this client's bet in the round and the highest bet
  // in it.
  long stack_ = 0;
  long roundBet_ = 0;
  long currentBet_ = 0;
};

// poker-club as a process of its own, its log in the scratch folder.
pid_t StartClub(const std::filesystem::path& folder, int clients, unsigned short* port) {
  // Port 0 lets the system choose a free port, which is then read from the log. All clients come
  // from one address, hence the raised limit per address.
  std::vector<std::string> arguments{POKER_CLUB_PATH, "--data", folder.string(), "--listen",
                                     "127.0.0.1:0", "--action-clock", "2", "--hand-pause", "0",
                                     "--connections-per-address", std::to_string(clients + 16),
                                     // Robots act at once, far faster than people.
                                     "--message-rate", "10000"};
  const auto log = folder / "club.log";
  const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const pid_t pid = test_support::SpawnProgram(
      {POKER_CLUB_PATH, arguments, test_support::EnvironmentWith({}), -1, logFile});
  // The spawned club has its own copy of the descriptor.
  if (logFile >= 0) close(logFile);
  if (pid < 0) return -1;
  const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
  // Up to 200 tries 50 ms apart, about 10 s. Each reads the log from its start, since the line may
  // have been incomplete before.
  for (int wait = 0; wait < 200; ++wait) {
    std::ifstream in(log);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_search(line, match, listening)) {
        *port = static_cast<unsigned short>(std::stoi(match[1]));
        return pid;
      }
    }
    std::this_thread::sleep_for(50ms);
  }
  ::kill(pid, SIGKILL);
  return -1;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // "VmRSS:   51200 kB" gives 51200, which main prints as 50 MB.
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  const int clients = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int tables = std::max(1, argc > 2 ? std::atoi(argv[2]) : 250);
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 20;
  // sodium_init has to come before the clients draw random numbers on their threads.
  if (sodium_init() < 0 || clients < 2 * tables || clients > 8 * tables) {
    std::fprintf(stderr, "usage: bench_club [CLIENTS [TABLES [SECONDS]]], 2 to 8 clients a table\n");
    return 2;
  }
  const auto folder = bench::MakeScratchFolder("bench-club");
  unsigned short port = 0;
  const pid_t club = StartClub(folder, clients, &port);
  if (club < 0) {
    std::fprintf(stderr, "bench_club: the club did not start\n");
    return 1;
  }

  // The clients' own threads, one io_context each, as the club has them.
  club::IoContextPool pool(8);
  pool.Start();

  Measures measures;
  // Sized once, because the clients keep references to its elements.
  std::vector<TableClock> clocks(static_cast<std::size_t>(tables));
  std::vector<std::shared_ptr<BenchClient>> all;
  std::atomic<int> seated = 0;
  const auto waitSeated = [&](int count) {
    const auto end = Clock::now() + 60s;
    while (seated < count && Clock::now() < end) std::this_thread::sleep_for(5ms);
    return seated >= count;
  };
  // Creators one after another, so that table t gets the id 3 + t (after the club's three).
  for (int t = 0; t < tables; ++t) {
    auto creator = std::make_shared<BenchClient>(pool.Next(), measures, clocks[t], "", 0, true);
    creator->Start(port, [&seated] { ++seated; });
    all.push_back(creator);
    // The joiners' keys rely on the tables' order of creation, so a creator that is not seated in
    // time ends the loop.
    if (!waitSeated(t + 1)) break;
  }
  for (int c = tables; c < clients; ++c) {
    // With 250 tables, client 251 gets table 1, seat 1 and key "t,5". Seat 0 belongs to the
    // creators.
    const int t = c % tables;
    const int seat = c / tables;
    auto client = std::make_shared<BenchClient>(pool.Next(), measures, clocks[t],
                                                "t," + std::to_string(4 + t), seat, false);
    client->Start(port, [&seated] { ++seated; });
    all.push_back(client);
  }
  const bool ready = waitSeated(clients);
  std::this_thread::sleep_for(2s);  // the first hands start everywhere
  measures.measuring = true;
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  measures.measuring = false;
  // Measured, since the sleep may last longer than asked.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  // Read while the club still runs, as its /proc entry goes with the process.
  const long rss = ResidentKilobytes(club);

  ::kill(club, SIGTERM);
  ::waitpid(club, nullptr, 0);
  // The threads must have ended before the clients are freed.
  pool.Stop();
  pool.Join();
  all.clear();

  std::string error;
  auto store = club::ClubStore::Open((folder / "club.db").string(), &error);
  // A total of either sign counts as lost, and chips still at tables are added. A store that does
  // not open gives -1, which also makes the exit code 1.
  const long lost = store ? std::labs(store->TotalChips()) + store->ChipsAtTables() : -1;
  std::vector<double> latencies;
  {
    std::lock_guard guard(measures.lock);
    latencies = measures.latenciesMs;
  }
  std::printf("club: %d clients, %d tables, %.0f actions/s, p50 %.2f ms, p99 %.2f ms, chips lost %ld, rss %ld MB%s\n",
              clients, tables, static_cast<double>(measures.actions) / elapsed,
              Percentile(latencies, 0.50), Percentile(latencies, 0.99), lost, rss / 1024,
              ready ? "" : " (not every client was seated)");
  // A folder that cannot be removed does not change the result.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return lost == 0 ? 0 : 1;
}
