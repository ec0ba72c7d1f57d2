/*
 * Names the message numbers, key codes and flags that the window's queue and procedure work with,
 * and packs a pen point into one lParam. The two range tests rely on the numbering: key and pen
 * messages each form a block between a FIRST and a LAST value. MakePointParam and the two readers
 * share one bit layout, so they must change together.
 */
#pragma once
// Window message numbers, virtual-key codes and window constants. The values are those the
// game was written against, so handlers read the same as on the handheld.
#include <cstdint>

namespace platform {

// Window messages.
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUERYOPEN = 0x0013;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr std::uint32_t WM_SETTINGCHANGE = 0x001A;
inline constexpr std::uint32_t WM_CANCELMODE = 0x001F;
// Has the same value as WM_KEYDOWN, as WM_MOUSEFIRST has that of WM_MOUSEMOVE, so a switch cannot
// have a case for both names.
inline constexpr std::uint32_t WM_KEYFIRST = 0x0100;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_KEYLAST = 0x0108;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_MOUSEFIRST = 0x0200;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MOUSELAST = 0x020A;
// Lies outside the key block, so IsKeyMessage is false for it.
inline constexpr std::uint32_t WM_HOTKEY = 0x0312;
inline constexpr std::uint32_t WM_USER = 0x0400;

// Both ends count: 0x0100 to 0x0108 pass, which takes in WM_CHAR (0x0102) as well as the key
// presses and releases.
inline constexpr bool IsKeyMessage(std::uint32_t message) {
  return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}
// Covers 0x0200 to 0x020A, so moves and the buttons of all three kinds pass.
inline constexpr bool IsPenMessage(std::uint32_t message) {
  return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// Key state flag carried by WM_MOUSEMOVE while the pen is down.
inline constexpr std::uint32_t MK_LBUTTON = 0x0001;

// Virtual-key codes.
inline constexpr std::uint32_t VK_BACK = 8;
inline constexpr std::uint32_t VK_RETURN = 13;
inline constexpr std::uint32_t VK_ESCAPE = 27;
inline constexpr std::uint32_t VK_SPACE = 32;
inline constexpr std::uint32_t VK_LEFT = 37;
inline constexpr std::uint32_t VK_UP = 38;
inline constexpr std::uint32_t VK_RIGHT = 39;
inline constexpr std::uint32_t VK_DOWN = 40;
inline constexpr std::uint32_t VK_LWIN = 91;
inline constexpr std::uint32_t VK_F1 = 112;
inline constexpr std::uint32_t VK_F2 = 113;
inline constexpr std::uint32_t VK_F3 = 114;
inline constexpr std::uint32_t VK_F4 = 115;
inline constexpr std::uint32_t VK_F6 = 117;
inline constexpr std::uint32_t VK_F7 = 118;
inline constexpr std::uint32_t VK_F18 = 129;

// ShowWindow commands.
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE_DEVICE = 13;  // the handheld's restore command

// Window style and system metrics.
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

// PeekMessage removal flags.
inline constexpr std::uint32_t PM_NOREMOVE = 0;
inline constexpr std::uint32_t PM_REMOVE = 1;

// Pen point packing: x in the low, y in the high unsigned 16 bits.
inline constexpr std::intptr_t MakePointParam(int x, int y) {
  // Masking comes first so that a negative x cannot spill into y's half, and the unsigned cast
  // keeps the shift from overflowing an int. For x = 5, y = 2 the result is 0x00020005.
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                    static_cast<std::uint32_t>(x & 0xFFFF));
}
// The half is read back unsigned: a point packed with x = -1 comes back as 65535, so a caller that
// expects points left of the window has to allow for that.
inline constexpr int PointParamX(std::intptr_t lParam) {
  return static_cast<int>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
}
inline constexpr int PointParamY(std::intptr_t lParam) {
  return static_cast<int>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF);
}

}  // namespace platform
