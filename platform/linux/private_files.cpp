/*
 * Manages a folder with mode 0700 and the files in it, which are created with 0600, appended to,
 * read whole or removed. Appending and reading open through OpenNoFollow, hold the result in a
 * FileDescriptor that closes it on every return, and go on only if it is a regular file.
 * MakePrivateFolder has to come first, as the file functions create no folders.
 */
#include "platform/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/user_folders.h"

namespace platform {
namespace {

constexpr mode_t kFolderMode = 0700;
// Takes effect only when open creates the file; an existing one keeps its mode.
constexpr mode_t kFileMode = 0600;

// Opens without following a link at the last name and without waiting on a pipe or device
// planted there (callers accept only regular files, for which O_NONBLOCK changes nothing);
// -1 on failure.
int OpenNoFollow(const std::filesystem::path& file, int flags) {
  return ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kFileMode);
}

// Sole owner of a descriptor: a copy would close the same number twice. It may hold the -1 of a
// failed open, which IsRegularFile reports as false, so callers need just one check.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  bool IsRegularFile() const {
    struct stat status {};
    return fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  }

 private:
  int fd_;
};

}  // namespace

std::filesystem::path CacheFolder() { return UserFolder("XDG_CACHE_HOME", ".cache") / "zentaro-poker"; }

bool MakePrivateFolder(const std::filesystem::path& folder) {
  // An error creating the parents is not examined, because mkdir then fails for want of a parent.
  std::error_code error;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
  struct stat status {};
  // EEXIST also covers files and links of that name. lstat does not follow a link, so a link to a
  // folder is refused too.
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  if (status.st_uid != ::geteuid()) return false;
  if ((status.st_mode & 0777) != kFolderMode && ::chmod(folder.c_str(), kFolderMode) != 0) {
    return false;
  }
  return true;
}

bool AppendPrivateFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  const FileDescriptor fd(OpenNoFollow(file, O_WRONLY | O_CREAT | O_APPEND));
  if (!fd.IsRegularFile()) return false;
  std::size_t written = 0;
  // write may take only part of the bytes, so the loop resumes after those done. On failure, what
  // was already appended stays in the file.
  while (written < bytes.size()) {
    const ssize_t done = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    written += static_cast<std::size_t>(done);
  }
  return true;
}

std::optional<std::uint64_t> PrivateFileSize(const std::filesystem::path& file) {
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::vector<std::uint8_t>> ReadPrivateFile(const std::filesystem::path& file,
                                                         std::uint64_t maxBytes) {
  const FileDescriptor fd(OpenNoFollow(file, O_RDONLY));
  struct stat status {};
  if (!fd.IsRegularFile() || ::fstat(fd.Get(), &status) != 0) return std::nullopt;
  // Checked before the buffer is allocated, so maxBytes bounds the memory too.
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  std::size_t read = 0;
  while (read < bytes.size()) {
    const ssize_t done = ::read(fd.Get(), bytes.data() + read, bytes.size() - read);
    if (done < 0 && errno == EINTR) continue;
    // End of file here means the file shrank after its size was taken; a partial result is not
    // returned.
    if (done <= 0) return std::nullopt;
    read += static_cast<std::size_t>(done);
  }
  return bytes;
}

bool RemovePrivateFile(const std::filesystem::path& file) {
  // A file that is already missing counts as removed.
  return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform
