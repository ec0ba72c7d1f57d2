/*
 * Reads a small file whole under a size limit, and renames a file to a numbered name that is still
 * free. Reading opens the path once and makes its checks on the descriptor, so the file examined
 * is the file read, even if the path changes meanwhile. Failures come back as a kind with a text,
 * or as an error code, rather than as exceptions thrown here.
 */
#include "platform/linux/user_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Enough for every damaged file a user could collect.
constexpr int kMaxSetAsideFiles = 1000;

// Must run before another call can change errno.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

std::string TooLarge(std::size_t maxBytes) {
  return "it is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
}

}  // namespace

UserFileRead ReadUserFile(const std::filesystem::path& path, std::size_t maxBytes) {
  UserFileRead read;
  // Without O_NONBLOCK a pipe at the path would hold the open until someone writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    read.kind = errno == ENOENT || errno == ENOTDIR ? UserFileRead::kMissing
                                                    : UserFileRead::kUnreadable;
    read.problem = ErrnoText();
    return read;
  }
  // Holds for each failure below; only a complete read within the limit changes it to kRead.
  read.kind = UserFileRead::kUnreadable;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    read.problem = ErrnoText();
  } else if (S_ISDIR(info.st_mode)) {
    read.problem = "it is a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    read.problem = "it is not an ordinary file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    read.problem = TooLarge(maxBytes);
  } else {
    // One byte more than allowed, so that a file grown meanwhile still shows as too large.
    read.bytes.resize(maxBytes + 1);
    std::size_t done = 0;
    while (done < read.bytes.size()) {
      const ssize_t n = ::read(fd, read.bytes.data() + done, read.bytes.size() - done);
      // A signal may interrupt the read before any byte arrives, which is no failure, so it is
      // tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) read.problem = ErrnoText();
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    read.bytes.resize(done);
    // The size from fstat may be out of date by now, so the bytes actually read decide.
    if (done > maxBytes) {
      read.problem = TooLarge(maxBytes);
    } else if (read.problem.empty()) {
      read.kind = UserFileRead::kRead;
    }
  }
  ::close(fd);
  return read;
}

std::optional<std::filesystem::path> SetAsideNumbered(const std::filesystem::path& path,
                                                      std::error_code* error) {
  for (int number = 1; number <= kMaxSetAsideFiles; ++number) {
    std::filesystem::path aside = path;
    aside += ".bad." + std::to_string(number);
    // RENAME_NOREPLACE checks and renames in one step, so a file created at that name in between
    // is not overwritten.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    // Only a taken name leads to the next number; any other error would not be cured by a new name
    // and is returned.
    if (errno != EEXIST) {
      *error = std::error_code(errno, std::generic_category());
      return std::nullopt;
    }
  }
  *error = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

}  // namespace platform
