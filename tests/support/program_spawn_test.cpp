#include "tests/support/program_spawn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace test_support {
namespace {

constexpr int kReadLimitMs = 20000;
constexpr int kEndPolls = 500;
constexpr std::chrono::milliseconds kEndPoll{20};

// The process id the helper writes on its first line; -1 when none came in time.
pid_t ReadProcessId(int fd) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, kReadLimitMs) != 1) return -1;
  char line[32] = {};
  if (read(fd, line, sizeof line - 1) <= 0) return -1;
  return static_cast<pid_t>(std::atoi(line));
}

// A program started by a process that is then killed outright does not outlive it.
TEST(ProgramSpawnTest, ProgramDiesWithTheProcessThatStartedIt) {
  // Orphans come to this process, so that it sees how the helper's sleeper ends.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int pipe[2];
  ASSERT_EQ(pipe2(pipe, O_CLOEXEC), 0);
  const pid_t helper =
      SpawnProgram({SPAWNING_HELPER, {SPAWNING_HELPER}, EnvironmentWith({}), pipe[1]});
  ASSERT_GT(helper, 0);
  close(pipe[1]);
  const pid_t sleeper = ReadProcessId(pipe[0]);
  close(pipe[0]);
  kill(helper, SIGKILL);
  waitpid(helper, nullptr, 0);
  ASSERT_GT(sleeper, 0) << "the helper did not start its sleeper";

  int status = 0;
  bool ended = false;
  for (int polls = 0; polls < kEndPolls && !ended; ++polls) {
    ended = waitpid(sleeper, &status, WNOHANG) == sleeper;
    if (!ended) std::this_thread::sleep_for(kEndPoll);
  }
  if (!ended) {
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  ASSERT_TRUE(ended) << "the sleeper outlived the process that started it";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// A program that cannot be started is reported at once, not as a child that exits.
TEST(ProgramSpawnTest, MissingProgramIsNotStarted) {
  EXPECT_EQ(SpawnProgram({"/nonexistent/program", {"program"}, {}}), -1);
}

}  // namespace
}  // namespace test_support
