#pragma once
// Holds the program's one network session. A listener may end the session from inside one
// of its events, with the session's pump still on the stack: ending closes the session and
// forgets it at once (later code sees no session), but deletes it only once no pump runs.
#include <memory>
#include <vector>

#include "game/net_session_link.h"

namespace game {

class NetSessionHolder {
 public:
  NetSessionHolder() = default;
  // Deletes the session without closing it first; its destructor ends the connection.
  ~NetSessionHolder();
  NetSessionHolder(const NetSessionHolder&) = delete;
  NetSessionHolder& operator=(const NetSessionHolder&) = delete;

  // An earlier session is ended first.
  void Set(std::unique_ptr<NetSessionLink> session);
  NetSessionLink* Get() const { return session_.get(); }
  // Close with the flag, then forget the session; it is deleted now, or when the outermost
  // pump returns. Nothing without a session.
  void End(std::uint8_t closeFlag = 0);
  // Deletes the session at once, with no close request first (the program's exit).
  void Reset();

  // One event of the session; nothing without one (a late MSG_NET_EVENT).
  void Pump();
  void ForgetListener(const NetListener* listener);

 private:
  void DeleteEndedWhenIdle();

  std::unique_ptr<NetSessionLink> session_;
  std::vector<std::unique_ptr<NetSessionLink>> ended_;
  int pumpDepth_ = 0;
};

}  // namespace game
