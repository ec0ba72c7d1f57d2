#include "server/byte_stream.h"

namespace club {
namespace {

template <typename Stream>
class AsioStream : public ByteStream {
 public:
  template <typename... Args>
  explicit AsioStream(Args&&... args) : stream_(std::forward<Args>(args)...) {
    std::error_code ignored;
    const auto endpoint = Socket().remote_endpoint(ignored);
    address_ = endpoint.address();
    peer_ = address_.is_v6() ? "[" + address_.to_string() + "]" : address_.to_string();
    peer_ += ":" + std::to_string(endpoint.port());
  }

  void Handshake(Done done) override {
    if constexpr (std::is_same_v<Stream, asio::ip::tcp::socket>) {
      asio::post(stream_.get_executor(), [done] { done({}); });
    } else {
      stream_.async_handshake(asio::ssl::stream_base::server,
                              [done](const std::error_code& error) { done(error); });
    }
  }

  void ReadSome(asio::mutable_buffer buffer, Transferred done) override {
    stream_.async_read_some(buffer, std::move(done));
  }

  void Write(asio::const_buffer buffer, Transferred done) override {
    asio::async_write(stream_, buffer, std::move(done));
  }

  void Close() override {
    std::error_code ignored;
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

}  // namespace

std::unique_ptr<ByteStream> PlainStream(asio::ip::tcp::socket socket) {
  return std::make_unique<AsioStream<asio::ip::tcp::socket>>(std::move(socket));
}

std::unique_ptr<ByteStream> TlsStream(asio::ip::tcp::socket socket, asio::ssl::context& tls) {
  return std::make_unique<AsioStream<asio::ssl::stream<asio::ip::tcp::socket>>>(std::move(socket),
                                                                                 tls);
}

}  // namespace club
