#pragma once
// One player's connection to the club: the preamble and login within the handshake time,
// then the lobby's requests, the table's messages, pictures, the update and the promotion
// text. It drops messages beyond its rate, closes when it hears nothing for the idle time,
// and when it closes its member leaves its table and a guest's account goes back to the
// house. Its state lives on the thread of its socket, but for the frames waiting to be sent,
// which any thread may add to.
#include <asio.hpp>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/byte_stream.h"
#include "server/club_content.h"
#include "server/club_login.h"
#include "server/lobby.h"
#include "server/member_directory.h"
#include "server/update_offer.h"
#include "wire/stream_decoder.h"

namespace club {

// One encoded frame, shared by every connection it goes to.
using Frame = std::shared_ptr<const wire::Bytes>;
Frame MakeFrame(const wire::Message& message);

struct ConnectionLimits {
  std::chrono::milliseconds handshake{10'000};
  std::chrono::milliseconds idle{60'000};
  double messagesPerSecond = 20;
  double messageBurst = 60;
  std::size_t sendQueueBytes = 8u * 1024 * 1024;
};

// What every connection shares.
struct ClubServices {
  ClubStore& store;
  Lobby& lobby;
  MemberDirectory& members;
  const ClubContent& content;
  const std::optional<UpdateOffer>& update;
  asio::thread_pool& passwordChecks;
  ConnectionLimits limits;
};

class ClubConnection : public std::enable_shared_from_this<ClubConnection> {
 public:
  ClubConnection(std::unique_ptr<ByteStream> stream, ClubServices& services);
  ~ClubConnection();

  // Takes a member id (refused when its address has too many connections) and starts.
  void Start();
  // From any thread.
  void SendFrame(Frame frame);
  // Another login of the same account: told so, then closed. From any thread.
  void SignedInElsewhere();
  // Ends the connection (the club stops). From any thread.
  void Shutdown();

 private:
  enum class Phase { Preamble, Login, CheckingLogin, Online };

  void ReadMore();
  void OnBytes(std::size_t count);
  void OnMessage(wire::Message message);
  void OnLogin(const wire::Login& login);
  void OnLoginChecked(const LoginResult& result);
  void OnPacket(const Packet& packet);
  bool WithinRate();

  void Send(const wire::Message& message);
  // Queues a frame; from any thread. Only a connection that is not writing is woken.
  void Enqueue(Frame frame);
  void WriteNext();
  // Sends what is queued, then closes.
  void CloseAfterSending(const std::string& reason);
  void Close(const std::string& reason);
  void ArmIdleTimer();

  void AnswerPictures(const Packet& packet);
  void AnswerUpdateChunk(const Packet& packet);
  void AnswerPromotion();
  void CreateTable(const Packet& packet);
  void JoinTable(std::shared_ptr<TableHost> host, bool asCreator);
  void LeaveTable();
  Packet LoginReply() const;

  std::unique_ptr<ByteStream> stream_;
  ClubServices& services_;
  asio::any_io_executor executor_;
  asio::steady_timer handshakeTimer_;
  asio::steady_timer idleTimer_;
  std::string peer_;
  asio::ip::address address_;
  wire::StreamDecoder decoder_{wire::Side::kServer};
  std::array<std::uint8_t, 16 * 1024> readBuffer_{};
  // The frames to send, filled from any thread under the lock; the connection's thread
  // writes them from the front.
  std::mutex queueLock_;
  std::deque<Frame> queue_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  std::atomic<bool> closed_ = false;
  // The frames at the front of the queue being written, in one write.
  std::vector<asio::const_buffer> writeBuffers_;
  bool closeWhenSent_ = false;
  std::string closeReason_;
  Phase phase_ = Phase::Preamble;

  MemberId member_ = 0;
  LoginResult login_;
  std::shared_ptr<TableHost> table_;

  double tokens_ = 0;
  std::chrono::steady_clock::time_point tokensAt_;
  bool rateLogged_ = false;
};

}  // namespace club
