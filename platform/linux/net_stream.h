#pragma once
// One connected byte stream, plain TCP or TLS over TCP, for the club client and for the test
// servers that answer it. Not movable: the TLS layer holds on to the socket beneath it.
#include <asio.hpp>
#include <asio/ssl.hpp>

#include <optional>
#include <utility>

namespace platform {

class NetStream {
 public:
  // Plain TCP.
  explicit NetStream(asio::ip::tcp::socket socket) : socket_(std::move(socket)) {}
  // TLS in the given context (which must outlive the stream).
  NetStream(asio::ip::tcp::socket socket, asio::ssl::context& tls)
      : socket_(std::move(socket)), tls_(std::in_place, socket_, tls) {}
  NetStream(const NetStream&) = delete;
  NetStream& operator=(const NetStream&) = delete;

  bool IsTls() const { return tls_.has_value(); }
  // The TLS session, for the checks made before the handshake; null for plain TCP.
  SSL* TlsSession() { return tls_ ? tls_->native_handle() : nullptr; }

  // The TLS handshake in the given role; completes at once for plain TCP.
  template <typename Handler>
  void AsyncHandshake(asio::ssl::stream_base::handshake_type role, Handler&& handler) {
    if (tls_) {
      tls_->async_handshake(role, std::forward<Handler>(handler));
    } else {
      asio::post(socket_.get_executor(),
                 [h = std::forward<Handler>(handler)]() mutable { h(asio::error_code()); });
    }
  }

  template <typename Buffers, typename Handler>
  void AsyncReadSome(const Buffers& buffers, Handler&& handler) {
    if (tls_) {
      tls_->async_read_some(buffers, std::forward<Handler>(handler));
    } else {
      socket_.async_read_some(buffers, std::forward<Handler>(handler));
    }
  }

  // Writes all of the buffers.
  template <typename Buffers, typename Handler>
  void AsyncWrite(const Buffers& buffers, Handler&& handler) {
    if (tls_) {
      asio::async_write(*tls_, buffers, std::forward<Handler>(handler));
    } else {
      asio::async_write(socket_, buffers, std::forward<Handler>(handler));
    }
  }

  // Ends the connection at once; pending operations complete with an error.
  void Close() {
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  asio::ip::tcp::socket socket_;
  std::optional<asio::ssl::stream<asio::ip::tcp::socket&>> tls_;
};

}  // namespace platform
