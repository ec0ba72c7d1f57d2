/*
 * Speaks the club's wire protocol over a TCP socket on loopback, so that a test can act as one
 * client by hand. Outgoing messages are encoded and pass through SendRaw; incoming bytes pass
 * through ReadSome into a single decoder, from which the receiving methods take messages one at a
 * time. The packet waits are built on Receive and drop what they pass over, so a skipped message
 * cannot be waited for later. Connect exchanges preambles first, while ConnectOnly leaves that to
 * the caller.
 */
#include "tests/support/club_wire_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "wire/fields.h"
#include "wire/preamble.h"

namespace test_support {

using Clock = std::chrono::steady_clock;

ClubWireClient::~ClubWireClient() { Close(); }

// Resetting the descriptor makes a second call harmless, which matters because both ConnectOnly
// and the destructor call this.
void ClubWireClient::Close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

bool ClubWireClient::ConnectOnly(unsigned short port) {
  Close();
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    Close();
    return false;
  }
  // Small messages go out at once instead of being held back to be merged with later ones.
  const int one = 1;
  ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // A new decoder forgets any partial message of an earlier connection, which would otherwise be
  // read as the start of this stream.
  decoder_ = wire::StreamDecoder(wire::Side::kClient);
  closedByPeer_ = false;
  return true;
}

bool ClubWireClient::Connect(unsigned short port, std::chrono::milliseconds timeout) {
  if (!ConnectOnly(port)) return false;
  const auto preamble = wire::MakePreamble();
  if (!SendRaw({preamble.begin(), preamble.end()})) return false;
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    wire::Message ignored;
    const auto step = decoder_.Next(&ignored);
    if (step == wire::StreamDecoder::Step::kPreamble) return true;
    if (step == wire::StreamDecoder::Step::kError) return false;
    if (!ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()))) {
      return false;
    }
  }
  return false;
}

// The timeout covers only the wait for the answer, as Connect runs on its own default. Any packet
// of type 1 counts as the answer, whatever its fields hold.
bool ClubWireClient::LogIn(unsigned short port, const std::string& user,
                           const std::string& password, std::chrono::milliseconds timeout) {
  if (!Connect(port)) return false;
  if (!Send(wire::Login{user, password, "test-device", "11", "1", "PPC"})) return false;
  return WaitFor([](const wire::Packet& packet) { return packet.type == 1; }, timeout)
      .has_value();
}

bool ClubWireClient::SendRaw(const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool ClubWireClient::Send(const wire::Message& message) {
  const auto bytes = wire::EncodeMessage(message);
  return socket_ >= 0 && bytes && SendRaw(*bytes);
}

bool ClubWireClient::SendPacket(int type, std::initializer_list<std::string> fields, int channel) {
  wire::Packet packet;
  packet.type = type;
  packet.channel = channel;
  for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
  return Send(packet);
}

// Makes at most one read. True means that bytes reached the decoder, not that a message is
// complete; false covers a timeout as well as a closed connection, and closedByPeer_ tells them
// apart.
bool ClubWireClient::ReadSome(std::chrono::milliseconds timeout) {
  if (socket_ < 0 || closedByPeer_) return false;
  pollfd waiting{socket_, POLLIN, 0};
  // A negative timeout would make poll wait without limit, so an expired one becomes 0.
  const int ready = ::poll(&waiting, 1, static_cast<int>(std::max<long long>(0, timeout.count())));
  if (ready <= 0) return false;
  std::uint8_t buffer[16384];
  const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
  if (n <= 0) {
    closedByPeer_ = true;
    return false;
  }
  decoder_.Feed(std::span(buffer, static_cast<std::size_t>(n)));
  return true;
}

// Asks the decoder before the socket, since one read can bring several messages. Pings are
// answered here and never returned, so a caller that waits also keeps the connection answered.
std::optional<wire::Message> ClubWireClient::Receive(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    wire::Message message;
    const auto step = decoder_.Next(&message);
    if (step == wire::StreamDecoder::Step::kError) return std::nullopt;
    if (step == wire::StreamDecoder::Step::kMessage) {
      if (const auto* ping = std::get_if<wire::Ping>(&message)) {
        Send(wire::Pong{ping->token});
        continue;
      }
      if (const auto* status = std::get_if<wire::Status>(&message)) statuses.push_back(status->code);
      if (std::holds_alternative<wire::Bye>(message)) byeReceived = true;
      return message;
    }
    if (step == wire::StreamDecoder::Step::kPreamble) continue;
    // Whatever has arrived is read even when the time is up.
    const auto left = std::max(std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()),
                               std::chrono::milliseconds(0));
    // Rounding up turns a remaining 0.4 ms into a wait of 1 ms rather than a poll that does not
    // wait.
    if (!ReadSome(left)) return std::nullopt;
  }
}

// The deadline is fixed once, so skipped messages do not extend it: with 1000 ms and a status
// after 300 ms, the next Receive gets about 700 ms.
std::optional<wire::Packet> ClubWireClient::ReceivePacket(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    auto message = Receive(std::max(left, std::chrono::milliseconds(0)));
    if (!message) return std::nullopt;
    if (auto* packet = std::get_if<wire::Packet>(&*message)) return std::move(*packet);
  }
}

std::optional<wire::Packet> ClubWireClient::WaitFor(
    const std::function<bool(const wire::Packet&)>& match, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    auto packet = ReceivePacket(std::max(left, std::chrono::milliseconds(0)));
    if (!packet) return std::nullopt;
    if (match(*packet)) return packet;
  }
}

// Compares only the leading fields, and extra ones in the packet are ignored. A missing field
// reads as empty, so {"1", ""} also matches a packet whose only field is "1".
std::optional<wire::Packet> ClubWireClient::WaitForPacket(int type,
                                                          std::initializer_list<std::string> first,
                                                          std::chrono::milliseconds timeout) {
  const std::vector<std::string> wanted(first);
  return WaitFor(
      [&](const wire::Packet& packet) {
        if (packet.type != type) return false;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
          if (FieldAt(packet, i) != wanted[i]) return false;
        }
        return true;
      },
      timeout);
}

// Messages met on the way are consumed: statuses and a bye are noted, but pings go unanswered
// here, unlike in Receive.
bool ClubWireClient::WaitForClose(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!closedByPeer_ && Clock::now() < end) {
    wire::Message ignored;
    if (decoder_.Next(&ignored) == wire::StreamDecoder::Step::kMessage) {
      if (const auto* status = std::get_if<wire::Status>(&ignored)) statuses.push_back(status->code);
      if (std::holds_alternative<wire::Bye>(ignored)) byeReceived = true;
      continue;
    }
    ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
  }
  return closedByPeer_;
}

std::string FieldAt(const wire::Packet& packet, std::size_t index) {
  return index < packet.fields.size() ? wire::FieldText(packet.fields[index]) : std::string();
}

// Type 10 with the fields "a" and "" gives "10|a|".
std::string PacketLine(const wire::Packet& packet) {
  std::string line = std::to_string(packet.type);
  for (std::size_t i = 0; i < packet.fields.size(); ++i) line += "|" + FieldAt(packet, i);
  return line;
}

}  // namespace test_support
