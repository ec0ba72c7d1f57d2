#include "platform/crypto.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/linux/atomic_file.h"
#include "platform/registry.h"

namespace platform {
namespace {

constexpr std::uint8_t kMagic[4] = {'Z', 'P', 'S', '1'};
constexpr std::size_t kHeaderSize = sizeof kMagic + crypto_secretbox_NONCEBYTES;

// The key in memory, wiped when it goes.
class Key {
 public:
  Key() = default;
  ~Key() { sodium_memzero(bytes_.data(), bytes_.size()); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  std::uint8_t* data() { return bytes_.data(); }
  static constexpr std::size_t size() { return crypto_secretbox_KEYBYTES; }

 private:
  std::array<std::uint8_t, crypto_secretbox_KEYBYTES> bytes_{};
};

// Reads the key file. A key that others can read, or of another owner or size, is not used.
bool ReadKey(Key& key) {
  int fd = ::open(ProtectionKeyPath().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info {};
  bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                (info.st_mode & 077) == 0 && info.st_size == static_cast<off_t>(Key::size()) &&
                ::read(fd, key.data(), Key::size()) == static_cast<ssize_t>(Key::size());
  ::close(fd);
  return usable;
}

// A new key replaces whatever the key file held; secrets sealed with the old one are lost.
bool MakeKey(Key& key) {
  randombytes_buf(key.data(), Key::size());
  return !ReplaceFileAtomically(ProtectionKeyPath(), {key.data(), Key::size()}, 0600);
}

}  // namespace

std::filesystem::path ProtectionKeyPath() {
  return RegistryFilePath().parent_path() / "protect.key";
}

std::optional<std::vector<std::uint8_t>> ProtectSecret(std::span<const std::uint8_t> secret) {
  if (sodium_init() < 0) return std::nullopt;
  Key key;
  if (!ReadKey(key) && !MakeKey(key)) return std::nullopt;
  std::vector<std::uint8_t> sealed(kHeaderSize + crypto_secretbox_MACBYTES + secret.size());
  std::memcpy(sealed.data(), kMagic, sizeof kMagic);
  std::uint8_t* nonce = sealed.data() + sizeof kMagic;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + kHeaderSize, secret.data(), secret.size(), nonce,
                        key.data());
  return sealed;
}

std::optional<std::vector<std::uint8_t>> UnprotectSecret(std::span<const std::uint8_t> sealed) {
  if (sodium_init() < 0) return std::nullopt;
  if (sealed.size() < kHeaderSize + crypto_secretbox_MACBYTES ||
      std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  Key key;
  if (!ReadKey(key)) return std::nullopt;
  std::vector<std::uint8_t> secret(sealed.size() - kHeaderSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(secret.data(), sealed.data() + kHeaderSize,
                                 sealed.size() - kHeaderSize, sealed.data() + sizeof kMagic,
                                 key.data()) != 0) {
    return std::nullopt;
  }
  return secret;
}

}  // namespace platform
