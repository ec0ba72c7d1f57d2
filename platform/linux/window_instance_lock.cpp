// A second start of the program finds the first one's lock and exits.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/text_codec.h"
#include "platform/window.h"

namespace platform {
namespace {

std::string RuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime)
    return runtime;
  std::string folder = "/tmp/zentaro-poker-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat info {};
  // Someone else's folder (or a link to one) must not hold our lock.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
    return {};
  return folder;
}

// The name comes from the program's configuration, but it still becomes a plain file name.
std::string LockFileName(std::u16string_view name) {
  std::string file;
  for (const char c : Utf16ToUtf8(name)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    file += plain ? c : '_';
  }
  return file + ".lock";
}

}  // namespace

InstanceLockResult AcquireInstanceLock(std::u16string_view name, InstanceLock* lock) {
  const std::string folder = RuntimeFolder();
  if (folder.empty() || lock == nullptr) return InstanceLockResult::kUnavailable;
  const std::string path = folder + "/" + LockFileName(name);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceLockResult::kUnavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? InstanceLockResult::kAlreadyRunning : InstanceLockResult::kUnavailable;
  }
  lock->fd = fd;
  return InstanceLockResult::kAcquired;
}

void ReleaseInstanceLock(InstanceLock* lock) {
  if (lock == nullptr || lock->fd < 0) return;
  flock(lock->fd, LOCK_UN);
  close(lock->fd);
  lock->fd = -1;
}

}  // namespace platform
