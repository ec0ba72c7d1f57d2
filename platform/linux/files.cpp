/*
 * Provides handheld-style file calls on top of POSIX ones, with plain descriptors as handles.
 * Device paths go through MapDevicePath first, and a path it refuses fails the call. CreateFile
 * and WriteFileAtomically also leave a readable reason, which LastFileError returns; the other
 * calls report success or failure only.
 */
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/linux/atomic_file.h"

namespace platform {
namespace {

// Returns -1 for an unknown disposition, and for truncating without write access. Access that asks
// for neither reading nor writing opens the file for reading.
int OpenFlags(std::uint32_t access, std::uint32_t disposition) {
  int flags = O_CLOEXEC;
  bool read = access & GENERIC_READ;
  bool write = access & GENERIC_WRITE;
  flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return flags;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING: return write ? flags | O_TRUNC : -1;
    default: return -1;
  }
}

constexpr const char* kFolderNotFile = "it is a folder, not a file";

// Kept for each thread, so a failure elsewhere does not replace it. Success does not clear it: it
// is meaningful only straight after a failed call.
thread_local std::string lastFileError;

FileHandle FailedOpen(std::string why) {
  lastFileError = std::move(why);
  return INVALID_HANDLE_VALUE;
}

// Must run before any other call that could change errno.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace

FileHandle CreateFile(std::u16string_view devicePath, std::uint32_t access, std::uint32_t /*share*/,
                      std::uint32_t disposition, std::uint32_t /*flagsAndAttributes*/) {
  auto path = MapDevicePath(devicePath);
  int flags = OpenFlags(access, disposition);
  if (!path) return FailedOpen("it lies outside the game's folder");
  if (flags < 0) return FailedOpen("the way it was to be opened is not known");
  // A pipe or a device at the path is refused below, not waited on here.
  int fd = ::open(path->c_str(), flags | O_NONBLOCK | O_NOCTTY, 0600);
  // Opening a folder for writing fails here with EISDIR, but opening it for reading succeeds and
  // is caught by the type check below. Both ways give the same text.
  if (fd < 0) return FailedOpen(errno == EISDIR ? kFolderNotFile : ErrnoText());
  struct stat info {};
  std::string refused;
  // The checks use the descriptor, not the path, so they describe the file that was really opened.
  // The last step takes O_NONBLOCK off again, since it was wanted only for the opening.
  if (::fstat(fd, &info) != 0) {
    refused = ErrnoText();
  } else if (S_ISDIR(info.st_mode)) {
    refused = kFolderNotFile;
  } else if (!S_ISREG(info.st_mode)) {
    refused = "it is not an ordinary file";
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    refused = ErrnoText();
  }
  if (!refused.empty()) {
    ::close(fd);
    return FailedOpen(std::move(refused));
  }
  return fd;
}

std::string LastFileError() { return lastFileError; }

bool WriteFileAtomically(std::u16string_view devicePath, std::span<const std::uint8_t> bytes) {
  auto path = MapDevicePath(devicePath);
  if (!path) {
    FailedOpen("it lies outside the game's folder");
    return false;
  }
  if (std::error_code error = ReplaceFileAtomically(*path, bytes, 0600)) {
    FailedOpen(error.message());
    return false;
  }
  return true;
}

bool CloseFile(FileHandle file) { return file >= 0 && ::close(file) == 0; }

// Reaching the end of the file is a success with a smaller count: asking for 100 bytes where 60
// are left gives true and 60. A read error gives false and a count of 0, even after some bytes
// have arrived.
bool ReadFile(FileHandle file, void* buffer, std::uint32_t size, std::uint32_t* done) {
  if (done) *done = 0;
  if (file < 0 || (!buffer && size > 0)) return false;
  std::uint32_t total = 0;
  while (total < size) {
    ssize_t n = ::read(file, static_cast<char*>(buffer) + total, size - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    total += static_cast<std::uint32_t>(n);
  }
  if (done) *done = total;
  return true;
}

// Unlike ReadFile, a short count is a failure here, yet the count still tells how many bytes were
// written.
bool WriteFile(FileHandle file, const void* buffer, std::uint32_t size, std::uint32_t* done) {
  if (done) *done = 0;
  if (file < 0 || (!buffer && size > 0)) return false;
  std::uint32_t total = 0;
  while (total < size) {
    ssize_t n = ::write(file, static_cast<const char*>(buffer) + total, size - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += static_cast<std::uint32_t>(n);
  }
  if (done) *done = total;
  return total == size;
}

std::uint32_t SetFilePointer(FileHandle file, std::int32_t offset, std::uint32_t origin) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // The origin is an index into the table, so it must be checked before the seek.
  if (file < 0 || origin > FILE_END) return INVALID_SET_FILE_POINTER;
  off_t position = ::lseek(file, offset, kWhence[origin]);
  if (position < 0) return INVALID_SET_FILE_POINTER;
  return static_cast<std::uint32_t>(position);
}

std::uint32_t GetFileSize(FileHandle file) {
  struct stat info {};
  if (file < 0 || ::fstat(file, &info) != 0) return 0xFFFFFFFF;
  return static_cast<std::uint32_t>(info.st_size);
}

bool FlushFileBuffers(FileHandle file) { return file >= 0 && ::fsync(file) == 0; }

bool DeleteFile(std::u16string_view devicePath) {
  auto path = MapDevicePath(devicePath);
  // unlink does not remove folders, so for those the call returns false.
  return path && ::unlink(path->c_str()) == 0;
}

bool MoveFile(std::u16string_view from, std::u16string_view to) {
  auto source = MapDevicePath(from);
  auto target = MapDevicePath(to);
  // With RENAME_NOREPLACE the kernel refuses an existing target in the same step as the move, so
  // no file can be overwritten in between.
  return source && target &&
         ::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0;
}

bool CreateDirectory(std::u16string_view devicePath) {
  auto path = MapDevicePath(devicePath);
  if (!path) return false;
  if (::mkdir(path->c_str(), 0700) == 0) return true;
  std::error_code error;
  // A folder that already exists counts as success, a file of that name does not. errno is tested
  // first, before the folder query can change it.
  return errno == EEXIST && std::filesystem::is_directory(*path, error);
}

}  // namespace platform
