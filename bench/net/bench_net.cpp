// Round trips of a 16-field packet through the real network client and a tiny echo club on
// loopback, plaintext and TLS, beside a blocking-socket ping-pong of the same bytes measured
// in the same run; and the time from set-up to the login answer over TLS. Every figure is
// the best of several rounds, so that a busy machine disturbs it less.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net.h"
#include "tests/support/scripted_club_server.h"
#include "tests/support/test_certificates.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures the network client against a floor set by bare sockets. RawRoundTrip bounces as many
// bytes as one encoded packet takes between two threads, ClientRoundTrip sends that packet through
// NetClient to an echoing ScriptedClubServer, with or without TLS, and TlsHandshake times fresh
// connections up to the login answer. Arrivals links the client's event callback to the measuring
// thread, which sends the next packet only after the last echo has come. Each measurement returns
// 0 on failure, and main prints figures only when all four are positive.
constexpr int kRounds = 5;
constexpr int kTripsPerRound = 2000;
constexpr int kHandshakes = 20;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

wire::Packet SixteenFieldPacket() {
  wire::Packet packet{222, 2, {}};
  for (int i = 0; i < 16; ++i) packet.fields.push_back(wire::TextField("field " + std::to_string(i)));
  return packet;
}

// Counts the packets the client delivers, for the sending thread to wait on.
class Arrivals {
 public:
  // The callback keeps a pointer to this object, so the object must outlive the client. The
  // callers declare it before the client, and locals are destroyed in reverse order.
  platform::NetClient::EventCallback Callback() {
    return [this](const platform::NetClientEvent& event) {
      std::lock_guard<std::mutex> hold(mutex_);
      if (event.kind == platform::NetClientEvent::Kind::kMessage) ++packets_;
      // Any status event counts as a failure, and the flag is never cleared, so every later wait
      // fails too.
      if (event.kind == platform::NetClientEvent::Kind::kStatus) failed_ = true;
      arrived_.notify_one();
    };
  }

  // False when the connection failed or nothing came in time.
  bool WaitFor(long count) {
    std::unique_lock<std::mutex> hold(mutex_);
    // The condition is tested before sleeping, so a packet that came in before the call is not
    // missed. A failure ends the wait at once and gives false even when the count was reached.
    return arrived_.wait_for(hold, std::chrono::seconds(10), [&] { return packets_ >= count || failed_; }) &&
           !failed_;
  }

