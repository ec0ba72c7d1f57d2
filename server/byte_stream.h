#pragma once
// The bytes of one connection, over plain TCP or TLS, behind one interface. Its handlers
// run on the strand the socket was made with.
#include <asio.hpp>
#include <asio/ssl.hpp>

#include <functional>
#include <memory>
#include <string>

namespace club {

class ByteStream {
 public:
  using Done = std::function<void(const std::error_code&)>;
  using Transferred = std::function<void(const std::error_code&, std::size_t)>;

  virtual ~ByteStream() = default;
  // The TLS handshake; at once for plain TCP.
  virtual void Handshake(Done done) = 0;
  virtual void ReadSome(asio::mutable_buffer buffer, Transferred done) = 0;
  // All of the buffer.
  virtual void Write(asio::const_buffer buffer, Transferred done) = 0;
  virtual void Close() = 0;
  virtual asio::any_io_executor Executor() = 0;
  // "address:port" of the peer; "" once the socket is gone.
  virtual std::string PeerText() const = 0;
  virtual asio::ip::address PeerAddress() const = 0;
};

std::unique_ptr<ByteStream> PlainStream(asio::ip::tcp::socket socket);
std::unique_ptr<ByteStream> TlsStream(asio::ip::tcp::socket socket, asio::ssl::context& tls);

}  // namespace club
