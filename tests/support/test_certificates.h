#pragma once
// Certificates made at test time with OpenSSL, written as PEM files into a fresh folder of
// the build tree (removed with the object): a test CA, a server certificate it signs for
// "localhost" and 127.0.0.1, one it signs for other names, and a look-alike server
// certificate from a CA nobody trusts.
// No private key is ever committed.
#include <filesystem>

namespace test_support {

class TestCertificates {
 public:
  // Below folder (made when missing); Ok() is false when anything failed.
  explicit TestCertificates(const std::filesystem::path& folder);
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  bool Ok() const { return ok_; }
  // The CA a client is told to trust.
  std::filesystem::path CaFile() const { return folder_ / "ca.pem"; }
  // Issued by that CA for DNS:localhost and IP:127.0.0.1.
  std::filesystem::path ServerCertificate() const { return folder_ / "server.pem"; }
  std::filesystem::path ServerKey() const { return folder_ / "server-key.pem"; }
  // Issued by the trusted CA for other names: DNS:club.example and IP:192.0.2.1.
  std::filesystem::path WrongNameCertificate() const { return folder_ / "wrong-name.pem"; }
  std::filesystem::path WrongNameKey() const { return folder_ / "wrong-name-key.pem"; }
  // The local names, issued by a CA that is not in CaFile.
  std::filesystem::path UntrustedCertificate() const { return folder_ / "untrusted.pem"; }
  std::filesystem::path UntrustedKey() const { return folder_ / "untrusted-key.pem"; }

 private:
  std::filesystem::path folder_;
  bool ok_ = false;
};

}  // namespace test_support