  long Count() {
    std::lock_guard<std::mutex> hold(mutex_);
    return packets_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  long packets_ = 0;
  bool failed_ = false;
};

platform::NetClientConfig ClientConfig(std::uint16_t port, bool tls, const std::string& caFile) {
  platform::NetClientConfig config;
  config.host = "localhost";
  config.port = port;
  config.reconnectCount = 1;
  if (tls) {
    config.transport = platform::NetTransport::kAlwaysTls;
    config.caFile = caFile;
  }
  return config;
}

test_support::ServerOptions EchoClub(bool tls, const test_support::TestCertificates& certificates) {
  test_support::ServerOptions options;
  options.echoPackets = true;
  if (tls) {
    options.certificateFile = certificates.ServerCertificate();
    options.keyFile = certificates.ServerKey();
  }
  return options;
}

// Mean microseconds of one round trip through the client, best round; 0 on failure.
double ClientRoundTrip(bool tls, const test_support::TestCertificates& certificates) {
  test_support::ScriptedClubServer club(EchoClub(tls, certificates));
  // The club answers the login with this one packet. It is the first arrival, which WaitFor(1)
  // below takes as the sign that the login is through.
  club.OnLogin({test_support::SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  Arrivals arrivals;
  platform::NetClient client;
  client.SetEventCallback(arrivals.Callback());
  if (!client.Setup(ClientConfig(club.Port(), tls, certificates.CaFile())) ||
      !client.Login("bench", "bench", "bench", 11, "1", "PPC") || !arrivals.WaitFor(1)) {
    return 0;
  }
  const wire::Packet packet = SixteenFieldPacket();
  double best = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point start = Clock::now();
    for (int trip = 0; trip < kTripsPerRound; ++trip) {
      // Read before sending, because the echo may arrive before Send returns. After the login the
      // count is 1, so the first trip waits for 2; reading it later could give 2 already and leave
      // the thread waiting for a third packet.
      const long expected = arrivals.Count() + 1;
      if (!client.Send(packet) || !arrivals.WaitFor(expected)) return 0;
    }
    const double mean = MicrosecondsSince(start) / kTripsPerRound;
    // The first round replaces the starting 0, which std::min would otherwise keep for good.
    best = round == 0 ? mean : std::min(best, mean);
  }
  client.Close(0);
  return best;
}

// Mean milliseconds from set-up to the login answer over TLS, best of the attempts.
double TlsHandshake(const test_support::TestCertificates& certificates) {
  test_support::ScriptedClubServer club(EchoClub(true, certificates));
  club.OnLogin({test_support::SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  double best = 0;
  for (int attempt = 0; attempt < kHandshakes; ++attempt) {
    Arrivals arrivals;
    // A new client for each attempt makes every one pay for connection, handshake and login, while
    // the club stays the same.
    platform::NetClient client;
    client.SetEventCallback(arrivals.Callback());
    const Clock::time_point start = Clock::now();
    if (!client.Setup(ClientConfig(club.Port(), true, certificates.CaFile())) ||
        !client.Login("bench", "bench", "bench", 11, "1", "PPC") || !arrivals.WaitFor(1)) {
      return 0;
    }
    // Taken before Close, so shutting the connection down is not part of the figure.
    const double milliseconds = MicrosecondsSince(start) / 1000.0;
    best = attempt == 0 ? milliseconds : std::min(best, milliseconds);
    client.Close(0);
  }
  return best;
}

bool ReadExactly(int fd, std::uint8_t* bytes, std::size_t count) {
  // TCP keeps no message borders, so one read may bring only part: 200 bytes can come as 120 and
  // then 80. A result of 0 means that the peer has closed, and it ends the loop like an error.
  for (std::size_t done = 0; done < count;) {
    const ssize_t n = ::read(fd, bytes + done, count - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteExactly(int fd, const std::uint8_t* bytes, std::size_t count) {
  // A write may also take fewer bytes than offered, so the rest is offered again from where it
  // stopped.
  for (std::size_t done = 0; done < count;) {
    const ssize_t n = ::write(fd, bytes + done, count - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void NoDelay(int fd) {
  // With Nagle's algorithm on, a small write can be held back until earlier data is acknowledged,
  // which would add waiting to the trip times.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Mean microseconds of a blocking write and read of count bytes, echoed by a blocking thread.
double RawRoundTrip(std::size_t count) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one at bind. getsockname then writes the real
  // port into this same structure, which the client side connects to.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 1) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    return 0;
  }
  // 5 rounds of 2000 make 10000 trips. The echo thread serves exactly that many and then ends by
  // itself.
  const long trips = long{kRounds} * kTripsPerRound;
  // The socket is already listening, so the client's connect can succeed before this thread
  // reaches accept.
  std::thread echo([listener, count, trips] {
    const int peer = ::accept(listener, nullptr, nullptr);
    if (peer < 0) return;
    NoDelay(peer);
    std::vector<std::uint8_t> buffer(count);
    for (long trip = 0; trip < trips; ++trip) {
      if (!ReadExactly(peer, buffer.data(), count) || !WriteExactly(peer, buffer.data(), count)) break;
    }
    ::close(peer);
  });
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  double best = 0;
  if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    NoDelay(client);
    std::vector<std::uint8_t> buffer(count, 0x41);
    for (int round = 0; round < kRounds; ++round) {
      const Clock::time_point start = Clock::now();
      for (int trip = 0; trip < kTripsPerRound; ++trip) {
        if (!WriteExactly(client, buffer.data(), count) || !ReadExactly(client, buffer.data(), count)) {
          // Ends the outer loop as well. The lines after the inner loop still run, but with round
          // at 5 they take the smaller of 0 and the mean, so the result stays 0 and main sees a
          // failure.
          round = kRounds;
          best = 0;
          break;
        }
      }
      const double mean = MicrosecondsSince(start) / kTripsPerRound;
      best = round == 0 ? mean : std::min(best, mean);
    }
  }
  ::close(client);
  // The client socket is closed before this join: if a trip failed, the echo thread's read then
  // returns and the thread can end.
  echo.join();
  ::close(listener);
  return best;
}

}  // namespace

int main() {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "poker-bench-net";
  const test_support::TestCertificates certificates(scratch);
  if (!certificates.Ok()) {
    std::fprintf(stderr, "could not make the test certificates\n");
    return 1;
  }
  // The raw test sends blocks of the encoded packet's length, so both ping-pongs carry equally
  // many bytes.
  const std::size_t frameBytes = wire::EncodeMessage(SixteenFieldPacket())->size();
  const double raw = RawRoundTrip(frameBytes);
  const double plain = ClientRoundTrip(false, certificates);
  const double tls = ClientRoundTrip(true, certificates);
  const double handshake = TlsHandshake(certificates);
  // Also keeps the divisions by raw below from dividing by 0.
  if (raw <= 0 || plain <= 0 || tls <= 0 || handshake <= 0) {
    std::fprintf(stderr, "a measurement failed\n");
    return 1;
  }
  std::printf("raw roundtrip: %.1f us (%zu bytes each way)\n", raw, frameBytes);
  // With raw at 20 us and the client at 50 us this prints 2.50 x raw.
  std::printf("roundtrip: %.1f us, %.2f x raw\n", plain, plain / raw);
  std::printf("tls roundtrip: %.1f us, %.2f x raw\n", tls, tls / raw);
  std::printf("tls handshake: %.2f ms\n", handshake);
  return 0;
}
