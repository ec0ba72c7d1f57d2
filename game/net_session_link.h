#pragma once
// What the game shell needs of the network session, which lives above it (online/): its
// events pumped on the GUI thread, a listener that is going away forgotten, and closing.
#include <cstdint>

namespace game {

class NetListener;

class NetSessionLink {
 public:
  virtual ~NetSessionLink() = default;
  // Delivers one queued event to the listener in force; 1 when one was delivered.
  virtual std::int32_t PumpNetEvent() = 0;
  // Stops delivering to listener when it is the one in force.
  virtual void ForgetListener(const NetListener* listener) = 0;
  // True when closed; with the flag set, events still queued are dropped.
  virtual bool Close(std::uint8_t flag) = 0;
};

}  // namespace game
