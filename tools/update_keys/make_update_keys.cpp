// Makes the key pair a build trusts for updates when none was configured: the secret key as
// hex in "update-signing.key" (mode 0600, the form the club server keeps its signing key in)
// and the public key as a quoted hex string in "update_public_key.inc". A key pair already
// there is kept, so rebuilds trust the same key.
//
//   make_update_keys FOLDER
#include <sodium.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

std::string ToHex(const unsigned char* bytes, std::size_t count) {
  std::string hex(count * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, count);
  hex.pop_back();
  return hex;
}

bool ReadSecretKey(const std::filesystem::path& file, unsigned char* secret) {
  std::ifstream in(file);
  std::string hex;
  std::size_t length = 0;
  return in >> hex &&
         sodium_hex2bin(secret, crypto_sign_SECRETKEYBYTES, hex.c_str(), hex.size(), nullptr,
                        &length, nullptr) == 0 &&
         length == crypto_sign_SECRETKEYBYTES;
}

bool WriteSecretKey(const std::filesystem::path& file, const unsigned char* secret) {
  {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
  }
  ::chmod(file.c_str(), 0600);
  std::ofstream out(file, std::ios::trunc);
  out << ToHex(secret, crypto_sign_SECRETKEYBYTES) << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || sodium_init() < 0) {
    std::cerr << "usage: make_update_keys FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::filesystem::path secretFile = folder / "update-signing.key";
  unsigned char secret[crypto_sign_SECRETKEYBYTES];
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  if (ReadSecretKey(secretFile, secret)) {
    crypto_sign_ed25519_sk_to_pk(publicKey, secret);
  } else {
    crypto_sign_keypair(publicKey, secret);
    if (!WriteSecretKey(secretFile, secret)) {
      std::cerr << secretFile << ": cannot be written\n";
      return 1;
    }
  }
  sodium_memzero(secret, sizeof secret);
  std::ofstream include(folder / "update_public_key.inc", std::ios::trunc);
  include << '"' << ToHex(publicKey, sizeof publicKey) << "\"\n";
  return include ? 0 : 1;
}
