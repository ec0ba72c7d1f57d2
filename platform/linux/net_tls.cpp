/*
 * Builds verifying client contexts and ties each session to the peer it must reach: ExpectPeerName
 * belongs before the handshake, PeerCertificateRejected after it.
 */
#include "platform/linux/net_tls.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "platform/linux/net_policy.h"

namespace platform {

std::unique_ptr<asio::ssl::context> MakeClientTlsContext(const std::string& caFile) {
  auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
  SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
  asio::error_code ignored;
  context->set_default_verify_paths(ignored);
  if (!caFile.empty()) context->load_verify_file(caFile, ignored);
  context->set_verify_mode(asio::ssl::verify_peer, ignored);
  return context;
}

bool ExpectPeerName(SSL* session, const std::string& name) {
  if (session == nullptr || name.empty()) return false;
  X509_VERIFY_PARAM* param = SSL_get0_param(session);
  // SNI carries host names only and certificates list addresses separately, so a literal address
  // is matched as an IP and returns before SNI is set.
  if (IsLiteralAddress(name)) return X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str()) == 1;
  // A wildcard must then fill a whole label: *.a.b can match, w*.a.b cannot.
  SSL_set_hostflags(session, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  return SSL_set_tlsext_host_name(session, name.c_str()) == 1 &&
         SSL_set1_host(session, name.c_str()) == 1;
}

bool PeerCertificateRejected(SSL* session) {
  return session != nullptr && SSL_get_verify_result(session) != X509_V_OK;
}

}  // namespace platform
