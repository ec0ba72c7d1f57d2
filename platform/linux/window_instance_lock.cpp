// A second start of the program finds the first one's locks and exits: the lock file in the
// runtime folder, and the settings folder itself, which two copies of the program must never
// share (they would overwrite each other's saves) wherever their runtime folders are.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/linux/atomic_file.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "platform/window.h"

namespace platform {
namespace {

std::atomic<bool> secondInstance{false};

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

// Takes the lock of an open descriptor: the descriptor, or -1 when it is held elsewhere
// (held is then set) or cannot be taken. The descriptor is closed when not returned.
int Locked(int fd, bool* held) {
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  *held = errno == EWOULDBLOCK;
  close(fd);
  return -1;
}

int LockRuntimeFile(std::u16string_view name, bool* held) {
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return -1;
  const std::string path = folder + "/" + LockFileName(name);
  return Locked(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600), held);
}

// The settings folder is made here when missing, as its first save would make it.
int LockSettingsFolder(const std::filesystem::path& folder, bool* held) {
  std::error_code ignored;
  if (std::filesystem::create_directories(folder, ignored)) chmod(folder.c_str(), 0700);
  return Locked(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), held);
}

// SDL shows a box on X11 from a child process of the thread that asks for it. The child has
// that thread's blocked termination signals, so only SIGKILL ends it.
void KillChildProcesses() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream children(std::string("/proc/self/task/") + task->d_name + "/children");
    for (pid_t child = 0; children >> child;) kill(child, SIGKILL);
  }
  closedir(tasks);
}

void Unlock(int* fd) {
  if (*fd < 0) return;
  flock(*fd, LOCK_UN);
  close(*fd);
  *fd = -1;
}

}  // namespace

InstanceLockResult AcquireInstanceLock(std::u16string_view name, InstanceLock* lock) {
  if (lock == nullptr) return InstanceLockResult::kUnavailable;
  bool held = false;
  lock->fd = LockRuntimeFile(name, &held);
  if (!held) {
    const std::filesystem::path settings = RegistryFilePath().parent_path();
    lock->settingsFolderFd = LockSettingsFolder(settings, &held);
    // Saves that a crash cut off left their temporary files; nobody else writes here now.
    if (lock->settingsFolderFd >= 0) RemoveLeftoverTemporaryFiles(settings);
  }
  if (held) {
    secondInstance = true;
    ReleaseInstanceLock(lock);
    return InstanceLockResult::kAlreadyRunning;
  }
  return lock->fd >= 0 ? InstanceLockResult::kAcquired : InstanceLockResult::kUnavailable;
}

void ReleaseInstanceLock(InstanceLock* lock) {
  if (lock == nullptr) return;
  Unlock(&lock->fd);
  Unlock(&lock->settingsFolderFd);
}

bool IsSecondInstance() { return secondInstance; }

void EndSecondInstance(int signal) {
  KillChildProcesses();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // A signal whose default is not to end the process.
  _exit(128 + signal);
}

}  // namespace platform
