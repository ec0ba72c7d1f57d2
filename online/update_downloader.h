#pragma once
// Downloads a new version of the game: decides whether a download starts afresh, resumes
// with the first missing chunk or finds the file already complete, appends the chunks the
// club sends, and hands the finished file to the installer once its signature holds. Where it
// stands is kept in the registry (update_resume_record.h); the file lies in a private folder
// under a name of ours (update_file_name.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "online/update_resume_record.h"

namespace online {

// Updates larger than this are refused before anything is downloaded.
inline constexpr std::int64_t kMaxUpdateSize = 256 * 1024 * 1024;

enum class UpdateStart {
  kChunkRequested,    // a chunk was asked for; the download runs
  kInstallerStarted,  // the file was already complete and the installer runs
  kRejected,          // the complete file failed its check and was deleted
  kNotInstalled,      // the file was complete and sound, but no installer could be started
};

enum class UpdateInstall { kStarted, kRejected, kNotStarted };

class UpdateDownloader {
 public:
  // Asks the club for chunk n (counted from 1) of the file being downloaded.
  using ChunkRequest = std::function<void(std::int32_t chunk)>;

  explicit UpdateDownloader(ChunkRequest requestChunk);

  // The folder of the download, made private when missing; false when it cannot be.
  bool SetDirectory(const std::filesystem::path& folder);
  bool LoadSaveResumeRecord(bool save);
  // Each sets its field of the record and saves the record.
  void SetVersion(std::int32_t version);
  void SetChunksDone(std::int32_t chunks);
  void SetChunkCount(std::int32_t chunks);
  void SetFileName(std::string_view name);
  void SetTotalSize(std::int64_t bytes) { totalSize_ = bytes; }
  // The club's signature of the whole file, as hex.
  void SetSignature(std::string_view hex) { signatureHex_ = hex; }

  // Fresh start, resume or install of a complete file, for the announced version, name and
  // number of chunks.
  UpdateStart StartUpdateDownload(std::int32_t version, std::string_view announcedName,
                                  std::int32_t chunkCount);
  // Appends one chunk; the file never grows past the total size. True on success.
  bool AppendChunk(std::span<const std::uint8_t> bytes);
  // Checks the complete file and starts the installer on it. A file that fails the check is
  // deleted and the record starts over.
  UpdateInstall InstallUpdate();

  std::int32_t GetChunksDone() const { return record_.chunksDone; }
  const UpdateResumeRecord& GetRecord() const { return record_; }
  // The record's file; empty while the record names none of ours.
  std::filesystem::path FilePath() const;

 private:
  void SaveRecord();
  void DeleteFile();
  UpdateStart StartAfresh(std::int32_t version, std::string_view announcedName,
                          std::int32_t chunkCount);
  bool FileIsSound(const std::filesystem::path& file) const;

  ChunkRequest requestChunk_;
  std::int64_t totalSize_ = 0;
  std::filesystem::path directory_;
  std::string signatureHex_;
  UpdateResumeRecord record_;
};

}  // namespace online
