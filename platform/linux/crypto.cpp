#include "platform/crypto.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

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

// Why a key file that was found is not used; empty when it is.
std::string UntrustedBecause(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return "it is not an ordinary file";
  if (info.st_uid != ::geteuid()) return "it belongs to another user";
  if ((info.st_mode & 077) != 0) return "others may read or change it";
  if (info.st_size != static_cast<off_t>(Key::size())) return "it has the wrong size";
  return {};
}

// Reads the key file without waiting on it (a pipe there is refused, not waited on). A key
// that others can read, of another owner or size, or reached through a link is not used;
// problem then says why.
bool ReadKey(Key& key, std::string* problem) {
  const std::filesystem::path path = ProtectionKeyPath();
  const std::string file = "its key file \"" + path.string() + "\"";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    *problem = errno == ENOENT ? file + " is missing"
               : errno == ELOOP ? file + " is a link, which is not used"
                                : file + " cannot be read: " +
                                      std::error_code(errno, std::generic_category()).message();
    return false;
  }
  struct stat info {};
  std::string untrusted = ::fstat(fd, &info) == 0 ? UntrustedBecause(info) : "it cannot be read";
  if (untrusted.empty() &&
      ::read(fd, key.data(), Key::size()) != static_cast<ssize_t>(Key::size())) {
    untrusted = "it cannot be read";
  }
  ::close(fd);
  if (!untrusted.empty()) *problem = file + " is not used: " + untrusted;
  return untrusted.empty();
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
  std::string ignored;
  if (!ReadKey(key, &ignored) && !MakeKey(key)) return std::nullopt;
  std::vector<std::uint8_t> sealed(kHeaderSize + crypto_secretbox_MACBYTES + secret.size());
  std::memcpy(sealed.data(), kMagic, sizeof kMagic);
  std::uint8_t* nonce = sealed.data() + sizeof kMagic;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + kHeaderSize, secret.data(), secret.size(), nonce,
                        key.data());
  return sealed;
}

std::optional<std::vector<std::uint8_t>> UnprotectSecret(std::span<const std::uint8_t> sealed,
                                                         std::string* problem) {
  std::string ignored;
  if (problem == nullptr) problem = &ignored;
  if (sodium_init() < 0) {
    *problem = "the sealing library could not start";
    return std::nullopt;
  }
  if (sealed.size() < kHeaderSize + crypto_secretbox_MACBYTES ||
      std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0) {
    *problem = "it is damaged";
    return std::nullopt;
  }
  Key key;
  if (!ReadKey(key, problem)) return std::nullopt;
  std::vector<std::uint8_t> secret(sealed.size() - kHeaderSize - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(secret.data(), sealed.data() + kHeaderSize,
                                 sealed.size() - kHeaderSize, sealed.data() + sizeof kMagic,
                                 key.data()) != 0) {
    *problem = "it was sealed with another key, or is damaged";
    return std::nullopt;
  }
  return secret;
}

}  // namespace platform
