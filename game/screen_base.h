#pragma once
// The base of every game screen: hardware keys become key operations, the talk, end and F18
// keys minimise the game, and the network session's events are pumped here on the GUI thread.
// A screen that overrides OnMessage passes on what it does not handle to OnScreenEvent.
#include <cstdint>

#include "framework/ui/form.h"
#include "game/key_operations.h"
#include "game/net_listener.h"

namespace game {

// The private message that asks the application to quit.
inline constexpr std::uint32_t MSG_REQUEST_QUIT = 0x3FF;

class ScreenBase : public framework::Form, public NetListener, public KeyOperations {
 public:
  ScreenBase(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height, framework::Form* parent);
  ~ScreenBase() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  // The base handler: always 0, the outcome in handled.
  framework::LRESULT OnScreenEvent(framework::Application* app, std::uint32_t message,
                                   framework::WPARAM wParam, framework::LPARAM lParam,
                                   std::int32_t* handled);

  // Called on MSG_SHOW; its result becomes the handled flag.
  virtual std::int32_t OnShow(framework::Application* app);

  // Chat lines go to the table's chat log; everything else is ignored.
  std::int32_t OnNetMessage(online::NetSession* session, const online::Packet& packet) override;
  std::int32_t OnConnectionEvent(online::NetSession* session, std::int32_t status) override;
  std::int32_t OnNetNotify(online::NetSession* session, std::uintptr_t data) override;

 private:
  void OnKey(framework::Application* app, std::uint32_t key, bool press, std::int32_t* handled);
  void Paint(framework::Application* app, std::int32_t* handled);
};

}  // namespace game
