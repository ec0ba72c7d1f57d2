#pragma once
// The new version of the game a club offers: one file in the "update" folder of the club's
// data, described by "update.txt" (file, version, lowest version allowed, signature). The
// login answer announces it with an Ed25519 signature of the whole file, which the game
// checks before it installs anything; the file then goes out in chunks of 32 KiB.
// `sign-update` puts a file there, signed with the club's key.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace club {

constexpr std::size_t kUpdateChunkSize = 32 * 1024;

class UpdateOffer {
 public:
  // Nothing without an update; an error (and nothing) when the folder holds a broken one.
  static std::optional<UpdateOffer> Load(const std::filesystem::path& dataFolder,
                                         std::string* error);

  const std::string& FileId() const { return fileId_; }
  const std::string& FileName() const { return fileName_; }
  int Version() const { return version_; }
  int LowestVersion() const { return lowestVersion_; }
  std::size_t Size() const { return bytes_->size(); }
  int ChunkCount() const;
  const std::string& SignatureHex() const { return signatureHex_; }
  // Chunk n, counted from 1; nothing when there is no such chunk.
  std::optional<std::vector<std::uint8_t>> Chunk(int n) const;

 private:
  std::string fileId_;
  std::string fileName_;
  int version_ = 0;
  int lowestVersion_ = 0;
  std::string signatureHex_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

// Copies the file into the update folder, signs it with the club's key (made the first
// time, kept in the data folder with mode 0600) and writes the description. The public key
// the game must trust, as hex; nothing, with the reason, on failure.
std::optional<std::string> SignUpdate(const std::filesystem::path& dataFolder,
                                      const std::filesystem::path& file, int version,
                                      int lowestVersion, std::string* error);

// Names the game may keep for a file: letters, digits, '.', '_' and '-', no leading dot.
bool IsSafeFileName(const std::string& name);

}  // namespace club
