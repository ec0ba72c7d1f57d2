/*
 * Publishes a new game version from the club's data folder. SignUpdate copies the file into the
 * update folder, signs its bytes and writes the description as key=value lines; Load reads that
 * description back, checks the file and keeps its bytes in memory, from which Chunk cuts the
 * pieces to send. Both use the one key file in the data folder. Failures come back as an empty
 * result with the reason in the error string.
 */
#include "server/update_offer.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace club {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKeyFile = "update-signing.key";
constexpr const char* kUpdateFolder = "update";
constexpr const char* kDescription = "update.txt";
constexpr std::uintmax_t kLargestUpdate = 64u * 1024 * 1024;

// The size is tested before any memory is taken; exactly 64 MiB still passes. An empty file gives
// an empty vector, and one that has become shorter since the size was read counts as unreadable.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path, std::string* error) {
  std::error_code failure;
  const auto size = fs::file_size(path, failure);
  if (failure || size > kLargestUpdate) {
    *error = path.string() + (failure ? ": cannot be read" : ": larger than 64 MiB");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    *error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return bytes;
}

std::string ToHex(const unsigned char* bytes, std::size_t count) {
  // One place more than the digits, for the zero sodium_bin2hex writes at the end: a 64-byte
  // signature takes 129 places and leaves 128 after pop_back.
  std::string hex(count * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, count);
  hex.pop_back();
  return hex;
}

// Succeeds only when the whole text is hex and fills the buffer exactly: a 64-byte signature needs
// 128 digits, and 126 or 130 are refused.
bool FromHex(const std::string& hex, unsigned char* out, std::size_t count) {
  std::size_t written = 0;
  return sodium_hex2bin(out, count, hex.data(), hex.size(), nullptr, &written, nullptr) == 0 &&
         written == count;
}

// The whole text must be a number from 0 up that fits an int: "12a", "-1" and an empty text give
// nothing.
std::optional<int> ToInt(const std::string& text) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The club's signing key, made and stored (0600) the first time.
bool LoadOrMakeKey(const fs::path& dataFolder, unsigned char (&secret)[crypto_sign_SECRETKEYBYTES],
                   std::string* error) {
  const fs::path path = dataFolder / kKeyFile;
  std::ifstream in(path);
  std::string hex;
  // A key file with content is used or reported, not replaced: a new key would not match the
  // public key given out before.
  if (in >> hex) {
    if (FromHex(hex, secret, sizeof secret)) return true;
    *error = path.string() + ": not a signing key";
    return false;
  }
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  crypto_sign_keypair(publicKey, secret);
  // O_EXCL refuses a name already in use, even by an empty file. The mode is set at creation, so
  // there is no moment when other users could open the key.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  std::string text = ToHex(secret, sizeof secret) + "\n";
  const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                      static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  sodium_memzero(text.data(), text.size());
  if (!written) *error = path.string() + ": cannot be written";
  return written;
}

std::map<std::string, std::string> ReadDescription(const fs::path& path) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Split at the first '=', with no trimming: "version = 7" would be stored under "version "
    // with the space. A repeated key keeps its last value.
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

}  // namespace

bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

int UpdateOffer::ChunkCount() const {
  // Rounds up so that a short rest gets its own chunk: 70,000 bytes give 102,767 / 32,768 = 3.
  return static_cast<int>((Size() + kUpdateChunkSize - 1) / kUpdateChunkSize);
}

std::optional<std::vector<std::uint8_t>> UpdateOffer::Chunk(int n) const {
  if (n < 1 || n > ChunkCount()) return std::nullopt;
  // For those 70,000 bytes chunk 3 runs from 65,536 to 70,000, its end cut to the size, and holds
  // 4,464 bytes.
  const std::size_t start = static_cast<std::size_t>(n - 1) * kUpdateChunkSize;
  const std::size_t end = std::min(start + kUpdateChunkSize, Size());
  return std::vector<std::uint8_t>(bytes_->begin() + static_cast<std::ptrdiff_t>(start),
                                   bytes_->begin() + static_cast<std::ptrdiff_t>(end));
}

