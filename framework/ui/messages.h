#pragma once
// The framework's own messages and the notification codes widgets report to their owners.
#include <cstdint>

#include "platform/window_messages.h"

namespace framework {

inline constexpr std::uint32_t MSG_SHOW = 0x401;
inline constexpr std::uint32_t MSG_SHOWN = 0x402;
inline constexpr std::uint32_t MSG_CLOSE = 0x403;
inline constexpr std::uint32_t MSG_HIDE = 0x404;
inline constexpr std::uint32_t MSG_NOTIFY = 0x405;
inline constexpr std::uint32_t MSG_FOCUS_IN = 0x408;
inline constexpr std::uint32_t MSG_FOCUS_OUT = 0x409;
inline constexpr std::uint32_t MSG_HOVER_LEAVE = 0x40A;
inline constexpr std::uint32_t MSG_HOVER_ENTER = 0x40B;
inline constexpr std::uint32_t MSG_CHAR = 0x40C;
inline constexpr std::uint32_t MSG_SELECT_MODE = 0x40D;
inline constexpr std::uint32_t MSG_TIMER = 0x40E;
inline constexpr std::uint32_t MSG_IDLE = 0x40F;
inline constexpr std::uint32_t MSG_ADDED = 0x410;
inline constexpr std::uint32_t MSG_NET_EVENT = 0x411;
inline constexpr std::uint32_t MSG_CHILD_CLOSED = 0x412;
inline constexpr std::uint32_t MSG_ROTATION = 0x413;

inline constexpr std::uint16_t NOTIFY_CLICKED = 3;
inline constexpr std::uint16_t NOTIFY_PEN_UP = 4;
inline constexpr std::uint16_t NOTIFY_PEN_MOVE = 5;
inline constexpr std::uint16_t NOTIFY_CHANGED = 10;

// MSG_NOTIFY's wparam: the child's id in the low and the code in the high 16 bits.
inline constexpr std::uintptr_t MakeNotifyParam(std::int32_t childId, std::uint16_t code) {
  return (static_cast<std::uintptr_t>(childId) & 0xFFFF) |
         (static_cast<std::uintptr_t>(code) << 16);
}

}  // namespace framework
