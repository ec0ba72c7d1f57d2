/*
 * Turns a host name into numeric address texts on a detached thread and hands them to a callback.
 * Start creates a shared lookup, its thread resolves and calls Finish, and Finish and Cancel
 * compete for one mutex: whichever gets it first decides whether the callback runs.
 */
#include "platform/linux/net_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <system_error>
#include <thread>

namespace platform {

namespace {

std::vector<std::string> Resolve(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::vector<std::string> addresses;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = nullptr;
    if (entry->ai_family == AF_INET) {
      raw = &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
    } else if (entry->ai_family == AF_INET6) {
      raw = &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr;
    }
    if (raw != nullptr && ::inet_ntop(entry->ai_family, raw, text, sizeof text) != nullptr) {
      addresses.emplace_back(text);
    }
  }
  ::freeaddrinfo(found);
  return addresses;
}

}  // namespace

std::shared_ptr<HostLookup> HostLookup::Start(std::string host, Done done) {
  std::shared_ptr<HostLookup> lookup(new HostLookup(std::move(done)));
  try {
    // The thread keeps the lookup alive; nobody waits for it.
    std::thread([lookup, host = std::move(host)] { lookup->Finish(Resolve(host)); }).detach();
  } catch (const std::system_error&) {
    // Without a thread the caller still gets its callback, with an empty list, before Start
    // returns.
    lookup->Finish({});
  }
  return lookup;
}

void HostLookup::Finish(std::vector<std::string> addresses) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Run with the mutex held, which is what makes Cancel wait for a callback in progress.
  if (done_) done_(std::move(addresses));
  done_ = nullptr;
}

void HostLookup::Cancel() {
  std::lock_guard<std::mutex> hold(mutex_);
  done_ = nullptr;
}

}  // namespace platform
