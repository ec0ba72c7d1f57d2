// Starts itself again as a sleeper, writes the sleeper's process id on a line, then sleeps
// until killed; the test that kills it looks for the sleeper. Both give up after a minute.
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "tests/support/program_spawn.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--sleep") {
    sleep(60);
    return 0;
  }
  const pid_t sleeper = test_support::SpawnProgram(
      {"/proc/self/exe", {"spawning_helper", "--sleep"}, test_support::EnvironmentWith({})});
  if (sleeper < 0) return 1;
  std::printf("%d\n", static_cast<int>(sleeper));
  std::fflush(stdout);
  sleep(60);
  return 0;
}
