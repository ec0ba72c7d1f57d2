/*
 * Makes plain and TLS connections look alike: one template wraps either socket type, and
 * OpenStream picks the wrapper by looking at the client's first byte under a timer. Socket and
 * timer live in a shared record that both pending handlers hold, so it lasts until the later one
 * has run. OpenStream does not run the handshake; that is left to the stream's user.
 */
#include "server/byte_stream.h"

namespace club {
namespace {

template <typename Stream>
class AsioStream : public ByteStream {
 public:
  template <typename... Args>
  explicit AsioStream(Args&&... args) : stream_(std::forward<Args>(args)...) {
    // The peer is read once and kept, so PeerText and PeerAddress still answer after Close. The
    // brackets keep an IPv6 address apart from the port, as in "[::1]:5000".
    std::error_code ignored;
    const auto endpoint = Socket().remote_endpoint(ignored);
    address_ = endpoint.address();
    const bool v6 = address_.is_v6();
    peer_.append(v6 ? "[" : "").append(address_.to_string()).append(v6 ? "]:" : ":");
    peer_.append(std::to_string(endpoint.port()));
  }

  void Handshake(Done done) override {
    if constexpr (std::is_same_v<Stream, asio::ip::tcp::socket>) {
      // Posted rather than called here, so that `done` runs after Handshake has returned, as it
      // does with TLS.
      asio::post(stream_.get_executor(), [done] { done({}); });
    } else {
      stream_.async_handshake(asio::ssl::stream_base::server,
                              [done](const std::error_code& error) { done(error); });
    }
  }

  void ReadSome(asio::mutable_buffer buffer, Transferred done) override {
    stream_.async_read_some(buffer, std::move(done));
  }

  void Write(const std::vector<asio::const_buffer>& buffers, Transferred done) override {
    asio::async_write(stream_, buffers, std::move(done));
  }

  void Close() override {
    std::error_code ignored;
    // Errors are ignored because the peer may already be gone. Closing makes pending reads and
    // writes finish with an error, so their handlers still run.
    Socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    Socket().close(ignored);
  }

  asio::any_io_executor Executor() override { return stream_.get_executor(); }
  std::string PeerText() const override { return peer_; }
  asio::ip::address PeerAddress() const override { return address_; }

 private:
  asio::ip::tcp::socket& Socket() {
    if constexpr (std::is_same_v<Stream, asio::ip::tcp::socket>) {
      return stream_;
    } else {
      return stream_.next_layer();
    }
  }

  Stream stream_;
  std::string peer_;
  asio::ip::address address_;
};

constexpr unsigned char kTlsHandshakeRecord = 0x16;

// A socket waiting for its first byte, under a time limit.
struct FirstByte {
  // The timer takes its executor from the member, not from the parameter, which has been moved
  // from by then; this needs `socket` declared before `timer`.
  FirstByte(asio::ip::tcp::socket accepted) : socket(std::move(accepted)), timer(socket.get_executor()) {}
  asio::ip::tcp::socket socket;
  asio::steady_timer timer;
  unsigned char byte = 0;
};

}  // namespace

void OpenStream(asio::ip::tcp::socket socket, asio::ssl::context* tls,
                std::chrono::milliseconds wait,
                std::function<void(std::unique_ptr<ByteStream>)> opened) {
  if (!tls) return opened(PlainStream(std::move(socket)));
  auto waiting = std::make_shared<FirstByte>(std::move(socket));
  waiting->timer.expires_after(wait);
  waiting->timer.async_wait([waiting](const std::error_code& error) {
    std::error_code ignored;
    // An error means the timer was cancelled because the receive finished first. On a real timeout
    // the close makes the receive fail, and that handler then reports nullptr.
    if (!error) waiting->socket.close(ignored);
  });
  // Peeking leaves the byte in the socket, so the TLS handshake or the plain reader still sees the
  // whole stream from its start.
  waiting->socket.async_receive(
      asio::buffer(&waiting->byte, 1), asio::socket_base::message_peek,
      [waiting, tls, opened = std::move(opened)](const std::error_code& error, std::size_t count) {
        waiting->timer.cancel();
        std::error_code ignored;
        const auto peer = waiting->socket.remote_endpoint(ignored);
        if (error || count == 0 || ignored) return opened(nullptr);
        if (waiting->byte == kTlsHandshakeRecord) {
          return opened(TlsStream(std::move(waiting->socket), *tls));
        }
        // The peer's address was read before this point, while the socket was still in the record.
        if (!peer.address().is_loopback()) {
          waiting->socket.close(ignored);
          return opened(nullptr);
        }
        opened(PlainStream(std::move(waiting->socket)));
      });
}

std::unique_ptr<ByteStream> PlainStream(asio::ip::tcp::socket socket) {
  return std::make_unique<AsioStream<asio::ip::tcp::socket>>(std::move(socket));
}

std::unique_ptr<ByteStream> TlsStream(asio::ip::tcp::socket socket, asio::ssl::context& tls) {
  return std::make_unique<AsioStream<asio::ssl::stream<asio::ip::tcp::socket>>>(std::move(socket),
                                                                                 tls);
}

}  // namespace club
