/*
 * Builds two certificate authorities and three server certificates in memory with OpenSSL, then
 * writes them as PEM files into a fresh folder. The constructor makes the folder first, then both
 * authorities, then issues and writes the files in one chain that stops at the first failure, so
 * ok_ becomes true only when the whole chain has run. Keys and certificates sit in owning
 * pointers, so an early return frees them. The keys of the authorities stay in memory; only server
 * keys reach the disk.
 */
#include "tests/support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace test_support {

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// Null when OpenSSL cannot make the key, so callers test it before use.
Key NewKey() { return Key(EVP_EC_gen("P-256")); }

// The context is what lets a value be worked out from the certificates: "hash" reads the subject's
// public key and "keyid" the issuer's key identifier. Both must therefore be in place before the
// call.
bool AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  // X509_add_ext stores a copy, so this one is freed whether or not it was added.
  X509_EXTENSION_free(extension);
  return added;
}

// Signed by issuer (itself when issuer is null): a CA, or a server certificate for the
// given subject names.
Certificate Issue(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                  const char* serverNames, long serial) {
  Certificate certificate(X509_new());
  if (!certificate) return nullptr;
  X509* c = certificate.get();
  // The version field counts from zero: 2 stands for X.509 version 3, the one that has extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
  // Starts a minute in the past, so a clock slightly behind still finds the certificate valid.
  X509_gmtime_adj(X509_getm_notBefore(c), -60);
  X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
  X509_set_pubkey(c, key);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // A self-signed certificate is its own signer, so its subject name must be filled in before it
  // is copied as the issuer name.
  X509* signer = issuer != nullptr ? issuer : c;
  X509_set_issuer_name(c, X509_get_subject_name(signer));
  // serverNames, not issuer, decides between CA and server. A server's "keyid" resolves because
  // the CA branch gave its certificate a subject key identifier.
  const bool extended =
      serverNames == nullptr
          ? AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE") &&
                AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                AddExtension(c, signer, NID_subject_key_identifier, "hash")
          : AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE") &&
                AddExtension(c, signer, NID_ext_key_usage, "serverAuth") &&
                AddExtension(c, signer, NID_subject_alt_name, serverNames) &&
                AddExtension(c, signer, NID_authority_key_identifier, "keyid");
  if (!extended) return nullptr;
  // Signing comes last because the signature covers all the fields set above; a later change would
  // invalidate it.
  if (X509_sign(c, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) == 0) return nullptr;
  return certificate;
}

// Writes the certificate when there is one, otherwise the key, unencrypted since no cipher is
// passed.
bool WritePem(const std::filesystem::path& path, X509* certificate, EVP_PKEY* key) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = certificate != nullptr ? PEM_write_X509(file, certificate) == 1
                                              : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0,
                                                                     nullptr, nullptr) == 1;
  // fclose stands first so that the file is closed even after a failed write; its own result
  // counts too, as buffered data may fail only then.
  return std::fclose(file) == 0 && written;
}

struct Authority {
  Key key;
  Certificate certificate;
};

// A failed key or a failed issue both leave certificate null, so callers need to test only that.
Authority MakeAuthority(const char* name, long serial) {
  Authority authority{NewKey(), nullptr};
  if (authority.key) authority.certificate = Issue(authority.key.get(), name, nullptr, nullptr, nullptr, serial);
  return authority;
}

// The common name is "localhost" for every server, also the one with the wrong names; what sets
// them apart is serverNames, which goes into the subject alternative names.
bool IssueServerFiles(const Authority& authority, const char* serverNames, long serial,
                      const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
  if (!authority.certificate) return false;
  Key key = NewKey();
  if (!key) return false;
  Certificate server = Issue(key.get(), "localhost", authority.certificate.get(), authority.key.get(),
                             serverNames, serial);
  return server && WritePem(certificateFile, server.get(), nullptr) && WritePem(keyFile, nullptr, key.get());
}

constexpr const char* kLocalNames = "DNS:localhost,IP:127.0.0.1";

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds the
  // real folder name.
  std::string pattern = (folder / "certificates-XXXXXX").string();
  // Leaves folder_ empty and ok_ false, so the destructor has nothing to remove.
  if (::mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  const Authority trusted = MakeAuthority("Poker Test CA", 1);
  const Authority untrusted = MakeAuthority("Poker Untrusted CA", 100);
  ok_ = trusted.certificate && WritePem(CaFile(), trusted.certificate.get(), nullptr) &&
        IssueServerFiles(trusted, kLocalNames, 2, ServerCertificate(), ServerKey()) &&
        IssueServerFiles(trusted, "DNS:club.example,IP:192.0.2.1", 3, WrongNameCertificate(),
                         WrongNameKey()) &&
        IssueServerFiles(untrusted, kLocalNames, 101, UntrustedCertificate(), UntrustedKey());
}

TestCertificates::~TestCertificates() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

}  // namespace test_support
