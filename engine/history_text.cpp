#include "engine/history_text.h"

#include <array>

namespace engine {
namespace {

// The formats of the first string ids, read once: the string table is part of the program
// and never changes, and every action of a hand writes a line.
constexpr int kCachedFormats = 128;

struct FormatCache {
  FormatCache() {
    for (int id = 0; id < kCachedFormats; ++id) {
      lengths[id] = platform::LoadStringInto(id, texts[id].data(), kHistoryFormatCapacity);
    }
  }

  std::array<std::array<char16_t, kHistoryFormatCapacity>, kCachedFormats> texts{};
  std::array<int, kCachedFormats> lengths{};
};

}  // namespace

std::u16string FormatHistoryLine(std::u16string_view format,
                                 std::initializer_list<platform::FormatArg> args) {
  char16_t line[kHistoryLineLength + 1];
  const std::size_t length = platform::FormatInto(line, sizeof line / sizeof line[0], format, args);
  return std::u16string(line, length);
}

}  // namespace engine

namespace engine {

std::u16string FormatTableHistoryLine(int stringId,
                                      std::initializer_list<platform::FormatArg> args) {
  if (stringId >= 0 && stringId < kCachedFormats) {
    static const FormatCache cache;
    const auto& text = cache.texts[static_cast<std::size_t>(stringId)];
    const auto length = static_cast<std::size_t>(cache.lengths[static_cast<std::size_t>(stringId)]);
    return FormatHistoryLine(std::u16string_view(text.data(), length), args);
  }
  char16_t format[kHistoryFormatCapacity];
  const int length = platform::LoadStringInto(stringId, format, kHistoryFormatCapacity);
  return FormatHistoryLine(std::u16string_view(format, static_cast<std::size_t>(length)), args);
}

}  // namespace engine
