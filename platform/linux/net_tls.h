#pragma once
// The TLS rules of the club client: TLS 1.2 or later, the server's certificate chain verified
// against the system's store and an optional CA file, and the server's name (or literal
// address) checked against the certificate.
#include <asio/ssl.hpp>

#include <memory>
#include <string>

namespace platform {

// A client context; an unreadable CA file leaves only the system store trusted.
std::unique_ptr<asio::ssl::context> MakeClientTlsContext(const std::string& caFile);

// Sets SNI (for names) and the name or address the certificate must be issued for.
bool ExpectPeerName(SSL* session, const std::string& name);

// After a failed handshake: whether the peer's certificate was the reason.
bool PeerCertificateRejected(SSL* session);

}  // namespace platform
