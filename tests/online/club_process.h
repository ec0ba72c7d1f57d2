#pragma once
// The real club server, poker-club, as a program of its own on a loopback port the system
// picks, with its data in a folder of the test's. Accounts and the update it offers are put
// in the data folder before it starts, the way its own commands put them there.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace app_tests {
class ChildProcess;
}

namespace online_tests {

class ClubProcess {
 public:
  explicit ClubProcess(std::filesystem::path data);
  // Stops a club still running.
  ~ClubProcess();
  ClubProcess(const ClubProcess&) = delete;
  ClubProcess& operator=(const ClubProcess&) = delete;

  // Before Start: an account, and an update signed with the key the game's build trusts.
  void AddUser(const std::string& name, const std::string& password);
  bool OfferUpdate(std::span<const std::uint8_t> file, int version, int lowestVersion);

  // Starts the club; false when it did not say where it listens within 10 s.
  bool Start();
  std::uint16_t Port() const { return port_; }
  // The graceful stop (SIGTERM), or a kill with no time to say goodbye.
  void Stop();
  void Kill();
  // What the club has written to its log.
  std::string Log() const;

 private:
  std::filesystem::path data_;
  std::unique_ptr<app_tests::ChildProcess> process_;
  std::uint16_t port_ = 0;
};

}  // namespace online_tests
