/*
 * Turns the command-line arguments into a ServerOptions. One pass applies each option to the
 * result and sets the other words aside; after the pass those words choose the command, or leave
 * it at Serve when there are none. Options may therefore stand before or after the command words.
 * A problem ends the parse at once with a message in error, which must point to a string because
 * it is written without a check.
 */
#include "server/server_options.h"

#include <charconv>
#include <cstdlib>

namespace club {

const char* const kServerUsage =
    "usage: poker-club [--listen ADDR:PORT] [--data DIR] [--cert FILE --key FILE]\n"
    "                  [--house-players N] [--action-clock SECONDS] [--hand-pause MILLISECONDS]\n"
    "                  [--connections-per-address N] [--message-rate N]\n"
    "       poker-club add-user NAME [--data DIR]\n"
    "       poker-club sign-update FILE VERSION [--lowest-version N] [--data DIR]\n";

namespace {

// Accepts the text only if from_chars uses all of it and the value lies between lowest and
// highest, both included. "12x", "+5" and empty text are refused.
std::optional<int> Number(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}

// "127.0.0.1:8800", "[::1]:8800".
bool ParseListen(const std::string& text, ClubConfig& config) {
  // The last colon splits off the port, because an IPv6 address has colons of its own.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  // "[::1]:8800" leaves "[::1]" as the host, and dropping the brackets gives "::1".
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const auto port = Number(text.substr(colon + 1), 0, 65535);
  // config is written only once both parts are good, so a refused value leaves it untouched.
  if (host.empty() || !port) return false;
  config.address = host;
  config.port = static_cast<unsigned short>(*port);
  return true;
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // An empty variable counts as unset, here and for HOME. With neither set, the path starts at the
  // current folder.
  if (data && *data) {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
  }
  return base / "zentaro-poker" / "club";
}

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                                std::string* error) {
  ServerOptions options;
  // Set before the loop so that --data can replace it.
  options.config.dataFolder = DefaultDataFolder();
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help ends the parse as soon as it is reached. Later arguments are not looked at, but an
    // error in an earlier one has already been reported.
    if (argument == "--help" || argument == "-h") {
      options.command = ServerOptions::Command::Help;
      return options;
    }
    if (argument.rfind("--", 0) != 0) {
      positional.push_back(argument);
      continue;
    }
    // Past this point every argument is an option that takes a value, so one at the very end is an
    // error.
    if (i + 1 >= arguments.size()) {
      *error = argument + " needs a value";
      return std::nullopt;
    }
    // Moves i past the value so that the loop does not read it again as an argument.
    const std::string& value = arguments[++i];
    bool good = true;
    if (argument == "--listen") {
      good = ParseListen(value, options.config);
    } else if (argument == "--data") {
      options.config.dataFolder = value;
    } else if (argument == "--cert") {
      options.config.certificateFile = value;
    } else if (argument == "--key") {
      options.config.keyFile = value;
    } else if (argument == "--house-players") {
      const auto n = Number(value, 0, 7);
      good = n.has_value();
      // For a refused value the fallback is stored but not returned, since the check of good below
      // ends the parse. The same holds for the other value_or fallbacks in this chain.
      options.config.lobby.housePlayers = n.value_or(0);
    } else if (argument == "--action-clock") {
      const auto seconds = Number(value, 1, 600);
      good = seconds.has_value();
      options.config.lobby.timing.actionClock = std::chrono::seconds(seconds.value_or(30));
    } else if (argument == "--hand-pause") {
      const auto pause = Number(value, 0, 60'000);
      good = pause.has_value();
      TableTiming& timing = options.config.lobby.timing;
      // A value of 300 sets all three pauses to 300 ms; 4000 sets the hand pause to 4000 ms and
      // the other two to 1000 ms.
      timing.handPause = std::chrono::milliseconds(pause.value_or(4000));
      // The other pauses of a table keep pace, never longer than a second.
      timing.streetPause = timing.houseThink = std::min<Duration>(timing.handPause, std::chrono::seconds(1));
    } else if (argument == "--connections-per-address") {
      const auto count = Number(value, 1, 100'000);
      good = count.has_value();
      options.config.connectionsPerAddress = count.value_or(16);
      // Raises the total limit when it is below the limit for one address, which could not be
      // reached otherwise. It does not lower it.
      options.config.maxConnections = std::max(options.config.maxConnections, count.value_or(0));
    } else if (argument == "--message-rate") {
      const auto rate = Number(value, 1, 100'000);
      good = rate.has_value();
      options.config.connection.messagesPerSecond = rate.value_or(20);
      // The burst follows the rate: 20 messages per second allow a burst of 60.
      options.config.connection.messageBurst = 3.0 * rate.value_or(20);
    } else if (argument == "--lowest-version") {
      const auto version = Number(value, 0, 1'000'000);
      good = version.has_value();
      options.lowestVersion = version.value_or(0);
    } else {
      *error = "unknown option " + argument;
      return std::nullopt;
    }
    if (!good) {
      *error = "bad value for " + argument + ": " + value;
      return std::nullopt;
    }
  }
  if (positional.empty()) return options;
  // The number of words must match exactly, or control falls through to the error at the end.
  if (positional[0] == "add-user" && positional.size() == 2) {
    options.command = ServerOptions::Command::AddUser;
    options.userName = positional[1];
    return options;
  }
  if (positional[0] == "sign-update" && positional.size() == 3) {
    const auto version = Number(positional[2], 1, 1'000'000);
    if (!version) {
      *error = "the version is a whole number: " + positional[2];
      return std::nullopt;
    }
    options.command = ServerOptions::Command::SignUpdate;
    options.updateFile = positional[1];
    options.updateVersion = *version;
    return options;
  }
  *error = "unknown command: " + positional[0];
  return std::nullopt;
}

}  // namespace club
