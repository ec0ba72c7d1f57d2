#pragma once
// The bytes of one connection, over plain TCP or TLS, behind one interface. Its handlers
// run on the thread of the io_context the socket was made with.
#include <asio.hpp>
#include <asio/ssl.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace club {

class ByteStream {
 public:
  using Done = std::function<void(const std::error_code&)>;
  using Transferred = std::function<void(const std::error_code&, std::size_t)>;

  virtual ~ByteStream() = default;
  // The TLS handshake; at once for plain TCP.
  virtual void Handshake(Done done) = 0;
  virtual void ReadSome(asio::mutable_buffer buffer, Transferred done) = 0;
  // All of the buffers, which stay valid until `done`.
  virtual void Write(const std::vector<asio::const_buffer>& buffers, Transferred done) = 0;
  virtual void Close() = 0;
  virtual asio::any_io_executor Executor() = 0;
  // "address:port" of the peer; "" once the socket is gone.
  virtual std::string PeerText() const = 0;
  virtual asio::ip::address PeerAddress() const = 0;
};

std::unique_ptr<ByteStream> PlainStream(asio::ip::tcp::socket socket);
std::unique_ptr<ByteStream> TlsStream(asio::ip::tcp::socket socket, asio::ssl::context& tls);

// The stream of an accepted socket. Without TLS it is plain at once. With TLS the first
// byte the client sends tells: a TLS handshake record (0x16) makes it TLS; anything else is
// plain, which only a loopback address may speak (the game on the club's own machine).
// `opened` gets nothing when the client sent nothing in time or may not speak plain.
void OpenStream(asio::ip::tcp::socket socket, asio::ssl::context* tls,
                std::chrono::milliseconds wait,
                std::function<void(std::unique_ptr<ByteStream>)> opened);

}  // namespace club