std::optional<UpdateOffer> UpdateOffer::Load(const fs::path& dataFolder, std::string* error) {
  const fs::path folder = dataFolder / kUpdateFolder;
  // No description means no update: the error is left untouched, which tells this case from a
  // broken one.
  if (!fs::exists(folder / kDescription)) return std::nullopt;
  auto values = ReadDescription(folder / kDescription);
  UpdateOffer offer;
  offer.fileName_ = values["file"];
  const auto version = ToInt(values["version"]);
  const auto lowest = ToInt(values["lowest-version"]);
  offer.signatureHex_ = values["signature"];
  unsigned char signature[crypto_sign_BYTES];
  if (!IsSafeFileName(offer.fileName_) || !version || !lowest ||
      !FromHex(offer.signatureHex_, signature, sizeof signature)) {
    *error = (folder / kDescription).string() + ": needs file, version, lowest-version, signature";
    return std::nullopt;
  }
  auto bytes = ReadWholeFile(folder / offer.fileName_, error);
  if (!bytes || bytes->empty()) {
    if (bytes) *error = (folder / offer.fileName_).string() + ": empty";
    return std::nullopt;
  }
  // A file that does not match its signature would be refused by every game: not offered.
  unsigned char secret[crypto_sign_SECRETKEYBYTES];
  // The public half is derived from the stored secret key, so this check runs only where that key
  // file can be read.
  std::ifstream keyFile(dataFolder / kKeyFile);
  std::string keyHex;
  if (keyFile >> keyHex && FromHex(keyHex, secret, sizeof secret)) {
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_ed25519_sk_to_pk(publicKey, secret);
    sodium_memzero(secret, sizeof secret);
    if (crypto_sign_verify_detached(signature, bytes->data(), bytes->size(), publicKey) != 0) {
      *error = (folder / offer.fileName_).string() + ": does not match its signature";
      return std::nullopt;
    }
  }
  offer.version_ = *version;
  offer.lowestVersion_ = *lowest;
  // Version 12 with a signature starting 3fa0b1c2 becomes u12-3fa0b1c2, which tells apart two
  // files offered under the same version.
  offer.fileId_ = "u" + std::to_string(*version) + "-" + offer.signatureHex_.substr(0, 8);
  offer.bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  return offer;
}

std::optional<std::string> SignUpdate(const fs::path& dataFolder, const fs::path& file,
                                      int version, int lowestVersion, std::string* error) {
  const std::string name = file.filename().string();
  if (!IsSafeFileName(name)) {
    *error = name + ": use a file name of letters, digits, '.', '_' and '-'";
    return std::nullopt;
  }
  // Read whole before the output is opened with trunc, so the file to sign may be the one already
  // in the update folder.
  auto bytes = ReadWholeFile(file, error);
  if (!bytes) return std::nullopt;
  unsigned char secret[crypto_sign_SECRETKEYBYTES];
  if (!LoadOrMakeKey(dataFolder, secret, error)) return std::nullopt;
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, bytes->data(), bytes->size(), secret);
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  crypto_sign_ed25519_sk_to_pk(publicKey, secret);
  sodium_memzero(secret, sizeof secret);

  const fs::path folder = dataFolder / kUpdateFolder;
  std::error_code failure;
  // If the folder cannot be made, the streams below fail to open and the flush test reports it.
  fs::create_directories(folder, failure);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  std::ofstream description(folder / kDescription, std::ios::trunc);
  description << "file=" << name << "\nversion=" << version << "\nlowest-version="
              << lowestVersion << "\nsignature=" << ToHex(signature, sizeof signature) << "\n";
  if (!out.flush() || !description.flush()) {
    *error = folder.string() + ": cannot be written";
    return std::nullopt;
  }
  return ToHex(publicKey, sizeof publicKey);
}

}  // namespace club
