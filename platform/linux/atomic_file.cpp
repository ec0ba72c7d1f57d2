/*
 * Creates, fills and swaps in temporary files, reporting failures as std::error_code. Each
 * temporary name is the target's name, a fixed mark and six characters chosen by mkostemp;
 * writing, probing and cleaning up share that pattern, so a change to it must suit them all.
 */
#include "platform/linux/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kUniqueSuffix = "XXXXXX";

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal can interrupt the call before anything is written; the same rest is then tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    // Zero bytes taken from a non-empty rest would repeat this loop forever, so it counts as a
    // full disk.
    if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

// The rename itself is only durable once the folder is flushed too.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  // A bare file name has an empty parent, which could not be opened or created; "." stands for it.
  return folder.empty() ? "." : folder;
}

std::error_code MakeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::exists(folder, error)) return {};
  std::filesystem::create_directories(folder, error);
  // Only the last folder gets mode 0700; parents created along with it keep the default mode, and
  // a folder that already existed is left alone.
  if (!error) ::chmod(folder.c_str(), 0700);
  return error;
}

// A new file of a name nobody else has, created exclusively beside target; its descriptor, or
// -1 with the name empty.
int CreateFreshTemporary(const std::filesystem::path& target, std::string* name) {
  std::string pattern = target.string();
  pattern += kTemporaryMark;
  pattern += kUniqueSuffix;
  // mkostemp overwrites the six X in place, so they must end the pattern.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  *name = fd >= 0 ? pattern : std::string();
  return fd;
}

}  // namespace

std::error_code ReplaceFileAtomically(const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes, mode_t mode) {
  const std::filesystem::path folder = FolderOf(path);
  if (std::error_code error = MakeFolder(folder)) return error;
  std::string temporary;
  int fd = CreateFreshTemporary(path, &temporary);
  if (fd < 0) return LastError();
  std::error_code error = WriteAll(fd, bytes);
  // Mode and contents must reach the disk before the rename makes them visible under the real
  // name. fchmod is not subject to the umask.
  if (!error && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) error = LastError();
  // The descriptor is closed even after a failure, and the first error is the one kept.
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(folder);
  return {};
}

std::error_code ProbeWritableFolder(const std::filesystem::path& folder) {
  if (std::error_code error = MakeFolder(folder)) return error;
  std::string temporary;
  int fd = CreateFreshTemporary(folder / "probe", &temporary);
  if (fd < 0) return LastError();
  ::close(fd);
  ::unlink(temporary.c_str());
  return {};
}

bool IsTemporaryFileFor(const std::filesystem::path& target, const std::filesystem::path& name) {
  const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  const std::string file = name.filename().string();
  return file.size() == prefix.size() + kUniqueSuffix.size() && file.starts_with(prefix);
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::filesystem::directory_entry& entry = *entries;
    const std::string name = entry.path().filename().string();
    const std::size_t mark = name.rfind(kTemporaryMark);
    // For "a.dat.tmp-Ab12Cd" the mark is at 5, so the target is "a.dat" and six characters follow
    // the mark. A mark at 0 leaves no target name.
    if (mark == std::string::npos || mark == 0 ||
        !IsTemporaryFileFor(entry.path().parent_path() / name.substr(0, mark), entry.path())) {
      continue;
    }
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace platform
