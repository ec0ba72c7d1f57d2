/*
 * Starts a program with its output on a pipe, which a reader thread drains into a locked string
 * until the pipe ends. WaitForExit polls for the program's end and keeps the status; from then on
 * no signal is sent and further waits return at once. The destructor ends a program still running
 * before it joins the reader.
 */
#include "tests/app/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/program_spawn.h"

namespace app_tests {
namespace {

// The program's path: as given when it names a folder, else the first match on PATH.
std::string Resolve(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

bool OnPath(const std::string& name) { return !Resolve(name).empty(); }

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& env) {
  const std::string program = arguments.empty() ? std::string() : Resolve(arguments.front());
  int pipe[2];
  // Close-on-exec keeps these descriptors from leaking into other programs started meanwhile,
  // whose copy of the write end would hold the reader open. On failure pid_ stays -1 and Started()
  // is false.
  if (program.empty() || pipe2(pipe, O_CLOEXEC) != 0) return;
  pid_ = test_support::SpawnProgram({program, arguments, env, pipe[1], pipe[1]});
  // The reader sees the end of the pipe only when no write end is left, this process's own
  // included.
  close(pipe[1]);
  if (pid_ <= 0) {
    close(pipe[0]);
    return;
  }
  reader_ = std::thread(&ChildProcess::Gather, this, pipe[0]);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGTERM);
    if (!WaitForExit(Milliseconds(1000))) {
      kill(pid_, SIGKILL);
      WaitForExit(Milliseconds(5000));
    }
  }
  if (reader_.joinable()) reader_.join();
}

void ChildProcess::Gather(int fd) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    // Locked for the append only, not during the blocking read, so Output() can copy the text
    // while the program is silent.
    std::lock_guard guard(lock_);
    output_.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
}

std::optional<int> ChildProcess::WaitForExit(Milliseconds limit) {
  // Once waitpid has collected the child its pid may be used again, so the kept status is returned
  // and waitpid is not repeated.
  if (status_ || pid_ <= 0) return status_;
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    int status = 0;
    // Checked before the clock, so even a limit of zero looks once.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    std::this_thread::sleep_for(Milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return status_;
}

void ChildProcess::Signal(int signal) const {
  if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::string ChildProcess::Output() {
  std::lock_guard guard(lock_);
  return output_;
}

std::string ChildProcess::OutputAfterExit() {
  // The reader may still be emptying the pipe when the exit is seen; joining it brings in the last
  // bytes.
  if (status_ && reader_.joinable()) reader_.join();
  return Output();
}

std::string RunForOutput(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& env, Milliseconds limit) {
  ChildProcess child(arguments, env);
  if (!child.Started()) return {};
  const std::optional<int> status = child.WaitForExit(limit);
  // After a timeout the return destroys child, which ends the program.
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return {};
  return child.OutputAfterExit();
}

}  // namespace app_tests
