/*
 * Fetches an update chunk by chunk into a private file and starts the installer only once the
 * file's signature has been verified. StartUpdateDownload chooses between resuming, starting over
 * and installing a file that is already complete; AppendChunk adds the bytes that arrive. The
 * resume record is saved at each change, so a later run can go on from it. The folder, total size
 * and signature must be set beforehand.
 */
#include "online/update_downloader.h"

#include <algorithm>

#include "online/update_file_name.h"
#include "online/update_installer.h"
#include "online/update_signature.h"
#include "platform/private_files.h"

namespace online {

UpdateDownloader::UpdateDownloader(ChunkRequest requestChunk)
    : requestChunk_(std::move(requestChunk)) {}

bool UpdateDownloader::SetDirectory(const std::filesystem::path& folder) {
  directory_ = folder;
  return platform::MakePrivateFolder(folder);
}

bool UpdateDownloader::LoadSaveResumeRecord(bool save) {
  // The qualifier is needed: the member of the same name hides the free function. True writes the
  // record, false reads it.
  return online::LoadSaveResumeRecord(record_, save);
}

void UpdateDownloader::SaveRecord() { LoadSaveResumeRecord(true); }

void UpdateDownloader::SetVersion(std::int32_t version) {
  record_.version = version;
  SaveRecord();
}

void UpdateDownloader::SetChunksDone(std::int32_t chunks) {
  record_.chunksDone = chunks;
  SaveRecord();
}

void UpdateDownloader::SetChunkCount(std::int32_t chunks) {
  record_.chunkCount = chunks;
  SaveRecord();
}

void UpdateDownloader::SetFileName(std::string_view name) {
  record_.SetFileName(name);
  SaveRecord();
}

// An empty path means there is no usable file. The recorded name is checked before it is joined to
// the folder, so a name that fails the check is never opened or deleted.
std::filesystem::path UpdateDownloader::FilePath() const {
  const std::string name = record_.FileName();
  if (directory_.empty() || !IsLocalUpdateName(name)) return {};
  return directory_ / name;
}

void UpdateDownloader::DeleteFile() {
  const std::filesystem::path file = FilePath();
  if (!file.empty()) platform::RemovePrivateFile(file);
}

UpdateStart UpdateDownloader::StartAfresh(std::int32_t version, std::string_view announcedName,
                                          std::int32_t chunkCount) {
  // Removes the file of the previous download, so it must run while the record still holds the old
  // name.
  DeleteFile();
  record_.version = version;
  record_.chunksDone = 0;
  record_.chunkCount = chunkCount;
  record_.SetFileName(LocalUpdateName(version, announcedName));
  SaveRecord();
  // A file of that name left over from elsewhere is no part of this download.
  DeleteFile();
  // Chunks are numbered from 1.
  requestChunk_(1);
  return UpdateStart::kChunkRequested;
}

UpdateStart UpdateDownloader::StartUpdateDownload(std::int32_t version,
                                                  std::string_view announcedName,
                                                  std::int32_t chunkCount) {
  LoadSaveResumeRecord(false);
  // Another version shares nothing with the recorded one. For the same version the recorded chunk
  // count stays in use, not the announced one.
  if (record_.version != version) return StartAfresh(version, announcedName, chunkCount);
  const std::filesystem::path file = FilePath();
  const std::optional<std::uint64_t> size =
      file.empty() ? std::nullopt : platform::PrivateFileSize(file);
  const bool complete = record_.chunkCount > 0 && record_.chunksDone >= record_.chunkCount;
  // Without a file or a finished chunk there is nothing to resume, and a file larger than the
  // whole update cannot be the beginning of it.
  if (!size || record_.chunksDone <= 0 || static_cast<std::int64_t>(*size) > totalSize_) {
    return StartAfresh(version, announcedName, chunkCount);
  }
  if (complete) {
    switch (InstallUpdate()) {
      case UpdateInstall::kStarted:
        return UpdateStart::kInstallerStarted;
      case UpdateInstall::kRejected:
        return UpdateStart::kRejected;
      // File and record are kept, so the next call for this version tries the installer again
      // without a new download.
      case UpdateInstall::kNotStarted:
        return UpdateStart::kNotInstalled;
    }
  }
  // With 4 chunks done, chunk 5 is next.
  requestChunk_(record_.chunksDone + 1);
  return UpdateStart::kChunkRequested;
}

bool UpdateDownloader::AppendChunk(std::span<const std::uint8_t> bytes) {
  const std::filesystem::path file = FilePath();
  if (file.empty()) return false;
  const std::int64_t size = static_cast<std::int64_t>(platform::PrivateFileSize(file).value_or(0));
  // Bytes past the announced total are dropped: with 900 of 1000 there, a chunk of 150 adds 100.
  // The chunk is not counted here; that is left to SetChunksDone.
  const std::int64_t room = std::max<std::int64_t>(0, totalSize_ - size);
  const std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(
      static_cast<std::int64_t>(bytes.size()), room));
  return platform::AppendPrivateFile(file, bytes.first(count));
}

bool UpdateDownloader::FileIsSound(const std::filesystem::path& file) const {
  const std::optional<UpdatePublicKey> key = TrustedUpdateKey();
  if (!key || file.empty()) return false;
  const auto bytes = platform::ReadPrivateFile(file, kMaxUpdateSize);
  // The size must match exactly, so a partial file is refused before its signature is looked at.
  if (!bytes || static_cast<std::int64_t>(bytes->size()) != totalSize_) return false;
  return VerifyUpdateSignature(*bytes, signatureHex_, *key);
}

// The file is checked on every attempt, also when it was completed in an earlier run.
UpdateInstall UpdateDownloader::InstallUpdate() {
  const std::filesystem::path file = FilePath();
  if (!FileIsSound(file)) {
    // Deleted before the record is cleared, because the path is made from the recorded name.
    DeleteFile();
    record_ = UpdateResumeRecord{};
    SaveRecord();
    return UpdateInstall::kRejected;
  }
  return StartUpdateInstaller(file) ? UpdateInstall::kStarted : UpdateInstall::kNotStarted;
}

}  // namespace online
