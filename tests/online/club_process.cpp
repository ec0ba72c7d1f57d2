/*
 * Prepares a data folder for the club server and runs the server on it as a child process. The
 * folder links the steps: accounts and the signed update are written there through the server's
 * own code, and Start passes its path on the command line. Start then polls the child's output for
 * the port. Stop and Kill differ in the signal they send, and both drop the process object.
 */
#include "tests/online/club_process.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

#include "server/club_store.h"
#include "server/club_login.h"
#include "server/password_hash.h"
#include "server/update_offer.h"
#include "tests/app/child_process.h"

namespace online_tests {

namespace fs = std::filesystem;

ClubProcess::ClubProcess(fs::path data) : data_(std::move(data)) {
  fs::create_directories(data_);
  // Replaces the folder's mode, leaving access to its owner alone.
  fs::permissions(data_, fs::perms::owner_all);
}

ClubProcess::~ClubProcess() { Stop(); }

void ClubProcess::AddUser(const std::string& name, const std::string& password) {
  std::string error;
  auto store = club::ClubStore::Open((data_ / "club.db").string(), &error);
  const auto hash = club::HashPassword(password);
  if (store != nullptr && hash) store->AddPlayer(name, *hash, club::kNewBank);
}

bool ClubProcess::OfferUpdate(std::span<const std::uint8_t> file, int version, int lowestVersion) {
  // The club signs with the key pair the game's build made and trusts.
  std::error_code failure;
  fs::copy_file(POKER_UPDATE_SIGNING_KEY, data_ / "update-signing.key",
                fs::copy_options::overwrite_existing, failure);
  fs::permissions(data_ / "update-signing.key", fs::perms::owner_read | fs::perms::owner_write);
  const fs::path source = data_ / "offered.bin";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before SignUpdate reads it.
  std::ofstream(source, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  std::string error;
  return !failure && club::SignUpdate(data_, source, version, lowestVersion, &error).has_value();
}

bool ClubProcess::Start() {
  std::vector<std::string> env;
  for (const char* name : {"PATH", "UBSAN_OPTIONS", "ASAN_OPTIONS"}) {
    // An unset variable is left out, because a null pointer cannot be appended to a string.
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  process_ = std::make_unique<app_tests::ChildProcess>(
      std::vector<std::string>{POKER_CLUB_PROGRAM, "--data", data_.string(), "--listen",
                               "127.0.0.1:0", "--hand-pause", "50"},
      env);
  const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
  // 200 waits of 50 ms make up the 10 s limit; the loop ends sooner if the process no longer
  // counts as started.
  for (int wait = 0; wait < 200 && process_->Started(); ++wait) {
    std::smatch match;
    // The match points into this text, so it needs a named string that outlives the search.
    const std::string log = process_->Output();
    if (std::regex_search(log, match, listening)) {
      port_ = static_cast<std::uint16_t>(std::stoi(match[1]));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void ClubProcess::Stop() {
  // Makes a repeated stop harmless, as when the destructor runs after Kill.
  if (process_ == nullptr) return;
  process_->Signal(SIGTERM);
  process_->WaitForExit(std::chrono::seconds(10));
  process_.reset();
}

void ClubProcess::Kill() {
  if (process_ == nullptr) return;
  process_->Signal(SIGKILL);
  process_->WaitForExit(std::chrono::seconds(10));
  process_.reset();
}

// The output goes with the process object, so after Stop or Kill the log is empty.
std::string ClubProcess::Log() const { return process_ != nullptr ? process_->Output() : ""; }

}  // namespace online_tests
