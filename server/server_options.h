#pragma once
// The command line of poker-club:
//   poker-club [--listen ADDR:PORT] [--data DIR] [--cert FILE --key FILE]
//              [--house-players N] [--action-clock SECONDS] [--hand-pause MILLISECONDS]
//              [--connections-per-address N] [--message-rate N]
//   poker-club add-user NAME [--data DIR]
//   poker-club sign-update FILE VERSION [--lowest-version N] [--data DIR]
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/club_server.h"

namespace club {

struct ServerOptions {
  enum class Command { Serve, AddUser, SignUpdate, Help };
  Command command = Command::Serve;
  ClubConfig config;
  std::string userName;
  std::filesystem::path updateFile;
  int updateVersion = 0;
  int lowestVersion = 0;
};

// Nothing, with the reason in `error`, for a command line that does not parse.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                                std::string* error);

// $XDG_DATA_HOME/zentaro-poker/club, or ~/.local/share/zentaro-poker/club.
std::filesystem::path DefaultDataFolder();

extern const char* const kServerUsage;

}  // namespace club
