/*
 * Starts another program without waiting for it; the result tells only whether the spawn
 * succeeded, not how the program ended.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/device.h"

extern char** environ;

namespace platform {

bool StartProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().empty()) return false;
  std::vector<char*> argv;
  // The pointers borrow from arguments, so no copy is needed; the first is used as a path, without
  // a PATH search.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, argv.front(), nullptr, nullptr, argv.data(), environ) != 0) {
    return false;
  }
  // Nobody waits for the program, but its exit must still be collected.
  std::thread([child] {
    int status = 0;
    ::waitpid(child, &status, 0);
  }).detach();
  return true;
}

bool BringPhoneWindowToFront() { return false; }

}  // namespace platform
