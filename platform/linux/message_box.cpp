#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/device.h"
#include "platform/linux/window_internal.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

std::string WithoutCarriageReturns(std::u16string_view text) {
  std::string utf8 = Utf16ToUtf8(text);
  std::erase(utf8, '\r');
  return utf8;
}

}  // namespace

int ShowMessageBox(std::u16string_view text, std::u16string_view caption, unsigned flags) {
  std::string message = WithoutCarriageReturns(text);
  std::string title = WithoutCarriageReturns(caption);
  // The icon bits are a number, not a set: 0x30 (warning) includes the bit of 0x10 (error).
  const unsigned icon = flags & 0xF0;
  Uint32 kind = icon == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                : icon == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR
                                       : SDL_MESSAGEBOX_INFORMATION;
  // Where the window shows to nobody, nobody could dismiss a box either.
  if (!detail::VideoDriverShowsNothing() &&
      SDL_ShowSimpleMessageBox(kind, title.c_str(), message.c_str(), nullptr) == 0) {
    return IDOK;
  }
  std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  return IDOK;
}

}  // namespace platform
