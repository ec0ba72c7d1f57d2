// poker-club: the club server of the game. See server/README.md.
#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "server/club_log.h"
#include "server/club_login.h"
#include "server/password_hash.h"
#include "server/server_options.h"

namespace {

using club::LogLine;

// A line from standard input; without echo when it is a terminal.
std::string ReadSecretLine(const char* prompt) {
  // Piped input gets no prompt and leaves the terminal settings alone.
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::fprintf(stderr, "%s", prompt);
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also discards input typed before the echo went off, so earlier keystrokes do not
    // become part of the line.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The user's Enter was not echoed, so the line break is printed here.
    std::fprintf(stderr, "\n");
  }
  return line;
}

int AddUser(club::ClubStore& store, const std::string& name) {
  if (!club::IsValidPlayerName(name)) {
    std::fprintf(stderr, "poker-club: a name is 1 to 15 letters, digits, '_', '-' or '.', "
                         "and does not start with GUEST_\n");
    return 2;
  }
  std::string password = ReadSecretLine("Password: ");
  const bool terminal = isatty(STDIN_FILENO);
  // Piped input is read once and compared with itself, so only a terminal can produce differing
  // passwords.
  std::string again = terminal ? ReadSecretLine("Again: ") : password;
  const bool same = password == again;
  // Hashes only a matching, non-empty password; otherwise hash stays empty and the check below
  // returns before *hash is read.
  const auto hash = same && !password.empty() ? club::HashPassword(password) : std::nullopt;
  // sodium_memzero is used because a compiler may drop an ordinary fill of memory that is not read
  // again. It comes before the returns below, so failures wipe these buffers too.
  sodium_memzero(password.data(), password.size());
  sodium_memzero(again.data(), again.size());
  if (!same || !hash) {
    std::fprintf(stderr, "poker-club: %s\n", same ? "the password may not be empty"
                                                  : "the passwords differ");
    return 2;
  }
  switch (store.AddPlayer(name, *hash, club::kNewBank)) {
    case club::ClubStore::AddResult::Added:
      std::fprintf(stderr, "poker-club: %s added\n", name.c_str());
      return 0;
    case club::ClubStore::AddResult::Exists:
      std::fprintf(stderr, "poker-club: %s is taken\n", name.c_str());
      return 1;
    default:
      std::fprintf(stderr, "poker-club: could not add %s\n", name.c_str());
      return 1;
  }
}

int SignUpdate(const club::ServerOptions& options) {
  std::string error;
  const auto publicKey = club::SignUpdate(options.config.dataFolder, options.updateFile,
                                          options.updateVersion, options.lowestVersion, &error);
  if (!publicKey) {
    std::fprintf(stderr, "poker-club: %s\n", error.c_str());
    return 1;
  }
  // Only the key goes to standard output, so a script can capture it; the messages go to standard
  // error.
  std::printf("%s\n", publicKey->c_str());
  std::fprintf(stderr, "poker-club: update %d signed; the game must trust the public key above\n",
               options.updateVersion);
  return 0;
}

// The store belongs to main and outlives the server, which is local to this function and keeps
// using it until it is destroyed.
int Serve(const club::ServerOptions& options, club::ClubStore& store) {
  club::ClubServer server(options.config, store);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "poker-club: %s\n", error.c_str());
    return 1;
  }
  server.StopOnSignals();
  server.Wait();
  // Nothing should be left at a table by now; this only catches what a failure left.
  if (const int rows = store.ReturnAllChips()) {
    LogLine("returned " + std::to_string(rows) + " seats' chips after the stop");
  }
  LogLine("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = club::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "poker-club: %s\n%s", error.c_str(), club::kServerUsage);
    return 2;
  }
  // Answered before libsodium starts or the data folder is made, so asking for help changes
  // nothing on disk.
  if (options->command == club::ServerOptions::Command::Help) {
    std::printf("%s", club::kServerUsage);
    return 0;
  }
  // sodium_init returns 1 when it has already run, so only a negative result is a failure. It must
  // precede the password hashing.
  if (sodium_init() < 0) {
    std::fprintf(stderr, "poker-club: libsodium does not start\n");
    return 1;
  }
  // Takes group and other permissions from whatever is created after this, so it has to come
  // before the folder: a new one gets mode 0700. A folder that already exists keeps its mode.
  umask(077);
  std::error_code failure;
  // An existing folder is no error, and the error_code overload reports a failure here instead of
  // throwing.
  std::filesystem::create_directories(options->config.dataFolder, failure);
  if (failure) {
    std::fprintf(stderr, "poker-club: cannot make %s: %s\n", options->config.dataFolder.c_str(),
                 failure.message().c_str());
    return 1;
  }
  // Signing needs the data folder but not the player records, so it leaves before the database is
  // opened.
  if (options->command == club::ServerOptions::Command::SignUpdate) return SignUpdate(*options);
  auto store = club::ClubStore::Open((options->config.dataFolder / "club.db").string(), &error);
  if (!store) {
    std::fprintf(stderr, "poker-club: cannot open the club's records: %s\n", error.c_str());
    return 1;
  }
  // Leaves before ReturnAllChips below, so adding a player does not pull back the chips of seats
  // recorded at tables.
  if (options->command == club::ServerOptions::Command::AddUser) {
    return AddUser(*store, options->userName);
  }
  // After a crash the chips that were at tables go back to their owners.
  if (const int rows = store->ReturnAllChips()) {
    LogLine("returned the chips of " + std::to_string(rows) + " seats left at tables");
  }
  return Serve(*options, *store);
}
